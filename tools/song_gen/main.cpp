// song_gen: makes a song's tracks and source charts, the menu music or the sound effects (see
// song_gen_command.h). The build runs it into its generated folder.
#include <iostream>
#include <string>
#include <vector>

#include "tools/song_gen/song_gen_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return songgen::SongGenCommand::Run(args, std::cout, std::cerr);
}
