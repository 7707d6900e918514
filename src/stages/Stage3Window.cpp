// Stage 3's rules: the whip at the end of a turn, the extra walks of whipped columns, their
// spawns, the calming whistle and the contact that names the column.
#include "stages/Stage3Window.h"

#include "state/Sound.h"

namespace quobel {

void Stage3Window::recodeColumn(int16_t c) {
    const int16_t code = kWhipLevels[static_cast<size_t>(MUCHILVL[static_cast<size_t>(c)])].enemy;
    for (int16_t y = 0; y < BAN.rows(); ++y)
        if (BAN(c, y, ZKOMA) == KOMA_UO) {
            BAN(c, y, ZCHR) = code;
            redraw(c, y);
        }
}

void Stage3Window::MUCHIUCHI() {
    if (MUCHICOL == kNoWhipColumn) return;
    const int16_t c = MUCHICOL;
    int16_t& level = MUCHILVL[static_cast<size_t>(c)];
    ++level;
    if (level > kMaxWhipLevel) {
        level = kMaxWhipLevel;  // already at its fastest: no whip is shown
    } else {
        if (!pauseStill(1)) return;
        draw(kBossColumn, kBossRow, chr::BLANK);
        draw(c, kBossRow, chr::BSS_WHIP);
        WAVEPLAY("\\oumn8.WAV", MODE_ONCE);
    }
    recodeColumn(c);
    if (!pauseStill(1)) return;
    draw(c, kBossRow, chr::BLANK);
    draw(kBossColumn, kBossRow, chr::BSS);
    MUCHICOL = kNoWhipColumn;
}

bool Stage3Window::firstPass(uint32_t a) {
    // The walks of each column are fixed when the phase starts.
    const auto levels = MUCHILVL;
    for (int16_t x = 0; x < BAN.columns(); ++x) {
        const int16_t whips = levels[static_cast<size_t>(x)];
        for (int walk = 0; walk <= whips; ++walk) {
            if (whips > 0) {
                WAVEPLAY("\\oumn2.wav", MODE_ONCE);
                if (!pauseStill(1)) return false;
            }
            // Every enemy marches: nobody sleeps in the desert.
            for (int16_t y = static_cast<int16_t>(BAN.rows() - 1); y >= 1; --y)
                if (BAN(x, y, ZKOMA) == KOMA_UO && !marchEnemy(x, y, a)) return false;
        }
    }
    return true;
}

void Stage3Window::spawnColumns() {
    // Every column draws in the first pass; only the whipped ones use their draw.
    for (int16_t x = 0; x < BAN.columns(); ++x) {
        const int16_t a = spawnDraw();
        const WhipLevel& w = kWhipLevels[static_cast<size_t>(MUCHILVL[static_cast<size_t>(x)])];
        if (w.level > 0 && a - kWhipSpawnMargin < w.spawnBelow) spawnEnemy(x, w.enemy);
    }
    for (int16_t x = 0; x < BAN.columns(); ++x)
        if (MUCHILVL[static_cast<size_t>(x)] == 0) spawnColumn(x);
}

void Stage3Window::SLEEP(int16_t X1, int16_t /*Y1*/, int16_t Index) {
    if (MUCHILVL[static_cast<size_t>(X1)] == 0) return;
    // The charge is spent, with everything else that lasts, before the flash's pause, which
    // takes further presses.
    if (SLEEPUSE >= SLEEPMAX) return;
    MUCHILVL[static_cast<size_t>(X1)] = 0;
    recodeColumn(X1);
    SLEEPUSE = saturatingIncrement(SLEEPUSE);
    SLEEPHS();
    flashWhistle(Index);
}

void Stage3Window::onAttackerDrawn(int16_t X, int16_t Y) { BAN(X, Y, ZCHR) = chr::UO_ATTACK; }

void Stage3Window::playHitSound() { SNDPLAY("\\oumn10.WAV", MODE_ONCE); }
void Stage3Window::playPushSound() { WAVEPLAY("\\OUMN1.WAV", MODE_ONCE); }

void Stage3Window::afterGameOverHit() { draw(kBossColumn, kBossRow, chr::BSS_TRIUMPH); }

std::string Stage3Window::restingProblem() const {
    std::string out = StageWindow::restingProblem();
    if (MUCHICOL != kNoWhipColumn) out += "a whip left pending\n";
    if (TMODE == TMODE_CLOCK && !Timer1.enabled()) out += "the clock left stopped\n";
    for (int x = 0; x < BAN.columns(); ++x) {
        const int16_t level = MUCHILVL[static_cast<size_t>(x)];
        if (level < 0 || level > kMaxWhipLevel) {
            out += "whip level out of range\n";
            continue;
        }
        for (int y = 0; y < BAN.rows(); ++y) {
            const int16_t code = BAN(x, y, ZCHR);
            if (BAN(x, y, ZKOMA) == KOMA_UO && code != kWhipLevels[static_cast<size_t>(level)].enemy &&
                code != chr::UO_ATTACK)
                out += "an enemy with a code not of its column\n";
        }
    }
    return out;
}

}  // namespace quobel
