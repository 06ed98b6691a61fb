// chart_import: converts one source chart into the game's chart for one difficulty.
#include "tools/chart_import/chart_importer.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return ChartImporter::Run(args, std::cout, std::cerr);
}
