/*
 * Turns the program's arguments into the settings that RunApp acts on, and holds the help text.
 * Parse walks the arguments once, left to right, filling the caller's CommandLine, then checks
 * which options may stand together. It stops at the first fault with a message in error, leaving
 * whatever was already set in place, so the result is for use only when it returns true.
 */
#include "engine/app/command_line.h"

#include <charconv>

namespace lf {

// Written by hand, apart from the option names Parse compares, so a new option has to be added in
// both places.
std::string CommandLine::Usage() {
    return "usage: lanefall [--headless] [--data-dir DIR] [--seed N] [--play SONG [--diff D]] [--script FILE|-]\n"
           "                [--record FILE] [--driver-port N] [--assets DIR]\n"
           "  --headless      no window and no sound; the clock advances 1/60 s a frame\n"
           "  --data-dir DIR  where the saved game lives (default: $XDG_DATA_HOME/lanefall or\n"
           "                  ~/.local/share/lanefall)\n"
           "  --seed N        seeds the random lanes, for reproducible runs\n"
           "  --play SONG     starts Free play of the catalogue's song number SONG once start-up is over\n"
           "  --diff D        its difficulty: EASY, NORMAL or HARD (with --play)\n"
           "  --script FILE   a JSON array of driver steps ('-' reads standard input)\n"
           "  --record FILE   writes the run's inputs to FILE as a driver script that replays it\n"
           "  --driver-port N takes driver steps as JSON lines on 127.0.0.1 port N (0: a free one,\n"
           "                  printed), while the game runs in its window\n"
           "  --assets DIR    the game's assets folder (default: found beside the program)\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option as its value. An empty one passes here, so options
        // that cannot do with it test for it themselves.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Only a leading "--" is refused: "--script --headless" is an error, while the single
            // "-" for standard input goes through.
            if (args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value, got the option '" + args[i + 1] + "'";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option; a still refers to
            // the option's name.
            into = args[++i];
            return true;
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on still fails.
            out.help = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
            if (out.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
        } else if (a == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
            // An empty name would otherwise look the same as no script at all.
            if (out.script.empty()) {
                error = "--script needs a file, or - for standard input";
                return false;
            }
        } else if (a == "--seed") {
            std::string text;
            if (!value(text)) return false;
            uint64_t seed = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            // The number must take up the whole text: "12x" stops at the x and is refused, as are
            // "", "-1" and a number past 64 bits.
            if (ec != std::errc() || end != text.data() + text.size()) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, got '" + text + "'";
                return false;
            }
            out.seed = seed;
        } else if (a == "--play") {
            std::string song;
            if (!value(song)) return false;
            out.play = song;
        } else if (a == "--diff") {
            if (!value(out.diff)) return false;
        } else if (a == "--record") {
            if (!value(out.record)) return false;
            if (out.record.empty()) {
                error = "--record needs a file";
                return false;
            }
        } else if (a == "--driver-port") {
            std::string text;
            if (!value(text)) return false;
            // The 16-bit type sets the range: 70000 is reported as out of range, not wrapped round
            // to 4464.
            uint16_t port = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
            if (ec != std::errc() || end != text.data() + text.size()) {
                error = "--driver-port needs a port number from 0 to 65535 (0: a free one), got '" + text + "'";
                return false;
            }
            out.driverPort = port;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    // These checks wait for the end of the loop so that the order of the options does not matter:
    // "--diff HARD --play 1" is accepted.
    if (!out.diff.empty() && !out.play) {
        error = "--diff goes with --play";
        return false;
    }
    if (out.driverPort && !out.script.empty()) {
        error = "--driver-port and --script: the driver takes its steps from one of them";
        return false;
    }
    if (out.driverPort && out.headless) {
        error = "--driver-port drives the game in its window, in real time; headless, give the steps with --script";
        return false;
    }
    return true;
}

}  // namespace lf
