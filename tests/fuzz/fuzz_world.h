// The world the tree targets build in: one headless engine for the whole fuzz run, with the
// game's components registered and the fuzz assets folder (see AssetRoot) as its assets.
#pragma once
#include <string>
#include <string_view>

namespace lf {
class Engine;
}

namespace lf::fuzz {

Engine& FuzzEngine();

// Reads `bytes` at `assetPath` as a scene file (objects built into a scene of their own that
// never goes live) or as a template file (into the engine's scene of templates, as the panel
// manager reads a panel), with assets of its own, then removes every object it made. False when it was refused, with
// the message in `error`.
bool BuildTree(std::string_view bytes, const std::string& assetPath, bool asTemplate, std::string& error);

}  // namespace lf::fuzz
