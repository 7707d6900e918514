// quobel_media_gen OUTDIR: synthesises the game's wave files and draws its two background bitmaps.
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Samples per second of all the sounds. The tempos below are tied to it, because an eighth note
// has to be a whole number of samples.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Harmonics above this are left out, so glides and high notes do not alias.
constexpr double kHarmonicCeiling = 9500.0;
// Sounds are levelled by their loudest 50 ms, so a square wave and a whip crack sit
// side by side at much the same loudness; the peak cap keeps headroom for the mixer.
constexpr double kLoudness = 0.26;
constexpr double kPeakCap = 0.9;
// A little under kLoudness, so effects stand out over the tune.
constexpr double kMusicLoudness = 0.22;

using Samples = std::vector<double>;

// ---------------------------------------------------------------------------
// Deterministic randomness: our own generator, so every build writes the same bytes.

class Rng {
public:
    // Xorshift can never leave a state of 0, so the + 1 matters: seed 0 starts from state 1.
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // One step of xorshift64*: three shifts advance the state, and a multiplication scrambles the
    // result. The upper 32 bits are returned because they are the better mixed ones.
    std::uint32_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Dividing by 2^32 gives values from 0 up to but not including 1, so bipolar() covers -1 up to
    // but not including 1.
    double uniform() { return next() / 4294967296.0; }
    double bipolar() { return 2.0 * uniform() - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

// ---------------------------------------------------------------------------
// Synthesis helpers.

std::size_t toSamples(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

Samples blank(double seconds) { return Samples(toSamples(seconds), 0.0); }

// Adds voice(t) for t = 0, 1/rate, ... over [start, start + length); the voice may keep state.
template <class Voice>
void mix(Samples& out, double start, double length, Voice&& voice) {
    // Time restarts at 0 for each call, whatever the start. The voice is called once per sample
    // and in order, which oscillators, filters and noise depend on. Samples past the end of the
    // buffer are dropped, so a long tail is cut and does not write outside.
    const std::size_t first = toSamples(start);
    const std::size_t count = toSamples(length);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i)
        out[first + i] += voice(static_cast<double>(i) / kRate);
}

// Raised-cosine rise over `attack` and fall over the last `release`: exactly zero at both ends.
double gate(double t, double length, double attack, double release) {
    // The two slopes multiply, so a sound shorter than attack plus release still stays between 0
    // and 1. Halfway through the attack the cosine is 0 and the gain is 0.5. An attack of 0 skips
    // its division altogether.
    if (t <= 0.0 || t >= length) return 0.0;
    double g = 1.0;
    if (t < attack) g *= 0.5 - 0.5 * std::cos(kPi * t / attack);
    const double left = length - t;
    if (left < release) g *= 0.5 - 0.5 * std::cos(kPi * left / release);
    return g;
}

// Falls to about 0.37 after tau seconds and to about 0.05 after three times that.
double decay(double t, double tau) { return std::exp(-t / tau); }

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The slope is zero at both edges, so curves joined end to end have no corner. The edges e0 and e1
// must differ, as their distance is a divisor.
double smoothstep(double e0, double e1, double v) {
    const double u = clamp01((v - e0) / (e1 - e0));
    return u * u * (3.0 - 2.0 * u);
}

double lerp(double a, double b, double u) { return a + (b - a) * u; }

// Exponential glide from f0 to f1 over `length`, holding f1 afterwards.
double glide(double t, double length, double f0, double f1) { return f0 * std::pow(f1 / f0, clamp01(t / length)); }

// Pitch 69 is 440 Hz and 12 steps double it, so 81 is 880 Hz and 60 is about 261.6 Hz.
double midiHz(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

// Sum of sin(k*phase)/k^tilt over the harmonics k that stay below the ceiling.
double harmonics(double phase, double freq, bool oddOnly, double tilt, int maxK = 40) {
    double sum = 0.0;
    // At 3000 Hz with odd harmonics the sum holds k = 1 and k = 3, since 9000 is under the ceiling
    // and 15000 is not. A frequency at or above the ceiling gives silence.
    for (int k = 1; k <= maxK && k * freq < kHarmonicCeiling; k += oddOnly ? 2 : 1)
        sum += std::sin(k * phase) / std::pow(static_cast<double>(k), tilt);
    return sum;
}

// Keeps a running phase instead of computing sin(2 pi f t). With a changing f the latter would
// jump in phase, while adding up small steps stays smooth through glides and vibrato.
class Osc {
public:
    // Returns the phase of this sample and advances by one sample at `freq`.
    double step(double freq) {
        const double p = phase_;
        // Wrapping at a full turn keeps the phase small and precise. Whole multiples of the phase,
        // as harmonics() uses them, pass through the wrap without a jump.
        phase_ = std::fmod(phase_ + kTwoPi * freq / kRate, kTwoPi);
        return p;
    }
    // This and the three shapes below each advance the phase by one sample. Calling two of them on
    // one oscillator for the same sample would double its pitch; take step() once and build from
    // its phase instead.
    double sine(double freq) { return std::sin(step(freq)); }
    // Odd harmonics falling as 1/k make a square wave, and a tilt above 1 softens it. The factor
    // brings its level near that of the other shapes.
    double square(double freq, double tilt = 1.0) { return 0.8 * harmonics(step(freq), freq, true, tilt); }
    double saw(double freq, double tilt = 1.0) { return 0.55 * harmonics(step(freq), freq, false, tilt); }
    double triangle(double freq) {
        const double p = step(freq);
        double sum = 0.0;
        double sign = 1.0;
        // Odd harmonics with alternating signs and 1/k^2 weights, so 1, -1/9, 1/25 and so on, add
        // up to a triangle.
        for (int k = 1; k * freq < kHarmonicCeiling && k < 30; k += 2, sign = -sign)
            sum += sign * std::sin(k * p) / (k * k);
        return 0.8 * sum;
    }

private:
    double phase_ = 0.0;
};

// RBJ biquad; coefficients may be reset every sample for sweeps.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    // tune() reads kind_, which the initialiser list has set by then. The history starts at zero,
    // as if silence had gone before.
    Biquad(Kind kind, double freq, double q) : kind_(kind) { tune(freq, q); }
    // Replaces the coefficients and leaves the stored samples alone, so a filter can be swept on
    // every sample without restarting. q must be above 0.
    void tune(double freq, double q) {
        // The clamp to between 20 and 9922.5 Hz keeps w0 below half a turn. There the sine is
        // positive, so alpha is too, and the filter stays stable however far a sweep reaches.
        const double w0 = kTwoPi * std::clamp(freq, 20.0, 0.45 * kRate) / kRate;
        const double c = std::cos(w0);
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        // The kinds differ in the feed-forward terms alone; the feedback terms after the switch
        // are common to them. Low-pass passes a constant unchanged, high-pass removes it, and
        // band-pass has gain 1 at its centre.
        switch (kind_) {
            case Kind::LowPass:
                b0_ = (1.0 - c) / 2.0;
                b1_ = 1.0 - c;
                b2_ = b0_;
                break;
            case Kind::HighPass:
                b0_ = (1.0 + c) / 2.0;
                b1_ = -(1.0 + c);
                b2_ = b0_;
                break;
            case Kind::BandPass:
                b0_ = alpha;
                b1_ = 0.0;
                b2_ = -alpha;
                break;
        }
        // The filter equation in operator() takes the leading feedback coefficient as 1, so the
        // others are divided by it here.
        b0_ /= a0;
        b1_ /= a0;
        b2_ /= a0;
        a1_ = -2.0 * c / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older value must be moved first; the other way round, both slots would hold the
        // newest sample.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
using BQ = Biquad::Kind;

void level(Samples& s, double loudness) {
    double top = 0.0;
    for (double v : s) top = std::max(top, std::abs(v));
    // A sound shorter than 50 ms is measured whole, in a single window.
    const std::size_t window = std::min(s.size(), toSamples(0.05));
    const std::size_t hop = toSamples(0.005);
    double loudest = 0.0;
    // The windows start 5 ms apart and so overlap heavily, which keeps a short loud moment from
    // being split between two of them. An empty sound gives a window of 0, skips the loop and ends
    // in the exception below.
    for (std::size_t at = 0; window > 0 && at + window <= s.size(); at += hop) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + window; ++i) sum += s[i] * s[i];
        loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(window)));
    }
    // Silence cannot be scaled to a loudness and would divide by zero, so it stops the run
    // instead.
    if (top <= 0.0 || loudest <= 0.0) throw std::logic_error("a sound came out silent");
    // The smaller gain wins. With a loudest window of 0.1 and a peak of 0.5, reaching 0.26 would
    // take a gain of 2.6, but the cap allows 0.9 / 0.5 = 1.8, so the sound ends up quieter with
    // its peak at 0.9.
    const double gain = std::min(loudness / loudest, kPeakCap / top);
    for (double& v : s) v *= gain;
}

