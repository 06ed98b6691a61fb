// The folders of the engine, of the outside services' stand-ins and of the game form layers: a
// file may include headers of its own folder and of folders on lower layers only, never of its
// own layer's other folders or of a higher one. The engine knows nothing of the others; sdk/
// stands on the engine and knows nothing of the game; the game stands on both. The order is the
// one the README's folder map shows; a new folder joins it here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lower numbers are lower layers.
const std::map<std::string, int> kEngineLayers = {
    {"math", 0},      {"log", 0},
    {"time", 1},      {"json", 1},
    {"io", 2},
    {"prefs", 3},     {"backend", 3},  // the back-end interface and the text helper both back-ends share
    {"task", 4},
    {"object", 5},
    {"relay", 6},     {"tween", 6},    {"physics", 6}, {"input", 6}, {"audio", 6},
    {"data", 7},
    {"render", 8},
    {"ui", 9},
    {"scene", 10},    {"skeleton", 10},  // figures draw through sprites and the UI
    {"backend/headless", 11}, {"backend/sdl", 11}, {"backend/openal", 11},
    {"app", 12},
};

// The game stands on the whole engine; its own folders in one direction. Files directly in
// game/ are the program and may include anything.
const std::map<std::string, int> kGameLayers = {
    {"util", 0}, {"core", 1}, {"ui", 2}, {"audio", 2}, {"ads", 2}, {"services", 2}, {"social", 2}, {"gameplay", 3}, {"screens", 4}, {"", 5},
};

// The outside services: what the stand-ins share, below the services, each on its own.
const std::map<std::string, int> kSdkLayers = {
    {"local", 0},
    {"mediation", 1}, {"analytics", 1}, {"firebase", 1}, {"attribution", 1}, {"social", 1},
};

const std::map<std::string, int>& LayersOf(const std::string& top) {
    return top == "engine" ? kEngineLayers : top == "sdk" ? kSdkLayers : kGameLayers;
}

// Whether a file of `from` may include headers of the other top folder `to` at all.
bool MayInclude(const std::string& from, const std::string& to) {
    if (from == "engine") return false;      // the engine knows nothing of the others
    if (from == "sdk") return to == "engine";  // the stand-ins know nothing of the game
    return true;                             // the game stands on the whole engine and sdk
}

struct Include {
    std::string file;
    int line;
    std::string header;
};

std::vector<Include> IncludesUnder(const fs::path& root, const std::string& top) {
    std::vector<Include> out;
    const std::regex include(R"re(^\s*#\s*include\s*"((engine|game|sdk)/[^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (std::regex_search(text, m, include))
                out.push_back({fs::relative(entry.path(), root).generic_string(), line, m[1].str()});
        }
    }
    return out;
}

// "engine/backend/sdl/x.h" -> "backend/sdl"; "game/main.cpp" -> "".
std::string FolderOf(const std::string& path) {
    const size_t first = path.find('/');
    const size_t last = path.rfind('/');
    return last == first ? "" : path.substr(first + 1, last - first - 1);
}

std::string Top(const std::string& path) { return path.substr(0, path.find('/')); }

// Every include against the order, as "file:line includes header: why".
std::vector<std::string> Violations(const fs::path& root) {
    std::vector<std::string> found;
    for (const std::string top : {"engine", "sdk", "game"}) {
        if (!fs::is_directory(root / top)) continue;
        const auto& layers = LayersOf(top);
        for (const Include& inc : IncludesUnder(root, top)) {
            const std::string from = FolderOf(inc.file);
            const std::string to = FolderOf(inc.header);
            const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes " + inc.header + ": ";
            auto fromLayer = layers.find(from);
            if (fromLayer == layers.end()) {
                found.push_back(where + top + "/" + from + " has no place in the layer order");
                continue;
            }
            if (Top(inc.header) != top) {
                if (!MayInclude(top, Top(inc.header)))
                    found.push_back(where + (top == "engine" ? "the engine knows nothing of " + Top(inc.header) + "/"
                                                             : "the stand-ins know nothing of the game"));
                continue;
            }
            if (to == from) continue;
            auto toLayer = layers.find(to);
            if (toLayer == layers.end()) {
                found.push_back(where + top + "/" + to + " has no place in the layer order");
            } else if (toLayer->second >= fromLayer->second) {
                found.push_back(where + top + "/" + from + " (layer " + std::to_string(fromLayer->second) +
                                ") may include only lower layers, and " + top + "/" + to + " is on layer " +
                                std::to_string(toLayer->second));
            }
        }
    }
    return found;
}

TEST(FolderLayersTest, NoFileIncludesItsOwnLayerOrAHigherOne) {
    const std::vector<std::string> found = Violations(LANEFALL_SOURCE_DIR);
    std::string list;
    for (const auto& v : found) list += "\n  " + v;
    EXPECT_TRUE(found.empty()) << "expected every include to go down the layers, got " << found.size() << ":" << list;
}

TEST(FolderLayersTest, TheCheckSeesAnIncludeAgainstTheOrder) {
    // A small tree of its own, with every kind of wrong include once, and right ones beside them.
    const fs::path root = fs::temp_directory_path() / ("lanefall_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* dir : {"engine/ui", "engine/object", "game/core", "game/ads", "sdk/local", "sdk/mediation", "sdk/analytics"})
        fs::create_directories(root / dir);
    std::ofstream(root / "engine/ui/canvas.cpp") << "#include \"engine/object/world.h\"\n#include \"engine/app/engine.h\"\n"
                                                 << "#include \"sdk/local/call_record.h\"\n";
    std::ofstream(root / "engine/object/world.h") << "#include \"engine/tween/tweens.h\"\n";
    std::ofstream(root / "game/core/x.cpp") << "#include \"game/ui/gui_manager.h\"\n#include \"engine/app/engine.h\"\n";
    std::ofstream(root / "game/ads/ad.cpp") << "#include \"sdk/mediation/max_sdk.h\"\n#include \"game/core/x.h\"\n";
    std::ofstream(root / "sdk/local/events.h") << "#include \"engine/log/log.h\"\n#include \"sdk/mediation/max_sdk.h\"\n";
    std::ofstream(root / "sdk/mediation/max.cpp") << "#include \"sdk/local/events.h\"\n#include \"game/core/context.h\"\n"
                                                  << "#include \"sdk/analytics/analytics.h\"\n";
    const std::vector<std::string> found = Violations(root);
    fs::remove_all(root);
    std::string all;
    for (const auto& v : found) all += v + "\n";
    const char* const expected[] = {
        "engine/ui/canvas.cpp:2 includes engine/app/engine.h",
        "engine/ui/canvas.cpp:3 includes sdk/local/call_record.h: the engine knows nothing of sdk/",
        "engine/object/world.h:1 includes engine/tween/tweens.h",
        "game/core/x.cpp:1 includes game/ui/gui_manager.h",
        "sdk/local/events.h:2 includes sdk/mediation/max_sdk.h",
        "sdk/mediation/max.cpp:2 includes game/core/context.h: the stand-ins know nothing of the game",
        "sdk/mediation/max.cpp:3 includes sdk/analytics/analytics.h",
    };
    ASSERT_EQ(found.size(), std::size(expected)) << "expected the " << std::size(expected) << " wrong includes, got:\n" << all;
    for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << "expected \"" << e << "\" among:\n" << all;
}

}  // namespace
