// Reading one stand-in's section of the services script: each value checked as it is taken,
// and a key the stand-in does not read refused, each with a message naming the file and the
// place as a JSON pointer ("services.json: /ads/interstitial/2: expected ...").
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/json/json_codec.h"
#include "sdk/local/services_script.h"

namespace sdk {

class ScriptReader {
public:
    // The stand-in's section, or an empty one when the script has none.
    ScriptReader(const ServicesScript& script, std::string_view section);

    bool Has(std::string_view key) const;
    const lf::Json& At(std::string_view key) const;
    // False, with the message in `error`, when the section holds a key not among `known`.
    bool OnlyKeys(std::initializer_list<std::string_view> known, std::string& error) const;

    // "FILE: /section/key" (and "/index"): the start of a message about that value.
    std::string Where(std::string_view key) const;
    std::string Where(std::string_view key, size_t index) const;
    // Sets `error` to "<where>: <problem>" and returns false.
    bool Fail(const std::string& where, std::string_view problem, std::string& error) const;

    // A whole number from `least` up, or a string, at `value` (named `where`); false with the message.
    bool WholeNumber(const lf::Json& value, const std::string& where, int64_t least, int64_t& out, std::string& error) const;
    bool String(const lf::Json& value, const std::string& where, std::string& out, std::string& error) const;

private:
    const ServicesScript& script_;
    std::string section_;
    const lf::Json* values_;
};

}  // namespace sdk