// Effects start and end on zero whatever their voices did at the edges.
Samples finish(Samples s, double loudness = kLoudness) {
    // The fades are about 44 samples in and 265 out. Index 0 of each loop multiplies by 0, which
    // silences the very first and the very last sample.
    const std::size_t in = toSamples(0.002);
    const std::size_t out = toSamples(0.012);
    for (std::size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (std::size_t i = 0; i < out && i < s.size(); ++i)
        s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
    // Levelling comes after the fades, so the loudness is measured on the sound as it will be
    // written.
    level(s, loudness);
    return s;
}

// A struck bell or bar: decaying partials at the given ratios.
struct Partial {
    // ratio multiplies the base frequency, amp is the starting strength and tau the decay time in
    // seconds.
    double ratio, amp, tau;
};

template <std::size_t N>
void strike(Samples& out, double start, double length, double freq, double gain, const std::array<Partial, N>& partials,
            double detune = 0.0) {
    mix(out, start, length, [&](double t) {
        double v = 0.0;
        for (const Partial& p : partials) {
            const double f = freq * p.ratio;
            // Partials at or over the ceiling are skipped one by one. Pitch 95 is about 1976 Hz,
            // so with kBell the 5.4 partial at some 10670 Hz drops out while the 4.2 partial
            // stays.
            if (f >= kHarmonicCeiling) continue;
            v += p.amp * decay(t, p.tau) * std::sin(kTwoPi * f * t);
            // A second copy a few hertz higher drifts in and out of step with the first, so the
            // tone swells detune times a second. With a detune of 0 the copy is left out.
            if (detune > 0.0) v += p.amp * decay(t, p.tau) * std::sin(kTwoPi * (f + detune) * t);
        }
        return gain * gate(t, length, 0.002, 0.05) * v;
    });
}

// Higher partials are weaker and die sooner, so the strike begins bright and ends as nearly a pure
// tone. The upper two are not whole multiples of the base, which gives the ring its metal edge.
constexpr std::array<Partial, 5> kBell{
    {{1.0, 1.0, 0.45}, {2.0, 0.45, 0.25}, {3.0, 0.25, 0.15}, {4.2, 0.18, 0.09}, {5.4, 0.10, 0.06}}};
// Apart from the first, no ratio is a whole number, so the sound is a clang more than a note.
constexpr std::array<Partial, 5> kMetal{
    {{1.0, 1.0, 0.30}, {2.32, 0.7, 0.20}, {3.87, 0.5, 0.12}, {5.13, 0.35, 0.08}, {6.71, 0.25, 0.05}}};
// Closely packed ratios and long decay times make a dense tone that hangs on for over a second.
constexpr std::array<Partial, 6> kGong{
    {{1.0, 1.0, 1.2}, {1.47, 0.8, 0.9}, {2.09, 0.6, 0.6}, {2.56, 0.45, 0.5}, {3.14, 0.3, 0.35}, {4.05, 0.2, 0.25}}};

// A short chip-tune note: square wave with a plucked decay.
void chip(Samples& out, double start, double length, double freq, double gain) {
    // The oscillator lives inside the lambda, so a new note starts at phase 0. The lambda must be
    // mutable, because stepping the oscillator changes it.
    mix(out, start, length, [&, osc = Osc{}](double t) mutable {
        // The decay is tied to the length of the note, so long and short notes have the same
        // shape; just before the closing gate about 0.19 of the level is left.
        return gain * gate(t, length, 0.003, 0.03) * decay(t, 0.6 * length) * osc.square(freq, 1.2);
    });
}

// A short noise burst through a band-pass, decaying with `tau`.
void burst(Samples& out, double start, double length, double centre, double q, double tau, double gain,
           std::uint64_t seed) {
    // The seed fixes the noise. Bursts that overlap or repeat are given different seeds, or they
    // would be copies of one another.
    Rng rng(seed);
    Biquad bp(BQ::BandPass, centre, q);
    mix(out, start, length,
        [&](double t) { return gain * gate(t, length, 0.0005, 0.004) * decay(t, tau) * bp(rng.bipolar()); });
}

// A thud: a sine falling fast in pitch, as a footfall or a kick drum.
void thud(Samples& out, double start, double length, double f0, double f1, double tau, double gain) {
    mix(out, start, length, [&, osc = Osc{}](double t) mutable {
        // The pitch drop takes 0.06 s whatever the length; after that the tone stays at f1 and
        // just fades.
        return gain * gate(t, length, 0.001, 0.02) * decay(t, tau) * osc.sine(glide(t, 0.06, f0, f1));
    });
}

// Keyframe curve with smooth steps between (u, value) points; u in [0, 1].
template <std::size_t N>
double keyed(const std::array<std::pair<double, double>, N>& keys, double u) {
    // The keys must be in ascending order, which is not checked. Outside them the first or last
    // value holds. With keys (0, 420) and (0.08, 760), u = 0.04 lies halfway and gives 590.
    if (u <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < N; ++i)
        if (u <= keys[i].first)
            return lerp(keys[i - 1].second, keys[i].second, smoothstep(keys[i - 1].first, keys[i].first, u));
    return keys.back().second;
}

// A voiced animal call: band-limited saw through three moving formants.
struct Formants {
    // Centre frequencies in Hz of the three resonances that make a vowel.
    double f1, f2, f3;
};

template <class Pitch, class Shape, class Amp>
void voice(Samples& out, double start, double length, Pitch pitch, Shape shape, Amp amp, std::uint64_t seed) {
    // Oscillator, noise and filters are created once per call and run through the whole sound.
    // pitch and amp receive the time in seconds and the position from 0 to 1, shape the position
    // alone.
    Osc osc;
    Rng rng(seed);
    // These frequencies are placeholders in effect, as the filters are tuned from shape before
    // their first sample. The kind is what counts here.
    Biquad b1(BQ::BandPass, 700, 7), b2(BQ::BandPass, 1200, 10), b3(BQ::BandPass, 2600, 14);
    mix(out, start, length, [&](double t) {
        const double u = t / length;
        const Formants f = shape(u);
        b1.tune(f.f1, 7.0);
        b2.tune(f.f2, 10.0);
        b3.tune(f.f3, 14.0);
        // The little noise in the source makes the call breathy. Noise and saw go through the same
        // three filters, so both take on the vowel.
        const double src = osc.saw(pitch(t, u), 1.0) + 0.04 * rng.bipolar();
        return amp(t, u) * (b1(src) + 0.7 * b2(src) + 0.3 * b3(src));
    });
}

// ---------------------------------------------------------------------------
// Music: two short looping tunes. Every note starts and ends on silence inside its own
// slot and the tune is an exact number of beats long, so the loop joins without a click.

// A MIDI pitch (kRest for none) and a length in eighth notes.
struct Note {
    // Pitch 0 is taken by kRest and so cannot be sounded as a note.
    int pitch;
    int steps;
};
constexpr int kRest = 0;

struct Chord {
    // All four are MIDI pitches, so the bass line can add intervals to the root directly.
    int bass;
    std::array<int, 3> tones;
};

template <std::size_t N>
constexpr int totalSteps(const std::array<Note, N>& notes) {
    // Runs at compile time, so the assertions below can hold the written tunes to their bar
    // counts.
    int sum = 0;
    for (const Note& n : notes) sum += n.steps;
    return sum;
}

// An eighth note is half a beat. At 175 beats a minute it is 22050 * 60 / 350 = 3780 samples, at
// 150 it is 4410.
constexpr int stepSamples(int bpm) { return kRate * 60 / (bpm * 2); }
// Without this check stepSamples would round down in silence. A tempo of 170 leaves a remainder of
// 60 and is refused.
constexpr bool stepIsWhole(int bpm) { return (kRate * 60) % (bpm * 2) == 0; }

// Title: a bright march in C major, 8 bars of 4/4.
constexpr int kTitleBpm = 175;
// Counted in eighth notes, like the lengths in the lead.
constexpr int kTitleBarSteps = 8;
constexpr int kTitleBars = 8;
static_assert(stepIsWhole(kTitleBpm), "an eighth note must be a whole number of samples");
// clang-format off
constexpr auto kTitleLead = std::to_array<Note>({
    {72, 2}, {76, 1}, {79, 1}, {84, 2}, {79, 2},          // C
    {83, 2}, {79, 1}, {74, 1}, {79, 2}, {77, 2},          // G7
    {81, 2}, {77, 1}, {72, 1}, {77, 2}, {81, 2},          // F
    {79, 3}, {76, 1}, {72, 2}, {kRest, 2},                // C
    {81, 1}, {83, 1}, {84, 2}, {81, 2}, {76, 2},          // Am
    {77, 1}, {79, 1}, {81, 2}, {77, 2}, {74, 2},          // F
    {76, 1}, {77, 1}, {79, 2}, {76, 1}, {74, 1}, {72, 2}, // C
    {74, 2}, {71, 1}, {72, 1}, {74, 2}, {67, 2},          // G7, leading back to the top
});
// The lead must fill exactly 8 * 8 = 64 eighths. One too many would run past the buffer, and one
// too few would leave a hole before the loop. The sum covers the whole tune, so a long bar made up
// for by a short one gets through.
static_assert(totalSteps(kTitleLead) == kTitleBars * kTitleBarSteps);
// One chord per bar, in the order of the lead's lines. Changing the harmony of a bar means
// changing both tables.
constexpr std::array<Chord, kTitleBars> kTitleChords{{
    {48, {60, 64, 67}}, {43, {59, 62, 65}}, {41, {60, 65, 69}}, {48, {60, 64, 67}},
    {45, {60, 64, 69}}, {41, {60, 65, 69}}, {48, {60, 64, 67}}, {43, {59, 62, 65}}}};

// Settings: a music-box waltz in G major, 8 bars of 3/4.
constexpr int kSettingsBpm = 150;
// Three quarter beats make six eighths, so this tune has 8 * 6 = 48 of them.
constexpr int kSettingsBarSteps = 6;
constexpr int kSettingsBars = 8;
static_assert(stepIsWhole(kSettingsBpm), "an eighth note must be a whole number of samples");
constexpr auto kSettingsLead = std::to_array<Note>({
    {71, 2}, {74, 2}, {79, 2},             // G
    {78, 2}, {76, 1}, {74, 1}, {69, 2},    // D7
    {79, 2}, {83, 2}, {76, 2},             // Em
    {76, 3}, {74, 1}, {72, 2},             // C
    {71, 1}, {72, 1}, {74, 2}, {79, 2},    // G
    {81, 2}, {79, 1}, {78, 1}, {76, 2},    // Am
    {78, 2}, {81, 2}, {78, 1}, {76, 1},    // D
    {74, 3}, {72, 1}, {69, 2},             // D7, leading back to the top
});
// The same guard as for the title tune, here for 48 eighths.
static_assert(totalSteps(kSettingsLead) == kSettingsBars * kSettingsBarSteps);
constexpr std::array<Chord, kSettingsBars> kSettingsChords{{
    {43, {59, 62, 67}}, {50, {60, 62, 66}}, {40, {59, 64, 67}}, {48, {60, 64, 67}},
    {43, {59, 62, 67}}, {45, {60, 64, 69}}, {50, {62, 66, 69}}, {50, {60, 62, 66}}}};
// clang-format on

enum class Instrument { Lead, MusicBox, Bass, Stab, Kick, Snare, Hat };

// Renders one note into exactly [first, first + length): zero at both ends of its slot.
void playNote(Samples& out, std::size_t first, std::size_t length, int pitch, Instrument ins, double gain,
              std::uint64_t seed) {
    // The slots are worked out by hand in the tunes, so a slip in that arithmetic stops the run
    // and does not write outside the buffer.
    if (first + length > out.size()) throw std::logic_error("a note runs past the end of its tune");
    // Taken back from the whole number of samples, so the gate closes exactly at the end of the
    // slot.
    const double len = static_cast<double>(length) / kRate;
    // The drums are called with kRest and make their sound without f.
    const double f = pitch == kRest ? 0.0 : midiHz(pitch);
    // Oscillator, noise and filters are new for each note, so nothing rings on from one slot into
    // the next or across the loop.
    Osc osc;
    Rng rng(seed);
    Biquad hp(BQ::HighPass, 7000, 0.7);
    Biquad bp(BQ::BandPass, 1800, 0.8);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        switch (ins) {
            case Instrument::Lead: {
                // The vibrato grows over the first 0.15 s, so short notes stay steady and long
                // ones begin to sing.
                const double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * clamp01(t / 0.15);
                const double fv = f * vib;
                const double p = osc.step(fv);
                // The release shrinks with very short notes so that it takes at most 30 percent of
                // them. The square-like harmonics and the added sine share one phase and so stay
                // locked together.
                v = gate(t, len, 0.006, std::min(0.03, 0.3 * len)) * (0.7 + 0.3 * decay(t, 0.08)) *
                    (0.45 * harmonics(p, fv, true, 1.3, 9) + 0.5 * std::sin(p));
                break;
            }
            case Instrument::MusicBox: {
                const double p = osc.step(f);
                v = gate(t, len, 0.003, std::min(0.03, 0.3 * len)) *
                    (std::sin(p) * (0.25 + 0.75 * decay(t, 0.5)) + 0.35 * std::sin(2 * p) * decay(t, 0.2) +
                     0.12 * std::sin(3 * p) * decay(t, 0.1) + 0.08 * std::sin(5.4 * p) * decay(t, 0.04));
                break;
            }
            case Instrument::Bass: {
                const double p = osc.step(f);
                v = gate(t, len, 0.005, 0.03) * (0.55 + 0.45 * decay(t, 0.2)) *
                    (std::sin(p) + 0.25 * std::sin(2 * p) + 0.1 * std::sin(3 * p));
                break;
            }
            case Instrument::Stab: {
                const double p = osc.step(f);
                v = gate(t, len, 0.004, 0.02) * decay(t, 0.09) * (std::sin(p) + 0.3 * std::sin(2 * p));
                break;
            }
            case Instrument::Kick:
                // The pitch starts at 45 + 110 = 155 Hz and drops within a few hundredths of a
                // second towards 45 Hz, which is what makes it a thump and not a hum.
                v = gate(t, len, 0.001, 0.03) * decay(t, 0.09) * osc.sine(45.0 + 110.0 * decay(t, 0.03));
                break;
            case Instrument::Snare:
                // Filtered noise gives the rattle, and the quickly fading 185 Hz sine gives the
                // body of the drum.
                v = gate(t, len, 0.001, 0.03) *
                    (0.7 * bp(rng.bipolar()) * decay(t, 0.06) + 0.4 * osc.sine(185.0) * decay(t, 0.04));
                break;
            case Instrument::Hat: v = gate(t, len, 0.0005, 0.01) * decay(t, 0.018) * hp(rng.bipolar()); break;
        }
        // Adds to what is there, so melody, bass, chords and drums can be laid over one another in
        // whatever order they are played.
        out[first + i] += gain * v;
    }
}

