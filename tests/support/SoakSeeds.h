// The seeds of the soak tests: fresh ones on every run, or one given to replay a failure.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace quobel::test {

// Takes --soak-seed=N and --soak-seeds=K from the test program's arguments (those that
// GoogleTest left); called by the test main.
void takeSoakArguments(int argc, char** argv);

// The seeds to run: N, N + 1, ... when a seed was given by --soak-seed=N or
// QUOBEL_SOAK_SEED=N, else new ones from the random device; K of them when given by
// --soak-seeds=K or QUOBEL_SOAK_SEEDS=K, else 1 given or `fresh` new ones.
std::vector<uint32_t> soakSeeds(int fresh);

// How to run one seed again, for a failure message.
std::string replayHint(uint32_t seed);

}  // namespace quobel::test
