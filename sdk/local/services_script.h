// The answers the local stand-ins of the outside services give: a JSON object from
// `--services FILE` (or made in memory by tests) with a section per stand-in ("firebase",
// "ads", "attribution", "push", "social"). Without a file, or without a stand-in's section, that
// stand-in behaves as the service would on a device with no network. Each stand-in reads its
// own section and names a bad value with Where() and a JSON pointer.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/json/json_record.h"

namespace sdk {

class ServicesScript {
public:
    static constexpr std::string_view kSections[] = {"firebase", "ads", "attribution", "push", "social"};

    // Reads FILE through the game's guarded reader: false with a message naming the file and
    // what is wrong (not JSON, not an object, a section that is no object, a key no stand-in reads).
    static bool Read(const std::filesystem::path& file, ServicesScript& out, std::string& error);
    // The same checks on a value made in memory; `name` stands for the file in messages.
    static bool FromJson(lf::Json root, std::string name, ServicesScript& out, std::string& error);

    // The stand-in's section, or null when there is none.
    const lf::Json* Section(std::string_view name) const;
    // "FILE: /section": the start of a message about a value of that section.
    std::string Where(std::string_view section) const;
    bool Empty() const { return root_.empty(); }

private:
    lf::Json root_ = lf::Json::object();
    std::string name_ = "(no services file)";
};

}  // namespace sdk