template <std::size_t N>
void playLine(Samples& out, const std::array<Note, N>& notes, int step, Instrument ins, double gain) {
    std::size_t at = 0;
    for (const Note& n : notes) {
        const std::size_t len = static_cast<std::size_t>(n.steps) * static_cast<std::size_t>(step);
        // A rest plays nothing, but its length is still added below, which keeps the following
        // notes in time.
        if (n.pitch != kRest && len > 0) playNote(out, at, len, n.pitch, ins, gain, at);
        at += len;
    }
}

Samples titleMusic() {
    constexpr int step = stepSamples(kTitleBpm);
    // 3780 * 64 = 241920 samples, close to 11 seconds. The length comes from the beat and not from
    // the last sound, as the loop requires.
    Samples s(static_cast<std::size_t>(step) * kTitleBars * kTitleBarSteps, 0.0);
    playLine(s, kTitleLead, step, Instrument::Lead, 0.5);
    // Turns a place in the tune into a sample index: bar 1, step 4 is eighth number 12 and starts
    // at 12 * 3780 = 45360.
    const auto slot = [&](int bar, int stepInBar) {
        return static_cast<std::size_t>((bar * kTitleBarSteps + stepInBar) * step);
    };
    const std::size_t one = static_cast<std::size_t>(step);
    constexpr std::array<int, 4> kBassWalk{0, 7, 12, 7};  // root, fifth, octave, fifth
    for (int bar = 0; bar < kTitleBars; ++bar) {
        const Chord& c = kTitleChords[static_cast<std::size_t>(bar)];
        for (int beat = 0; beat < 4; ++beat) {
            // The bass fills the whole beat, while the chord and hat further down enter on its
            // second half, which gives the march its oom-pah.
            playNote(s, slot(bar, 2 * beat), 2 * one, c.bass + kBassWalk[static_cast<std::size_t>(beat)],
                     Instrument::Bass, 0.35, 0);
            for (int tone : c.tones) playNote(s, slot(bar, 2 * beat + 1), one, tone, Instrument::Stab, 0.1, 0);
            // The position serves as the seed, so successive hits have different noise and do not
            // sound like one stamped-out sample.
            playNote(s, slot(bar, 2 * beat + 1), one, kRest, Instrument::Hat, 0.12, slot(bar, 2 * beat + 1));
        }
        // Kicks fall on the first and third beats, steps 0 and 4, and snares on the second and
        // fourth, steps 2 and 6.
        playNote(s, slot(bar, 0), one, kRest, Instrument::Kick, 0.5, 0);
        playNote(s, slot(bar, 4), one, kRest, Instrument::Kick, 0.5, 0);
        playNote(s, slot(bar, 2), one, kRest, Instrument::Snare, 0.2, slot(bar, 2));
        playNote(s, slot(bar, 6), one, kRest, Instrument::Snare, 0.2, slot(bar, 6));
    }
    // Uses level() and not finish(), whose fades would be heard as a dip each time the tune loops.
    // The notes close to zero by themselves.
    level(s, kMusicLoudness);
    return s;
}

Samples settingsMusic() {
    constexpr int step = stepSamples(kSettingsBpm);
    // 4410 * 48 = 211680 samples, which is 9.6 seconds.
    Samples s(static_cast<std::size_t>(step) * kSettingsBars * kSettingsBarSteps, 0.0);
    playLine(s, kSettingsLead, step, Instrument::MusicBox, 0.55);
    const auto slot = [&](int bar, int stepInBar) {
        return static_cast<std::size_t>((bar * kSettingsBarSteps + stepInBar) * step);
    };
    const std::size_t beat = 2 * static_cast<std::size_t>(step);
    for (int bar = 0; bar < kSettingsBars; ++bar) {
        const Chord& c = kSettingsChords[static_cast<std::size_t>(bar)];
        playNote(s, slot(bar, 0), beat, c.bass, Instrument::Bass, 0.4, 0);  // oom
        for (int b = 1; b < 3; ++b)                                         // pah, pah
            for (int tone : c.tones) playNote(s, slot(bar, 2 * b), beat, tone, Instrument::Stab, 0.11, 0);
        // The hat sounds for half a beat, and a little louder on the first of the three, so the
        // waltz has its accent.
        for (int b = 0; b < 3; ++b)
            playNote(s, slot(bar, 2 * b), beat / 2, kRest, Instrument::Hat, b == 0 ? 0.06 : 0.035, slot(bar, 2 * b));
    }
    level(s, kMusicLoudness);
    return s;
}

// ---------------------------------------------------------------------------
// Effects.

Samples click() {  // a crisp button click
    Samples s = blank(0.06);
    Rng rng(80);
    Osc hi, lo;
    // Three layers fade at different speeds: the noise is gone first and gives the tick, then the
    // high tone, and the low one remains longest.
    mix(s, 0.0, 0.06, [&](double t) {
        return 0.7 * hi.sine(1900) * decay(t, 0.010) + 0.5 * lo.sine(950) * decay(t, 0.018) +
               0.4 * rng.bipolar() * decay(t, 0.002);
    });
    return finish(s);
}

Samples ready() {  // rising chip arpeggio: "ready!"
    Samples s = blank(0.75);
    constexpr std::array<int, 4> kUp{67, 72, 76, 79};
    // The notes start 70 ms apart but last 100 ms, so neighbours overlap slightly. The long top
    // note enters at 0.28 s, just where a fifth step would.
    for (std::size_t i = 0; i < kUp.size(); ++i) chip(s, 0.07 * static_cast<double>(i), 0.1, midiHz(kUp[i]), 0.5);
    chip(s, 0.28, 0.46, midiHz(84), 0.6);
    chip(s, 0.28, 0.46, midiHz(79), 0.25);
    return finish(s);
}

Samples chimes() {  // two bright bell strikes
    Samples s = blank(1.1);
    strike(s, 0.0, 1.1, midiHz(84), 0.8, kBell);
    // The second strike is shortened by its later start, so that it ends with the buffer and has
    // its full release.
    strike(s, 0.13, 0.97, midiHz(91), 0.7, kBell);
    return finish(s);
}

