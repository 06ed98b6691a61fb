// The preference store's file (prefs.json), opened as the game opens it at launch. Whatever
// the file holds, its bytes are kept (read as they are, or set aside whole), a store that opened
// saves, and what it saved opens again to the same values.
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/json/json_codec.h"
#include "engine/prefs/pref_store.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether some file of the folder holds exactly `bytes`.
bool KeptSomewhere(const fs::path& dir, std::string_view bytes) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.file_size() == bytes.size() && Slurp(entry.path()) == bytes) return true;
    }
    return false;
}

bool Same(const lf::PrefValue& a, const lf::PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return (std::isnan(*x) && std::isnan(y)) || (*x == y && std::signbit(*x) == std::signbit(y));
    }
    return a == b;
}

// Every value of the store, by key (each in the one type it holds).
lf::PrefMap Values(const lf::PrefStore& store) {
    lf::PrefMap values;
    for (const std::string& key : store.Keys()) {
        if (const std::string* text = store.FindString(key)) values[key] = *text;
        else if (store.GetInt(key, 0) == store.GetInt(key, 1)) values[key] = store.GetInt(key);
        else values[key] = store.GetFloat(key);
    }
    return values;
}

// A text as the store writes it: bytes that are not valid UTF-8 become U+FFFD (the file as it
// was is kept aside whole when a value held such bytes).
std::string AsSaved(const std::string& text) { return lf::Json::parse(lf::JsonDump(lf::Json(text))).get<std::string>(); }

}  // namespace

LANEFALL_FUZZ_TARGET(store) {
    lf::fuzz::QuietLog();
    const std::string_view input = lf::fuzz::Text(data, size);
    const fs::path dir = lf::fuzz::Scratch() / "store";
    fs::remove_all(dir);
    lf::fuzz::WriteFile(dir / lf::PrefStore::kFileName, input);

    lf::PrefMap first;  // what the store opened to
    {
        lf::PrefStore store = lf::PrefStore::Open(dir);
        lf::fuzz::Expect(KeptSomewhere(dir, input), "the stored file's bytes are neither read as they are nor kept aside");
        if (!store.OpenError().empty()) return 0;  // refused whole, nothing moved: the player sees to it
        first = Values(store);
        for (auto& [key, value] : first) {
            if (const auto* text = std::get_if<std::string>(&value)) value = AsSaved(*text);
        }
        std::string error;
        lf::fuzz::Expect(store.Save(&error), "a store that opened does not save: " + error);
    }
    lf::PrefStore again = lf::PrefStore::Open(dir);
    lf::fuzz::Expect(again.OpenError().empty(), "the saved store cannot be opened: " + again.OpenError());
    const lf::PrefMap second = Values(again);
    bool same = first.size() == second.size();
    for (auto a = first.cbegin(), b = second.cbegin(); same && a != first.cend(); ++a, ++b) {
        same = a->first == b->first && Same(a->second, b->second);
    }
    lf::fuzz::Expect(same, "the saved store opens to other values than it saved");
    return 0;
}
