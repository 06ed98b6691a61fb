/*
 * Loads a JSON object from one key of the run's preference store on first use and writes it back
 * as text. Callers change the object that Root returns, then call Put to hand the text to the
 * store, and SaveStore to write the store to disk.
 */
#include "game/core/stored_section.h"

#include "engine/io/json_reader.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/prefs/pref_store.h"

namespace {

lf::PrefStore* RunStore() {
    lf::World* world = lf::World::Current();
    return world ? world->Get<lf::PrefStore>() : nullptr;
}

}  // namespace

lf::Json& StoredSection::Root() {
    if (!read_) {
        read_ = true;
        if (lf::PrefStore* prefs = RunStore()) Read(*prefs);
    }
    return root_;
}

void StoredSection::Put() {
    lf::PrefStore* prefs = RunStore();
    if (!prefs) return;
    // Reads the stored text first if nothing has yet, so that a Put before any other use does not
    // replace it with an empty object.
    Root();
    prefs->SetString(key_, lf::JsonDump(root_));
}

bool StoredSection::SaveStore(const std::string& what) {
    lf::PrefStore* prefs = RunStore();
    if (!prefs) {
        lf::Log::Error(what + " could not be saved: the game has no preference store");
        return false;
    }
    std::string error;
    if (prefs->Save(&error)) return true;
    lf::Log::Error(what + " could not be saved: " + error);
    return false;
}

std::string StoredSection::KeepAside(lf::PrefStore& prefs) const {
    const std::string base = key_ + ".unreadable";
    std::string kept = base;
    // Takes the first free name, so an earlier copy is not overwritten: with KEY.unreadable and
    // KEY.unreadable.2 taken, this one becomes KEY.unreadable.3.
    for (int n = 2; prefs.HasKey(kept); ++n) kept = base + "." + std::to_string(n);
    const std::string* text = prefs.FindString(key_);
    // Text is copied as it is. For a number, two different defaults giving the same answer is
    // taken to mean that an integer is stored; otherwise it is copied as a float.
    if (text) prefs.SetString(kept, *text);
    else if (prefs.GetInt(key_, 0) == prefs.GetInt(key_, 1)) prefs.SetInt(kept, prefs.GetInt(key_));
    else prefs.SetFloat(kept, prefs.GetFloat(key_));
    return kept;
}

void StoredSection::Read(lf::PrefStore& prefs) {
    if (!prefs.HasKey(key_)) return;
    const std::string where = "\"" + key_ + "\" in " + prefs.FilePath().string();
    const std::string* text = prefs.FindString(key_);
    lf::Json stored;
    std::string error;
    if (!text) error = "it is a number, not JSON text";
    else if (lf::JsonReader::Parse(*text, stored, error) && !stored.is_object()) error = "expected an object, got " + lf::JsonGot(stored);
    if (!error.empty()) {
        const std::string kept = KeepAside(prefs);
        prefs.DeleteKey(key_);
        lf::Log::Warning(where + " cannot be read: " + error + "; it is kept under \"" + kept + "\" and starts empty");
        return;
    }
    std::vector<std::string> problems;
    if (mend_) mend_(stored, problems);
    root_ = std::move(stored);
    if (problems.empty()) return;
    // The store still holds the original text here, although the parsed object is already mended,
    // so the copy must be made before SetString replaces it.
    const std::string kept = KeepAside(prefs);
    for (const std::string& problem : problems)
        lf::Log::Warning(where + ": " + problem + "; it takes its default (the text as stored is kept under \"" + kept + "\")");
    prefs.SetString(key_, lf::JsonDump(root_));
}