Samples chord() {  // a soft strummed C major organ chord
    Samples s = blank(0.9);
    constexpr std::array<int, 4> kTones{60, 64, 67, 72};
    // Each string enters 30 ms after the one before and is that much shorter, so that they all end
    // together at 0.9 s.
    for (std::size_t i = 0; i < kTones.size(); ++i) {
        const double start = 0.03 * static_cast<double>(i);
        const double len = 0.9 - start;
        const double f = midiHz(kTones[i]);
        mix(s, start, len, [&, f, len](double t) {
            // The frequency is constant, so the phase can be computed from the time directly and
            // needs no oscillator.
            const double p = kTwoPi * f * t;
            return gate(t, len, 0.02, 0.25) * decay(t, 0.5) *
                   (std::sin(p) + 0.5 * std::sin(2 * p) + 0.25 * std::sin(3 * p) + 0.1 * std::sin(4 * p));
        });
    }
    return finish(s, 0.22);
}

Samples seaWash() {  // a wave rolling in and hissing out over sand
    constexpr double len = 1.4;
    Samples s = blank(len);
    Rng rng(2);
    Biquad body(BQ::BandPass, 400, 0.7), low(BQ::LowPass, 300, 0.7), foam(BQ::HighPass, 3000, 0.7);
    mix(s, 0.0, len, [&](double t) {
        const double u = t / len;
        // The power of 0.7 moves the crest forward: u^0.7 reaches one half at u = 0.37, about 0.52
        // s in. The foam starts at a quarter of the length and peaks at 0.875 s, so it follows the
        // wave.
        const double swell = std::pow(std::sin(kPi * std::pow(u, 0.7)), 2.0);
        const double fizz = std::pow(std::sin(kPi * clamp01((u - 0.25) / 0.75)), 2.0);
        body.tune(350 + 1200 * swell, 0.7);
        // One noise value per sample feeds all three filters, so they sound like parts of one wave
        // and not like three separate hisses.
        const double n = rng.bipolar();
        return swell * (body(n) + 0.8 * low(n)) + 0.35 * fizz * foam(n);
    });
    return finish(s, 0.22);
}

Samples dash() {  // quick footfalls in sand
    Samples s = blank(0.6);
    constexpr std::array<double, 4> kGain{0.7, 0.9, 0.8, 1.0};
    // Four steps 0.12 s apart, with uneven strength so they do not sound mechanical. Each pairs a
    // low thud with a burst of noise for the sand.
    for (std::size_t i = 0; i < kGain.size(); ++i) {
        const double at = 0.12 * static_cast<double>(i);
        thud(s, at, 0.1, 150, 55, 0.04, kGain[i]);
        burst(s, at, 0.06, 2200, 0.6, 0.025, 0.6 * kGain[i], 30 + i);
    }
    Rng rng(34);
    Biquad dust(BQ::BandPass, 1200, 0.6);
    // A squared sine over 0.3 s starts and ends at zero, so the dust needs no gate.
    mix(s, 0.3, 0.3, [&](double t) { return 0.25 * std::pow(std::sin(kPi * t / 0.3), 2.0) * dust(rng.bipolar()); });
    return finish(s);
}

Samples whip() {  // a swish and a crack, with a slap back from the dunes
    Samples s = blank(0.6);
    Rng rng(8);
    Biquad bp(BQ::BandPass, 400, 1.2);
    mix(s, 0.0, 0.2, [&](double t) {
        // The centre rises tenfold, from 400 to 4000 Hz in 0.2 s, while the level grows with the
        // square of the time. The swish is therefore loudest just as the crack comes.
        bp.tune(400 * std::pow(10.0, t / 0.2), 1.2);
        return 2.5 * (t / 0.2) * (t / 0.2) * bp(rng.bipolar());
    });
    // The second pass repeats the crack 0.14 s later at a quarter of the strength. Its seeds
    // differ from those of the first pass.
    for (int echo = 0; echo < 2; ++echo) {
        const double at = 0.2 + 0.14 * echo;
        const double g = echo == 0 ? 1.0 : 0.25;
        burst(s, at, 0.004, 4000, 0.3, 0.002, 2.0 * g, 81 + static_cast<std::uint64_t>(echo));
        burst(s, at, 0.08, 3000, 0.5, 0.02, 1.0 * g, 83 + static_cast<std::uint64_t>(echo));
        mix(s, at, 0.05, [&, ring = Osc{}](double t) mutable { return 0.3 * g * decay(t, 0.01) * ring.sine(2500); });
    }
    return finish(s);
}

Samples sparkle() {  // a shower of high twinkling pips
    constexpr double len = 1.0;
    Samples s = blank(len);
    constexpr std::array<int, 8> kPentatonic{84, 86, 88, 91, 93, 96, 98, 100};
    Rng rng(22);
    constexpr int kPips = 16;
    for (int i = 0; i < kPips; ++i) {
        // A power above 1 makes the gaps widen, so the pips start dense and thin out; the last one
        // enters at about 0.79 s.
        const double at = 0.85 * std::pow(static_cast<double>(i) / kPips, 1.2);
        // Note and decay time are drawn from one sequence in a fixed order, so an extra draw
        // anywhere in this loop changes all the pips after it.
        const double f = midiHz(kPentatonic[rng.next() % kPentatonic.size()]);
        const double tau = rng.range(0.05, 0.12);
        // Runs from 1.0 for the first pip down to about 0.44 for the last.
        const double g = 1.0 - 0.6 * i / kPips;
        mix(s, at, len - at, [=](double t) {
            const double p = kTwoPi * f * t;
            return g * gate(t, len - at, 0.002, 0.02) * decay(t, tau) * (std::sin(p) + 0.3 * std::sin(2 * p));
        });
    }
    Osc sweep;
    mix(s, 0.0, 0.45,
        [&](double t) { return 0.15 * gate(t, 0.45, 0.05, 0.2) * sweep.sine(glide(t, 0.45, 1500, 3500)); });
    return finish(s, 0.22);
}

Samples powerUp() {  // a warbling rising sweep that lands on a bright chord
    Samples s = blank(1.0);
    Osc osc;
    mix(s, 0.0, 0.55, [&](double t) {
        // The tremolo swings the level between 0.2 and 1.0, 18 times a second. The sweep closes at
        // 0.55 s, where the bells below begin.
        return 0.5 * gate(t, 0.55, 0.01, 0.03) * (0.6 + 0.4 * std::sin(kTwoPi * 18 * t)) *
               osc.square(glide(t, 0.55, 300, 1380), 1.5);
    });
    for (int tone : {84, 88, 91}) strike(s, 0.55, 0.45, midiHz(tone), 0.35, kBell);
    return finish(s);
}

Samples promotion() {  // a sparkling glissando up two octaves and a shimmering top
    Samples s = blank(0.85);
    constexpr std::array<int, 7> kUp{72, 76, 79, 84, 88, 91, 96};
    for (std::size_t i = 0; i < kUp.size(); ++i) {
        const double at = 0.035 * static_cast<double>(i);
        const double len = 0.85 - at;
        const double f = midiHz(kUp[i]);
        // The last and highest note decays half as fast as the others, so the run ends in a
        // shimmer that outlasts it.
        const double tau = i + 1 == kUp.size() ? 0.3 : 0.15;
        // Copying everything with = is fine for the loop's values, and the oscillator made in the
        // capture gives each note its own phase.
        mix(s, at, len, [=, osc = Osc{}](double t) mutable {
            return 0.4 * gate(t, len, 0.002, 0.15) * decay(t, tau) * (0.8 + 0.2 * std::sin(kTwoPi * 14 * t)) *
                   osc.triangle(f);
        });
    }
    return finish(s);
}

Samples sheep() {  // "baa-a-a": a wobbling bleat
    constexpr double len = 0.9;
    Samples s = blank(len);
    // The first resonance rises from 420 to 760 Hz within 0.08 * 0.9 = 0.072 s, like a mouth
    // opening on the b. After that it changes little.
    constexpr std::array<std::pair<double, double>, 3> kF1{{{0.0, 420}, {0.08, 760}, {1.0, 700}}};
    voice(
        s, 0.0, len,
        [](double t, double u) { return 330 * (1.0 - 0.08 * u) * (1.0 + 0.045 * std::sin(kTwoPi * 7.2 * t)); },
        [&](double u) {
            return Formants{keyed(kF1, u), 1180, 2600};
        },
        [](double t, double) { return gate(t, len, 0.04, 0.22) * (0.62 + 0.38 * std::sin(kTwoPi * 7.2 * t)); }, 50);
    return finish(s);
}

Samples shark() {  // two snapping jaws and a splash
    Samples s = blank(0.7);
    // Two bites 0.16 s apart, each a short snap of noise over a thud, with a seed of its own.
    for (int bite = 0; bite < 2; ++bite) {
        const double at = 0.16 * bite;
        burst(s, at, 0.05, 1800, 1.5, 0.012, 1.0, 60 + static_cast<std::uint64_t>(bite));
        thud(s, at, 0.12, 110, 55, 0.05, 0.8);
    }
    Rng rng(63);
    Biquad splash(BQ::BandPass, 2500, 0.5);
    // The splash sets in 0.04 s after the first bite and lasts to the end of the buffer, so it
    // lies under both.
    mix(s, 0.04, 0.66,
        [&](double t) { return 0.5 * gate(t, 0.66, 0.02, 0.1) * decay(t, 0.18) * splash(rng.bipolar()); });
    return finish(s);
}

Samples peck() {  // a hard kick and an angry squawk
    Samples s = blank(0.5);
    thud(s, 0.0, 0.15, 160, 50, 0.06, 1.0);
    burst(s, 0.0, 0.01, 2500, 0.4, 0.003, 0.8, 10);
    constexpr double len = 0.28;
    // The squawk falls from 620 to 420 Hz with a fixed vowel. Its level swings fully on and off 38
    // times a second, too fast to hear as beats, and so becomes a rasp.
    voice(
        s, 0.04, len, [](double, double u) { return lerp(620, 420, u); },
        [](double) {
            return Formants{900, 1700, 2900};
        },
        [](double t, double) { return gate(t, len, 0.01, 0.1) * (0.5 + 0.5 * std::sin(kTwoPi * 38 * t)); }, 11);
    return finish(s);
}

