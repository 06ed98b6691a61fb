/*
 * Loads the services script and holds it as one JSON object with its name for messages. Read
 * parses the file under a size limit and hands the result to FromJson, so values from a file and
 * from memory pass the same checks. Later lookups through Section can rely on each section being
 * an object.
 */
#include "sdk/local/services_script.h"

#include <algorithm>

#include "engine/io/json_reader.h"
#include "engine/io/read_limits.h"

namespace sdk {

bool ServicesScript::Read(const std::filesystem::path& file, ServicesScript& out, std::string& error) {
    lf::Json root;
    if (!lf::JsonReader::ReadFile(file, lf::read_limits::kScriptBytes, root, error)) return false;
    return FromJson(std::move(root), file.string(), out, error);
}

bool ServicesScript::FromJson(lf::Json root, std::string name, ServicesScript& out, std::string& error) {
    if (!root.is_object()) {
        error = name + ": expected an object with a section per service, got " + std::string(root.type_name());
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        const bool known = std::find(std::begin(kSections), std::end(kSections), key) != std::end(kSections);
        if (!known) {
            error = name + ": /" + key + ": no service of that name (expected firebase, ads, attribution, push or social)";
            return false;
        }
        if (!value.is_object()) {
            error = name + ": /" + key + ": expected an object, got " + std::string(value.type_name());
            return false;
        }
    }
    // Stored only after the whole object has passed, so a refused script leaves `out` as it was.
    out.root_ = std::move(root);
    out.name_ = std::move(name);
    return true;
}

// The pointer leads into root_, so it must not be kept past a reassignment or the end of this
// script.
const lf::Json* ServicesScript::Section(std::string_view name) const {
    auto it = root_.find(std::string(name));
    return it == root_.end() ? nullptr : &*it;
}

std::string ServicesScript::Where(std::string_view section) const { return name_ + ": /" + std::string(section); }

}  // namespace sdk
