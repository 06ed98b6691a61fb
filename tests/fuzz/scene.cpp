// A scene file (scenes/NAME.json), its objects built as a scene load builds them, with every
// reference between them resolved.
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/fuzz_world.h"

LANEFALL_FUZZ_TARGET(scene) {
    lf::fuzz::QuietLog();
    std::string error;
    if (!lf::fuzz::BuildTree(lf::fuzz::Text(data, size), "fuzz/scene.json", false, error)) {
        lf::fuzz::Expect(error.find("fuzz/scene.json") != std::string::npos, "a refused scene's message does not name it: " + error);
    }
    return 0;
}
