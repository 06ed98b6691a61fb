// A small figure for the figure tests: a body with a head on it, and animations that move,
// turn, fade and hide them, read from a file through the engine's assets as the game reads one.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/assets.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/support/headless_game.h"

namespace lf::test {

inline constexpr const char* kFigure = R"({"name": "dancer",
  "parts": [
    {"name": "body", "size": [1, 2], "sprite": {"texture": "art/body.png", "rect": [0, 0, 8, 16]}},
    {"name": "head", "parent": "body", "position": [0, 1], "rotation": 10, "size": [0.5, 0.5]}],
  "animations": {
    "idle": {"duration": 1, "parts": {"head": {"rotation": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
    "step": {"parts": {"body": {"position": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [2, 4]}]}}},
    "blink": {"parts": {"head": {
        "visible": [{"time": 0, "value": true}, {"time": 0.25, "value": false}, {"time": 0.5, "value": true}],
        "color": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 0.5, "value": [0, 0, 0, 0]}]}}}}})";

inline constexpr const char* kOtherFigure = R"({"name": "drummer",
  "parts": [{"name": "torso"}, {"name": "arm", "parent": "torso"}, {"name": "stick", "parent": "arm"}],
  "animations": {"idle": {"duration": 2}}})";

// An assets folder of its own with the figure files written into it.
class FigureFiles {
public:
    FigureFiles() : assets_(dir_.Path()) {
        Write("figures/dancer.json", kFigure);
        Write("figures/drummer.json", kOtherFigure);
    }

    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = dir_.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    const std::filesystem::path& Root() const { return dir_.Path(); }
    const SkeletonData* Load(const std::string& path, std::string& error) { return assets_.Load<SkeletonData>(path, error); }
    const SkeletonData& Dancer() { return Must("figures/dancer.json"); }
    const SkeletonData& Drummer() { return Must("figures/drummer.json"); }

private:
    const SkeletonData& Must(const std::string& path) {
        std::string error;
        const SkeletonData* data = Load(path, error);
        if (!data) throw std::runtime_error(error);
        return *data;
    }

    TempDir dir_;
    Assets assets_;
};

}  // namespace lf::test