Samples slideDown() {  // a descending "bwoop" and a bump
    Samples s = blank(0.7);
    Osc osc;
    mix(s, 0.0, 0.5, [&](double t) {
        // The pitch falls to a fifth of its start, with a 3 percent wobble on top. The bump is
        // placed at 0.5 s, where the glide ends.
        const double f = glide(t, 0.5, 880, 176) * (1.0 + 0.03 * std::sin(kTwoPi * 12 * t));
        return 0.6 * gate(t, 0.5, 0.01, 0.08) * osc.triangle(f);
    });
    thud(s, 0.5, 0.2, 90, 40, 0.07, 0.6);
    return finish(s);
}

Samples crumble() {  // stone giving way: a thump and falling rubble
    constexpr double len = 0.9;
    Samples s = blank(len);
    thud(s, 0.0, 0.4, 80, 40, 0.12, 0.8);
    Rng rng(1);
    Biquad low(BQ::LowPass, 400, 0.7);
    // This draws one value per sample from rng before the loop below uses it, so a change of
    // length here also rearranges the rubble.
    mix(s, 0.0, len, [&](double t) { return 0.6 * gate(t, len, 0.005, 0.2) * decay(t, 0.25) * low(rng.bipolar()); });
    for (int i = 0; i < 30; ++i) {
        // The power of 1.6 crowds the pieces towards the beginning. The latest start is just under
        // 0.72 s, and the next line weakens later pieces, down to 0.3 of their strength.
        const double at = 0.02 + 0.7 * std::pow(rng.uniform(), 1.6);
        const double g = rng.range(0.2, 0.6) * (1.0 - 0.7 * at / 0.72);
        burst(s, at, rng.range(0.004, 0.02), rng.range(400, 2000), 2.0, 0.006, g, 100 + static_cast<std::uint64_t>(i));
    }
    return finish(s);
}

Samples flinch() {  // a metallic clang and a startled bird squeak
    Samples s = blank(0.6);
    // The clang fills the whole sound, and the squeak comes in over it after 0.06 s.
    strike(s, 0.0, 0.6, 620, 0.8, kMetal);
    burst(s, 0.0, 0.006, 3000, 0.4, 0.002, 1.0, 94);
    Osc osc;
    mix(s, 0.06, 0.09, [&](double t) {
        const double p = osc.step(glide(t, 0.09, 2600, 1700));
        return 0.35 * gate(t, 0.09, 0.005, 0.03) * (std::sin(p) + 0.3 * std::sin(2 * p));
    });
    return finish(s);
}

Samples fireWhoosh() {  // a burst of flame: roaring swept noise with crackles
    constexpr double len = 1.2;
    Samples s = blank(len);
    Rng rng(83);
    Biquad bp(BQ::BandPass, 300, 0.8), roar(BQ::LowPass, 180, 0.7);
    mix(s, 0.0, len, [&](double t) {
        const double u = t / len;
        // The centre climbs from 300 to 2500 Hz, reached at about a third of the length, and sinks
        // back again.
        bp.tune(300 + 2200 * std::sin(kPi * std::pow(u, 0.6)), 0.8);
        // A straight rise to 1 at 0.12 s meets a decay that starts from 1 there, so the envelope
        // has no step.
        const double env = gate(t, len, 0.01, 0.35) * (t < 0.12 ? t / 0.12 : decay(t - 0.12, 0.5));
        const double n = rng.bipolar();
        return env * (bp(n) + 0.8 * roar(n));
    });
    for (int i = 0; i < 25; ++i)
        burst(s, rng.range(0.1, 1.0), 0.01, rng.range(1500, 5000), 1.0, 0.002, 0.3,
              200 + static_cast<std::uint64_t>(i));
    return finish(s);
}

Samples gameOver() {  // a low, sagging tone
    constexpr double len = 1.5;
    Samples s = blank(len);
    Osc osc;
    mix(s, 0.0, len, [&](double t) {
        // The exponent runs from 0 to 1 over 1.4 s, so the pitch slides from 330 to 70 Hz and then
        // holds. The vibrato deepens with time up to 4 percent.
        const double f = 330 * std::pow(70.0 / 330.0, std::pow(clamp01(t / 1.4), 0.8)) *
                         (1.0 + 0.04 * clamp01(t / len) * std::sin(kTwoPi * 5.5 * t));
        return gate(t, len, 0.01, 0.3) * (0.6 + 0.4 * decay(t, 0.8)) * osc.square(f, 1.3);
    });
    return finish(s);
}

// A brass note: a saw whose brightness follows its swell.
void brass(Samples& out, double start, double length, double freq, double gain) {
    mix(out, start, length, [&, osc = Osc{}](double t) mutable {
        const double env = gate(t, length, 0.03, std::min(0.5, 0.4 * length)) * (0.6 + 0.4 * decay(t, 0.25));
        // The vibrato begins at 0.3 s and is full at 0.5 s. The fanfare's short first note lasts
        // 0.14 s and so has none.
        const double f = freq * (1.0 + 0.006 * clamp01((t - 0.3) / 0.2) * std::sin(kTwoPi * 5 * t));
        const double p = osc.step(f);
        double v = 0.0;
        // The envelope sets how fast the harmonics fall off. At a full level the tenth is weighted
        // by exp(-10 / 12), about 0.43; near silence by exp(-5), below 0.01. A note thus brightens
        // as it swells and darkens as it fades.
        for (int k = 1; k < 20 && k * f < kHarmonicCeiling; ++k)
            v += std::sin(k * p) / k * std::exp(-k / (2.0 + 10.0 * env));
        return gain * env * v;
    });
}

Samples fanfare() {  // "ta-da!"
    Samples s = blank(1.4);
    brass(s, 0.0, 0.14, midiHz(67), 0.6);
    // Four notes together from 0.16 s to 1.4 s, the exact end of the buffer.
    for (int tone : {72, 76, 79, 84}) brass(s, 0.16, 1.24, midiHz(tone), 0.35);
    return finish(s);
}

Samples meow() {  // "mi-a-ow"
    constexpr double len = 0.75;
    Samples s = blank(len);
    // The keys are fractions of the call: the pitch is highest at 0.35, shortly after the first
    // resonance opens widest at 0.3.
    constexpr std::array<std::pair<double, double>, 3> kPitch{{{0.0, 480}, {0.35, 780}, {1.0, 520}}};
    constexpr std::array<std::pair<double, double>, 4> kF1{{{0.0, 330}, {0.3, 850}, {0.6, 800}, {1.0, 420}}};
    // The second resonance falls from 2200 to 850 Hz, which carries the vowel from ee through ah
    // to oo. The third stays fixed.
    constexpr std::array<std::pair<double, double>, 4> kF2{{{0.0, 2200}, {0.3, 1450}, {0.6, 1300}, {1.0, 850}}};
    voice(
        s, 0.0, len, [&](double t, double u) { return keyed(kPitch, u) * (1.0 + 0.015 * std::sin(kTwoPi * 5 * t)); },
        [&](double u) {
            return Formants{keyed(kF1, u), keyed(kF2, u), 2900};
        },
        [](double t, double) { return gate(t, len, 0.05, 0.25); }, 12);
    return finish(s);
}

Samples thunder() {  // a sharp crack, then rolling rumble dying away
    constexpr double len = 2.0;
    Samples s = blank(len);
    Rng rng(7);
    Biquad crackHp(BQ::HighPass, 800, 0.7);
    mix(s, 0.0, 0.15,
        [&](double t) { return 1.0 * gate(t, 0.15, 0.001, 0.05) * decay(t, 0.03) * crackHp(rng.bipolar()); });
    for (int i = 0; i < 5; ++i)
        burst(s, rng.range(0.02, 0.25), 0.06, rng.range(600, 2500), 0.8, 0.015, 0.6,
              300 + static_cast<std::uint64_t>(i));
    struct Roll {
        // Centre and width in seconds of one swell of the rumble, and its strength.
        double at, width, amp;
    };
    std::array<Roll, 6> rolls{};
    // The swells are drawn before the mix starts, since the envelope looks at all six of them for
    // each sample.
    for (Roll& r : rolls) r = {rng.range(0.05, 1.4), rng.range(0.1, 0.3), rng.range(0.5, 1.0)};
    Biquad low(BQ::LowPass, 450, 0.7), low2(BQ::LowPass, 700, 0.7);
    double brown = 0.0;
    mix(s, 0.0, len, [&](double t) {
        // A running sum of noise, which is strong in the bass. The factor 0.995 lets it leak back
        // towards zero, so it cannot drift away.
        brown = 0.995 * brown + 0.05 * rng.bipolar();
        // A floor of 0.35 keeps the rumble going between the swells.
        double env = 0.35;
        for (const Roll& r : rolls) env += r.amp * std::exp(-0.5 * std::pow((t - r.at) / r.width, 2.0));
        // Two low-pass filters in a row cut the highs more steeply than one would.
        return 3.0 * gate(t, len, 0.01, 0.5) * (0.3 + 0.7 * decay(t, 0.9)) * env * low2(low(brown));
    });
    // Asks for more loudness than the other effects, though the peak cap still applies.
    return finish(s, 0.32);
}

Samples omen() {  // a deep gong under a creeping dissonance
    constexpr double len = 1.5;
    Samples s = blank(len);
    // The detune of 0.7 Hz makes the gong swell about once in 1.4 s, so one slow beat spans the
    // sound.
    strike(s, 0.0, len, 98.0, 0.8, kGong, 0.7);
    burst(s, 0.0, 0.1, 200, 0.7, 0.03, 0.8, 8);
    // The two tones are a semitone apart and beat at 11.7 Hz. Their gate rises for 0.8 s and falls
    // for 0.7 s, so they creep in under the gong.
    for (double f : {196.0, 207.7}) {
        mix(s, 0.0, len, [&, f](double t) { return 0.2 * gate(t, len, 0.8, 0.7) * std::sin(kTwoPi * f * t); });
    }
    return finish(s);
}

