#pragma once
// The soak's command line: how many classic levels and timed games the
// automatic player plays, the seed of its choices and of the game's clock,
// and how often it measures memory and checks the save.
#include <string>

namespace soak {

struct SoakOptions {
    int classicLevels = 1000;
    int timedGames = 100;
    unsigned seed = 1;
    // Every this many classic levels: memory figures and a save check (the
    // process is stopped as a killed phone game would be, and started again).
    int checkEvery = 10;
};

// Fills `options` from argv; false with `error` set on a bad argument.
// `--help` sets `help`.
bool parseSoakOptions(int argc, char** argv, SoakOptions& options, bool& help, std::string& error);
const char* soakUsage();

}  // namespace soak
