/*
 * Looks up one section of the services script and turns its values into checked numbers and
 * strings. The constructor keeps a pointer into the script, so the script has to outlive the
 * reader. A caller runs OnlyKeys first, then Has before At for each optional setting, then
 * WholeNumber or String on the value. Failed checks go through Fail, whose false result is
 * returned straight on.
 */
#include "sdk/local/script_reader.h"

namespace sdk {

namespace {
const lf::Json& EmptySection() {
    static const lf::Json empty = lf::Json::object();
    return empty;
}
}  // namespace

ScriptReader::ScriptReader(const ServicesScript& script, std::string_view section)
    : script_(script), section_(section), values_(script.Section(section)) {
    // The shared empty object is static, so values_ is never null and stays valid after the
    // constructor returns.
    if (!values_) values_ = &EmptySection();
}

bool ScriptReader::Has(std::string_view key) const { return values_->contains(std::string(key)); }

const lf::Json& ScriptReader::At(std::string_view key) const { return values_->at(std::string(key)); }

bool ScriptReader::OnlyKeys(std::initializer_list<std::string_view> known, std::string& error) const {
    for (const auto& [key, value] : values_->items()) {
        bool found = false;
        // Stops at the first unknown key; an empty section passes.
        for (std::string_view k : known) found = found || k == key;
        if (found) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        return Fail(Where(key), "not a setting of this service (it reads " + list + ")", error);
    }
    return true;
}

std::string ScriptReader::Where(std::string_view key) const {
    return script_.Where(section_) + "/" + lf::JsonPointerStep(key);
}

std::string ScriptReader::Where(std::string_view key, size_t index) const {
    return Where(key) + "/" + std::to_string(index);
}

bool ScriptReader::Fail(const std::string& where, std::string_view problem, std::string& error) const {
    error = where + ": " + std::string(problem);
    return false;
}

bool ScriptReader::WholeNumber(const lf::Json& value, const std::string& where, int64_t least, int64_t& out,
                               std::string& error) const {
    std::string problem;
    int64_t n = 0;
    // The codec's own reason is dropped, so a non-number, a rejected number and one below `least`
    // share one message; `out` is untouched on failure.
    if (!value.is_number() || !lf::JsonCodec<int64_t>::Read(value, n, problem) || n < least) {
        return Fail(where, "expected a whole number from " + std::to_string(least) + " up, got " + lf::JsonGot(value), error);
    }
    out = n;
    return true;
}

bool ScriptReader::String(const lf::Json& value, const std::string& where, std::string& out, std::string& error) const {
    if (!value.is_string()) return Fail(where, "expected a string, got " + lf::JsonGot(value), error);
    out = value.get<std::string>();
    return true;
}

}  // namespace sdk