Samples curse() {  // a dark swelling cluster that breaks into a low blow
    constexpr double len = 1.1;
    Samples s = blank(len);
    // Rises with the square of the time to 1 at 0.85 s, then collapses within about a tenth of a
    // second. Both halves give 1 at the join. The thud below is timed to the same moment, so the
    // three uses of 0.85 must change together.
    const auto swell = [](double t) { return t < 0.85 ? std::pow(t / 0.85, 2.0) : decay(t - 0.85, 0.08); };
    // A semitone and a tritone above the lowest tone, both harsh against it.
    for (double f : {220.0, 233.1, 311.1}) {
        mix(s, 0.0, len, [&, f](double t) {
            return 0.3 * gate(t, len, 0.01, 0.1) * swell(t) * (0.7 + 0.3 * std::sin(kTwoPi * 11 * t)) *
                   std::sin(kTwoPi * f * t);
        });
    }
    Rng rng(10);
    Biquad bp(BQ::BandPass, 200, 1.0);
    mix(s, 0.0, len, [&](double t) {
        bp.tune(glide(t, 0.85, 200, 2500), 1.0);
        return 0.5 * gate(t, len, 0.01, 0.1) * swell(t) * bp(rng.bipolar());
    });
    thud(s, 0.85, 0.25, 110, 45, 0.15, 0.9);
    return finish(s);
}

Samples ringPing() {  // a clear, shimmering "shing"
    Samples s = blank(0.6);
    // Different detunes on the two bells keep their shimmer from running in step.
    strike(s, 0.0, 0.6, midiHz(88), 0.6, kBell, 3.0);
    strike(s, 0.0, 0.6, midiHz(95), 0.3, kBell, 2.0);
    return finish(s, 0.24);
}

Samples recover() {  // healing: a rising bell arpeggio over a warm chord and sparkles
    constexpr double len = 1.5;
    Samples s = blank(len);
    constexpr std::array<int, 5> kUp{72, 76, 79, 84, 88};
    for (std::size_t i = 0; i < kUp.size(); ++i) {
        const double at = 0.09 * static_cast<double>(i);
        // Each strike is cut to the time left, so the later ones still fade out inside the buffer.
        strike(s, at, len - at, midiHz(kUp[i]), 0.5, kBell);
    }
    for (int tone : {60, 64, 67}) {
        const double f = midiHz(tone);
        mix(s, 0.0, len, [&, f](double t) {
            const double p = kTwoPi * f * t;
            // Rises for 0.3 s and falls for 0.8 s, so the chord swells in behind the bells without
            // an attack of its own.
            return 0.25 * gate(t, len, 0.3, 0.8) * (std::sin(p) + 0.3 * std::sin(2 * p));
        });
    }
    Rng rng(11);
    for (int i = 0; i < 10; ++i) {
        // The latest sparkle starts before 1.3 s, which leaves it at least 0.2 s to die away.
        const double at = rng.range(0.4, 1.3);
        const double f = rng.range(2500, 5000);
        mix(s, at, len - at, [&, f, at](double t) {
            return 0.15 * gate(t, len - at, 0.002, 0.02) * decay(t, 0.06) * std::sin(kTwoPi * f * t);
        });
    }
    return finish(s);
}

// Names are spelled as the game asks for them; one file per name, whatever its case.
struct WaveFile {
    // The views refer to string literals, which last for the whole run. make is called when the
    // file is written, so just one sound is in memory at a time.
    std::string_view name;
    Samples (*make)();
};

// The size is spelled out and must grow with the table. main writes the entries in this order, and
// checkExpected compares their spelling exactly.
constexpr std::array<WaveFile, 27> kWaves{{
    {"LB03MH22.WAV", titleMusic}, {"LB03MH48.WAV", settingsMusic},
    {"2216S080.WAV", click},      {"sound10.WAV", ready},
    {"chimes.WAV", chimes},       {"CHORD.WAV", chord},
    {"UMI2.WAV", seaWash},        {"OUMN2.WAV", dash},
    {"oumn8.WAV", whip},          {"HIKARU2.WAV", sparkle},
    {"2216S066.WAV", powerUp},    {"sound14.WAV", promotion},
    {"HITUJI.WAV", sheep},        {"SAME1.WAV", shark},
    {"oumn10.WAV", peck},         {"RETREAT.WAV", slideDown},
    {"OUMN1.WAV", crumble},       {"2216S094.WAV", flinch},
    {"2216S083.WAV", fireWhoosh}, {"sound04.WAV", gameOver},
    {"TADA.WAV", fanfare},        {"CAT.WAV", meow},
    {"THUNDER.WAV", thunder},     {"SOUND08.WAV", omen},
    {"LB03EH10.WAV", curse},      {"RECOVE1.WAV", ringPing},
    {"RECOVER.WAV", recover},
}};

// ---------------------------------------------------------------------------
// Pictures.

struct Rgb {
    // Components run from 0 to 1 for shown colours but may go over 1 while light is being added;
    // encodeBitmap clamps them.
    double r, g, b;
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
// Multiplies channel by channel, which is how a surface colour takes on the colour of the light
// falling on it.
Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb mixRgb(Rgb a, Rgb b, double u) { return a * (1.0 - u) + b * u; }

// Colours as 0..255 components.
constexpr Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

constexpr int kPictureWidth = 660;
constexpr int kPictureHeight = 480;

struct Image {
    // pixels must hold width * height entries, since encodeBitmap computes y * width + x without
    // checking.
    int width, height;
    std::vector<Rgb> pixels;  // rows from the top
};

double hash2(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, and so does the cast of negative coordinates, so
    // the result is the same on all platforms. It lies from 0 up to but not including 1.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return h / 4294967296.0;
}

double valueNoise(double x, double y, std::uint32_t seed) {
    // floor and not a plain cast, which would round towards zero. For x = -0.3 the cell is -1 and
    // the fraction 0.7, so the pattern runs on across zero.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // This curve has zero slope and zero curvature at both ends, so the grid of the noise does not
    // show as creases.
    const auto fade = [](double u) { return u * u * u * (u * (u * 6.0 - 15.0) + 10.0); };
    const double u = fade(x - fx), v = fade(y - fy);
    return lerp(lerp(hash2(ix, iy, seed), hash2(ix + 1, iy, seed), u),
                lerp(hash2(ix, iy + 1, seed), hash2(ix + 1, iy + 1, seed), u), v);
}

double fbm(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // A different seed per octave, so that no layer is a smaller copy of another.
        sum += amp * valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 1013u);
        norm += amp;
        amp *= 0.5;
        // The factor is a little off 2 and an offset is added, which keeps the grid lines of the
        // octaves from falling on one another.
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.3;
    }
    // Dividing by the summed weights, 0.96875 for five octaves, brings the result back to the
    // range from 0 to 1.
    return sum / norm;
}

// Averages scene(x, y) over an n x n grid inside each pixel, for smooth edges.
template <class Scene>
Image render(int n, Scene&& scene) {
    Image img{kPictureWidth, kPictureHeight, {}};
    img.pixels.reserve(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            Rgb sum{0, 0, 0};
            // The sample points are centred in their parts of the pixel: for n = 3 they lie at
            // 1/6, 1/2 and 5/6. The scene is called n * n times per pixel, so n weighs heavily on
            // the running time.
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) sum = sum + scene(x + (sx + 0.5) / n, y + (sy + 0.5) / n);
            img.pixels.push_back(sum * (1.0 / (n * n)));
        }
    return img;
}

// --- the sky of the tower's top

Image sky() {
    const Rgb top = rgb(34, 84, 178), middle = rgb(86, 148, 224), horizon = rgb(198, 224, 246);
    const Rgb sunlight = rgb(255, 244, 214);
    const Rgb cloudLit = rgb(253, 253, 255), cloudShade = rgb(164, 180, 210);
    constexpr double sunX = 560, sunY = 64;
    // One sample per pixel is enough, as the edges in this scene are soft ramps themselves.
    return render(1, [&](double x, double y) {
        const double t = y / kPictureHeight;
        // The two halves of the gradient meet at 0.55 in the colour middle, and both are flat
        // there, so no band shows.
        Rgb c = t < 0.55 ? mixRgb(top, middle, smoothstep(0.0, 0.55, t))
                         : mixRgb(middle, horizon, smoothstep(0.55, 1.0, t));
        const double d = std::hypot(x - sunX, y - sunY);
        // A wide glow plus a disc whose rim fades between 18 and 24 pixels. The sum may go over 1
        // and is clamped on output.
        c = c + sunlight * (0.30 * std::exp(-d / 120.0) + 0.9 * (1.0 - smoothstep(18.0, 24.0, d)));
        // Clouds: stretched fractal noise, thinner high up; lit from above.
        const auto density = [&](double px, double py) {
            // Dividing x by 190 but y by 70 draws the noise out sideways into flat clouds.
            const double n = fbm(px / 190.0, py / 70.0, 5, 4242);
            // The threshold is 0.58 near the top and sinks to 0.48 lower down, so less of the
            // noise counts as cloud high up.
            const double cover = 0.48 + 0.10 * (1.0 - smoothstep(0.1, 0.7, py / kPictureHeight));
            return smoothstep(cover, cover + 0.32, n);
        };
        const double dens = density(x, y);
        if (dens > 0.0) {
            // Compares the cloud here with the cloud 14 pixels higher. Density 0.5 under 0.3 gives
            // 0.7 + 0.32 - 0.125 = 0.895, a bright upper edge; under an equal 0.5 it gives 0.575,
            // a shaded inside.
            const double lit = clamp01(0.7 + 1.6 * (dens - density(x, y - 14.0)) - 0.25 * dens);
            // The square root makes thin cloud show more: a density of 0.25 covers 0.95 * 0.5,
            // close to half of the sky behind.
            c = mixRgb(c, mixRgb(cloudShade, cloudLit, lit), 0.95 * std::sqrt(dens));
        }
        return c;
    });
}

