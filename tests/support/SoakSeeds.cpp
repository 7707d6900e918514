// Seeds for the soak tests, from the arguments, the environment or the random device.
#include "support/SoakSeeds.h"

#include <cstdlib>
#include <optional>
#include <random>
#include <string_view>

namespace quobel::test {

namespace {
// Filled by takeSoakArguments and read by soakSeeds, where a value kept here wins over the
// matching environment variable.
std::optional<uint32_t> givenSeed;
std::optional<int> givenCount;

// Gives nullopt for null (an unset variable), for empty text and when anything follows the number:
// "12" gives 12, "12x" nothing.
std::optional<unsigned long> number(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (*end != '\0') return std::nullopt;
    return v;
}
}  // namespace

void takeSoakArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        constexpr std::string_view seed = "--soak-seed=", seeds = "--soak-seeds=";
        // The '=' belongs to the prefix, so "--soak-seeds=3" fails here at its second 's' and
        // reaches the other branch.
        if (a.substr(0, seed.size()) == seed) {
            if (auto v = number(argv[i] + seed.size())) givenSeed = static_cast<uint32_t>(*v);
        } else if (a.substr(0, seeds.size()) == seeds) {
            if (auto v = number(argv[i] + seeds.size())) givenCount = static_cast<int>(*v);
        }
    }
}

std::vector<uint32_t> soakSeeds(int fresh) {
    std::optional<uint32_t> seed = givenSeed;
    if (!seed)
        if (auto v = number(std::getenv("QUOBEL_SOAK_SEED"))) seed = static_cast<uint32_t>(*v);
    std::optional<int> count = givenCount;
    if (!count)
        if (auto v = number(std::getenv("QUOBEL_SOAK_SEEDS"))) count = static_cast<int>(*v);
    std::vector<uint32_t> out;
    if (seed) {
        // Seed 7 with count 3 gives 7, 8, 9. The sum is unsigned, so it wraps to 0 after the
        // largest 32-bit value.
        for (int i = 0; i < count.value_or(1); ++i) out.push_back(*seed + static_cast<uint32_t>(i));
        return out;
    }
    std::random_device device;
    // A count of zero or less gives an empty list, here as above.
    for (int i = 0; i < count.value_or(fresh); ++i) out.push_back(device());
    return out;
}

std::string replayHint(uint32_t seed) {
    return "seed " + std::to_string(seed) + " (replay: QUOBEL_SOAK_SEED=" + std::to_string(seed) +
           ", or --soak-seed=" + std::to_string(seed) + " after the test filter)";
}

}  // namespace quobel::test
