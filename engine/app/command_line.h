// The command line of the game: lanefall [--headless] [--data-dir DIR] [--seed N]
// [--play SONG [--diff D]] [--script FILE|-] [--record FILE] [--driver-port N] [--assets DIR]
// [--help].
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lf {

struct CommandLine {
    bool headless = false;
    bool help = false;
    std::string dataDir;    // empty: the player's data folder
    std::string assetsDir;  // empty: found beside the program or in the source tree
    std::string script;     // empty: none; "-": standard input
    std::optional<uint64_t> seed;
    // --play: the song to start once start-up is over, and its difficulty (empty: the game's
    // default). The game checks them against its catalogue.
    std::optional<std::string> play;
    std::string diff;
    std::string record;  // empty: the run is not recorded
    // The driver on a socket of 127.0.0.1 (0: a free port); none: off.
    std::optional<uint16_t> driverPort;

    // False with a message naming the bad argument.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Usage();
};

}  // namespace lf
