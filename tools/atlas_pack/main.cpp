// atlas_pack: packs pictures into atlas pages and writes the description the game reads.
#include <iostream>
#include <string>
#include <vector>

#include "tools/atlas_pack/atlas_packer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return AtlasPacker::Run(args, std::cout, std::cerr);
}
