// A panel template (panels/NAME.json), read into the scene of templates as the panel manager
// reads a screen or a popup: its objects, components and their settings, the sprites and
// prefabs they name and the calls of its buttons.
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/fuzz_world.h"

LANEFALL_FUZZ_TARGET(panel) {
    lf::fuzz::QuietLog();
    std::string error;
    if (!lf::fuzz::BuildTree(lf::fuzz::Text(data, size), "fuzz/panel.json", true, error)) {
        lf::fuzz::Expect(error.find("fuzz/panel.json") != std::string::npos, "a refused panel's message does not name it: " + error);
    }
    return 0;
}