// --- the throne room of the last stage

// The board covers the left 416 px of the window; the room is centred on its middle column.
constexpr double kRoomCentre = 208.0;
constexpr double kWallBottom = 84.0;
constexpr double kHorizon = -400.0;  // vanishing line of the floor, far above the picture
constexpr double kNearRow = 448.0;   // screen row at which floor scale is 1
constexpr double kTileWide = 48.0, kTileDeep = 40.0;
constexpr double kCarpetHalf = 52.0;  // floor units

// Grows evenly down the screen: 484 / 848 = 0.57 at the foot of the wall and 1 at row 448. Floor
// widths are multiplied by it to get pixels.
double floorScale(double y) { return (y - kHorizon) / (kNearRow - kHorizon); }

// A fluted round pillar; u runs -1..1 across it. Light comes from the front left.
Rgb pillarShade(Rgb stone, double u) {
    // The depth of the surface normal of a cylinder. The max keeps rounding at the rim from giving
    // a negative number to the root.
    const double nz = std::sqrt(std::max(0.0, 1.0 - u * u));
    // The normal's product with a light from the left and front, over a base of 0.3, so the right
    // side darkens but is not black.
    const double light = 0.3 + 0.7 * std::max(0.0, -0.35 * u + 0.94 * nz);
    const double flute = 0.88 + 0.12 * std::cos(u * 7.0 * kPi);
    return stone * (light * flute);
}

Image throneRoom() {
    const Rgb wallStone = rgb(52, 46, 60), mortar = rgb(16, 14, 20);
    const Rgb tileA = rgb(56, 54, 66), tileB = rgb(40, 38, 50);
    const Rgb carpet = rgb(128, 18, 28), carpetDark = rgb(84, 10, 20), gold = rgb(178, 136, 56);
    const Rgb pillarStone = rgb(92, 86, 104), velvet = rgb(120, 16, 34);
    const Rgb flameCore = rgb(255, 236, 150), flameEdge = rgb(240, 120, 30), iron = rgb(30, 28, 32);
    const Rgb bannerRed = rgb(96, 14, 26);
    const Rgb torchLight = rgb(255, 190, 120), coldLight = rgb(150, 150, 205);
    // Also the centres of the rear pillars, so each torch sits on one and the light falls around
    // it.
    constexpr std::array<double, 2> kTorchX{kRoomCentre - 120, kRoomCentre + 120};
    constexpr double kTorchY = 30;

    const auto flame = [&](double x, double y, Rgb& out) {
        for (double tx : kTorchX) {
            const double dx = (x - tx) / 5.0, dy = (y - (kTorchY - 2)) / 9.0;
            // The divisor shrinks towards the top and squeezes the flame to a point. Its lower
            // limit of 0.15 keeps it away from zero and from negative values higher up.
            const double r = dx * dx / std::max(0.15, 0.5 + 0.5 * dy) + dy * dy;  // a teardrop, point up
            if (r < 1.0) {
                out = mixRgb(flameCore, flameEdge, smoothstep(0.1, 1.0, r));
                return true;
            }
            // The iron holder narrows from 7 pixels either side at its top to 3.4 at its foot.
            if (std::abs(x - tx) < 7.0 - (y - 36.0) * 0.6 && y >= 36.0 && y < 42.0) {
                out = iron;
                return true;
            }
        }
        return false;
    };

    // Lit colour of surfaces: the torches warm, the throne dimly lit from above, the rest in gloom.
    const auto light = [&](double x, double y) {
        // A base of 0.52 keeps the far corners visible, and the glow around the throne is added to
        // it.
        Rgb l = coldLight * (0.52 + 0.6 * std::exp(-std::hypot(x - kRoomCentre, (y - 60.0) * 1.2) / 170.0));
        for (double tx : kTorchX)
            l = l + torchLight * (0.8 * std::exp(-std::pow(std::hypot(x - tx, y - kTorchY) / 75.0, 2.0)));
        // Darkens towards the borders of the picture, by 45 percent at most.
        const double edge = std::hypot((x - kRoomCentre) / 330.0, (y - 200.0) / 330.0);
        return l * (1.0 - 0.45 * smoothstep(0.4, 1.1, edge));
    };

    // Goes through the things in the room from front to back and returns at the first one hit, so
    // the order of the blocks decides what covers what. A new object belongs at the place that
    // matches its depth.
    const auto surface = [&](double x, double y) -> Rgb {
        const double dx = x - kRoomCentre, ax = std::abs(dx);

        // Front pillars stand over the board's outer columns.
        for (double px : {16.0, 400.0}) {
            if (std::abs(x - px) < 20.0) {
                if (y > 448.0) return pillarStone * 0.75 * (y > 458.0 ? 0.8 : 1.0);  // plinth
                return pillarShade(pillarStone, (x - px) / 20.0);
            }
            // The foot is wider than the shaft, which has returned already, so this paints the 6
            // pixels that stick out on either side.
            if (std::abs(x - px) < 26.0 && y > 440.0) return pillarStone * (y < 446.0 ? 0.85 : 0.6);
        }

        // The throne: a high arched back, armrests, a cushioned seat, gold everywhere.
        {
            // A parabola: the back is tallest in the middle, at row 8, and slopes down to row 18
            // at its sides.
            const double backTop = 8.0 + 10.0 * (ax / 24.0) * (ax / 24.0);
            if (std::hypot(dx, y - 5.0) < 5.0) return gold * (1.1 - 0.06 * (y - 1.0));  // finial
            if (ax < 24.0 && y > backTop && y < 54.0) {
                // The gold rim is 5 pixels wide and follows the curve, as it is measured from
                // backTop.
                const bool frame = ax > 19.0 || y < backTop + 5.0;
                if (frame) return gold * (0.75 + 0.25 * (1.0 - ax / 24.0));
                return velvet * (0.85 + 0.15 * std::cos(dx / 19.0 * 2.5 * kPi)) * (0.9 + 0.1 * (y / 54.0));
            }
            if (ax >= 24.0 && ax < 34.0 && y > 36.0 && y < 58.0) {  // armrests
                if (y < 40.0) return gold * 1.05;
                return gold * (0.6 + 0.2 * (34.0 - ax) / 10.0);
            }
            if (ax < 30.0 && y >= 50.0 && y < 58.0) return velvet * (y < 53.0 ? 1.15 : 0.95);  // cushion
            if (ax < 31.0 && y >= 58.0 && y < 63.0) return gold * 0.8;                         // seat rail
            if (ax > 25.0 && ax < 31.0 && y >= 63.0 && y < 68.0) return gold * 0.55;           // legs
        }

        // Rear pillars either side of the dais, with a torch on each.
        for (double px : kTorchX) {
            // Painted darker than the front pillars, so that they seem to stand further back.
            if (std::abs(x - px) < 14.0 && y < 86.0) return pillarShade(pillarStone * 0.85, (x - px) / 14.0);
            if (std::abs(x - px) < 18.0 && y >= 86.0 && y < 96.0) return pillarStone * (y < 89.0 ? 0.75 : 0.5);
        }

        // Banners hang between the pillars and the throne.
        for (double bx : {kRoomCentre - 64.0, kRoomCentre + 64.0}) {
            const double bdx = std::abs(x - bx);
            // The lower edge rises towards the sides, from row 58 in the middle to about 48 at the
            // borders, so the cloth ends in a point.
            const double bottom = 58.0 - bdx * 0.8;
            if (bdx < 12.0 && y < bottom) {
                if (bdx > 9.5 || y > bottom - 2.5) return gold * 0.7;
                if (std::abs(x - bx) + std::abs(y - 28.0) < 6.0) return gold * 0.9;  // emblem
                return bannerRed * (0.85 + 0.15 * std::cos((x - bx) / 12.0 * kPi));
            }
        }

        // The dais: three steps, the carpet running up them.
        for (int step = 0; step < 3; ++step) {
            // The steps begin at rows 66, 76 and 86, and each is 12 pixels wider to either side
            // than the one above. The lowest reaches past the foot of the wall onto the floor.
            const double top = 66.0 + 10.0 * step, half = 70.0 + 12.0 * step;
            if (y >= top && y < top + 10.0 && ax < half) {
                // Starts from the carpet's width on the floor at the wall, 52 * 0.57 = 29.7
                // pixels, and narrows to about 25 on the top step, so the carpet tapers towards
                // the throne.
                const double carpetHalf = kCarpetHalf * floorScale(kWallBottom) * (0.85 + 0.05 * step);
                // The upper 3 rows are the flat top of the step and catch more light than its
                // front.
                const bool tread = y < top + 3.0;
                if (ax < carpetHalf) return (ax > carpetHalf - 3.0 ? gold * 0.7 : carpet) * (tread ? 1.0 : 0.7);
                return pillarStone * (tread ? 0.8 : 0.5) * (0.9 + 0.2 * fbm(x / 6.0, y / 6.0, 2, 77));
            }
        }

        // Back wall of dressed stone.
        if (y < kWallBottom) {
            constexpr double brickH = 14.0, brickW = 34.0;
            const int row = static_cast<int>(std::floor(y / brickH));
            // Odd rows are shifted by half a brick, so the joints do not line up.
            const double bx = x + (row % 2 ? brickW / 2.0 : 0.0);
            const int col = static_cast<int>(std::floor(bx / brickW));
            const double fx = bx - col * brickW, fy = y - row * brickH;
            if (fx < 1.5 || fy < 1.5) return mortar;
            // Hashed from the brick's own numbers, so one brick has a single tint and its
            // neighbours differ.
            const double tint = 0.85 + 0.3 * hash2(col, row, 5);
            return wallStone * (tint * (0.85 + 0.25 * fbm(x / 5.0, y / 5.0, 3, 9)) * (0.55 + 0.45 * y / kWallBottom));
        }

        // Floor: stone tiles in perspective, a red carpet down the middle.
        const double s = floorScale(y);
        // Undoes the perspective: screen distance divided by scale gives a position on the floor.
        // Patterns are then drawn in floor units and shrink towards the wall by themselves.
        const double fxw = dx / s;                     // across, floor units
        // Grows with distance from the viewer: 848 at row 448 and about 1486 at the foot of the
        // wall.
        const double fzw = (kNearRow - kHorizon) / s;  // depth, floor units
        const double fine = 0.85 + 0.3 * fbm(fxw / 9.0, fzw / 9.0, 3, 31);
        if (std::abs(fxw) < kCarpetHalf) {
            const double edge = kCarpetHalf - std::abs(fxw);
            // A gold stripe 4 units wide, set 4 units in from the border.
            if (edge > 4.0 && edge < 8.0) return gold * 0.75 * fine;
            const double z = std::fmod(fzw, 80.0);
            // The sum is constant along a diamond, and the tolerance leaves its outline. It
            // reaches 13.2 units across and 24 along, and repeats every 80 units of depth.
            const bool diamond = std::abs(std::abs(fxw) / 22.0 + std::abs(z - 40.0) / 40.0 - 0.6) < 0.04;
            if (diamond) return gold * 0.55 * fine;
            return (edge <= 4.0 ? carpetDark : carpet) * (0.9 + 0.2 * fbm(fxw / 1.5, fzw / 4.0, 2, 12));
        }
        // The half puts the middle of a tile, not a joint, on the centre line of the room.
        const double u = fxw / kTileWide + 0.5, v = fzw / kTileDeep;
        const double cu = std::floor(u), cv = std::floor(v);
        // Distance to the nearest joint in floor units, so the joints get thinner with depth too.
        const double mu = std::min(u - cu, 1.0 - (u - cu)) * kTileWide;
        const double mv = std::min(v - cv, 1.0 - (v - cv)) * kTileDeep;
        if (mu < 1.2 || mv < 1.2) return mortar;
        const int iu = static_cast<int>(cu), iv = static_cast<int>(cv);
        // iu is negative to the left of the middle. An odd negative sum leaves -1, which is still
        // not 0, so the chequer pattern carries on.
        const Rgb base = ((iu + iv) % 2 == 0) ? tileA : tileB;
        // A faint sheen on the polished stone under the throne's light.
        const double sheen = 0.12 * std::exp(-std::pow(fxw / 80.0, 2.0)) * smoothstep(900.0, 1500.0, fzw);
        return base * (fine * (0.88 + 0.24 * hash2(iu, iv, 3))) + rgb(80, 80, 110) * sheen;
    };

    return render(3, [&](double x, double y) {
        Rgb f;
        // The flame is tested first and returned without the light applied, because it is a source
        // of light itself. f has no value until flame() returns true, and is read in that case
        // alone.
        if (flame(x, y, f)) return f;
        return surface(x, y) * light(x, y);
    });
}

struct BitmapFile {
    std::string_view name;
    Image (*draw)();
};

// Drawn one after the other by main, like the sounds.
constexpr std::array<BitmapFile, 2> kBitmaps{{{"SORA.BMP", sky}, {"FORM5.BMP", throneRoom}}};

// ---------------------------------------------------------------------------
// File output.

void putLe(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    // Low byte first whatever the machine's own order: 22050 is 0x5622 and is written in four
    // bytes as 22 56 00 00. At most four bytes make sense, as the value has 32 bits.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

void putTag(std::vector<unsigned char>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

std::vector<unsigned char> encodeWave(const Samples& s) {
    constexpr int kBits = 16, kChannels = 1;
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts what comes after it: the whole file of 44 + dataBytes without its first
    // 8 bytes. Samples take two bytes, so the data length is even and needs no padding byte.
    putLe(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, kChannels, 2);
    putLe(out, kRate, 4);
    putLe(out, kRate * kChannels * kBits / 8, 4);
    putLe(out, kChannels * kBits / 8, 2);
    putLe(out, kBits, 2);
    putTag(out, "data");
    putLe(out, dataBytes, 4);
    for (double v : s) {
        // Scaling by 32767 keeps both ends inside 16 bits, as +1 times 32768 would not fit.
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        // Widening a negative sample fills the upper bits with ones. The mask keeps the lower 16,
        // so -1 becomes FFFF.
        putLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFFu, 2);
    }
    return out;
}

// Uncompressed 24-bit BMP, bottom-up rows, with ordered dither so gradients do not band.
std::vector<unsigned char> encodeBitmap(const Image& img) {
    constexpr std::array<int, 16> kBayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    // Rows in a BMP are filled up to a multiple of four bytes. At 660 pixels a row has 1980 bytes,
    // which needs no filling; other widths do.
    const auto rowBytes = static_cast<std::uint32_t>((img.width * 3 + 3) / 4 * 4);
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(img.height);
    constexpr std::uint32_t kHeaderBytes = 14 + 40;
    constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dpi
    std::vector<unsigned char> out;
    out.reserve(kHeaderBytes + imageBytes);
    putTag(out, "BM");
    putLe(out, kHeaderBytes + imageBytes, 4);
    putLe(out, 0, 4);
    putLe(out, kHeaderBytes, 4);
    putLe(out, 40, 4);
    putLe(out, static_cast<std::uint32_t>(img.width), 4);
    // A positive height tells readers that the bottom row comes first, which the loop below must
    // match.
    putLe(out, static_cast<std::uint32_t>(img.height), 4);
    putLe(out, 1, 2);
    putLe(out, 24, 2);
    putLe(out, 0, 4);  // BI_RGB
    putLe(out, imageBytes, 4);
    putLe(out, kPixelsPerMetre, 4);
    putLe(out, kPixelsPerMetre, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x) {
            const Rgb& p = img.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                                      static_cast<std::size_t>(x)];
            // The threshold runs from 1/32 to 31/32 over a 4 x 4 block. A level of 100.3 becomes
            // 101 in 5 of 16 pixels and 100 in the rest, so the average comes close to the true
            // value.
            const double dither = (kBayer[static_cast<std::size_t>((y % 4) * 4 + x % 4)] + 0.5) / 16.0;
            const auto byte = [dither](double v) {
                return static_cast<unsigned char>(std::clamp(std::floor(v * 255.0 + dither), 0.0, 255.0));
            };
            // The format stores blue first.
            out.push_back(byte(p.b));
            out.push_back(byte(p.g));
            out.push_back(byte(p.r));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(img.width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

// Written beside the target and renamed, so a failed run never leaves a truncated file that
// looks up to date.
void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::filesystem::path partial = path;
    partial += ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file)
            throw std::runtime_error("cannot open " + partial.string() + " for writing: " + std::strerror(errno));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Data may still sit in the buffer after write(), so a full disk can show up as late as
        // this. The check has to follow the close.
        file.close();
        if (!file) {
            // Saved at once, because removing the file may change errno.
            const int err = errno;
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error("cannot write " + partial.string() + ": " + std::strerror(err));
        }
    }
    std::error_code ec;
    // Replaces an existing file of that name in one go. The partial file lies in the same
    // directory, so the rename does not have to cross file systems.
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw std::runtime_error("cannot rename " + partial.string() + " to " + path.string() + ": " + ec.message());
    }
}

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string_view> allNames() {
    std::vector<std::string_view> names;
    for (const WaveFile& w : kWaves) names.push_back(w.name);
    for (const BitmapFile& b : kBitmaps) names.push_back(b.name);
    return names;
}

// Two names that differ only in case would be one file to the game.
void checkNamesDistinct() {
    std::set<std::string> seen;
    for (std::string_view n : allNames())
        if (!seen.insert(lower(n)).second) throw std::logic_error("media name listed twice: " + std::string(n));
}

// The build passes the names it expects; a mismatch means the two lists have drifted apart.
void checkExpected(const std::vector<std::string>& expected) {
    // Compared as sets: order and repeats in the arguments do not matter, but spelling does,
    // including upper and lower case.
    const auto names = allNames();
    const std::set<std::string> mine(names.begin(), names.end());
    const std::set<std::string> theirs(expected.begin(), expected.end());
    if (mine == theirs) return;
    std::string msg = "expected media list differs from the generator's:";
    // Both directions are listed, so one run shows everything that has to be added or removed.
    for (const std::string& n : theirs)
        if (!mine.count(n)) msg += " unknown " + n;
    for (const std::string& n : mine)
        if (!theirs.count(n)) msg += " unlisted " + n;
    throw std::runtime_error(msg);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]).empty()) {
        std::cerr << "usage: quobel_media_gen OUTDIR [EXPECTED_NAME...]\n";
        return 2;
    }
    try {
        // The lists are checked before a directory or file is touched, so a mismatch leaves the
        // output as it was.
        checkNamesDistinct();
        if (argc > 2) checkExpected(std::vector<std::string>(argv + 2, argv + argc));
        const std::filesystem::path dir(argv[1]);
        std::error_code ec;
        // A directory that exists already is not an error.
        std::filesystem::create_directories(dir, ec);
        if (ec) throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
        // Each file is made, encoded and written before the next begins. If one fails the run
        // stops, and those finished earlier stay in place.
        for (const WaveFile& w : kWaves) writeFile(dir / w.name, encodeWave(w.make()));
        for (const BitmapFile& b : kBitmaps) writeFile(dir / b.name, encodeBitmap(b.draw()));
        std::cout << "quobel_media_gen: wrote " << kWaves.size() + kBitmaps.size() << " files to " << dir.string()
                  << '\n';
    } catch (const std::exception& e) {
        std::cerr << "quobel_media_gen: " << e.what() << '\n';
        // A status other than 0 lets the calling build notice the failure; 2 is kept for a wrong
        // command line.
        return 1;
    }
    return 0;
}
