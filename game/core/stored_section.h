// A JSON object kept under a key of its own in the preference store, beside the player record
// and never inside it: what one part of the game keeps for itself (the results of runs, the best
// scores of the player's own songs). It is read from the run's store on first use. Text that is
// not a JSON object is kept aside under "KEY.unreadable" (then ".2", ...) and the section starts
// empty; a value inside it that cannot be read is left out, with one warning naming its place,
// and so reads as its default, while the stored text is kept aside the same way and the rest is
// kept: nothing the player had is lost.
#pragma once
#include <string>
#include <vector>

#include "engine/json/json_codec.h"

namespace lf {
class PrefStore;
}

class StoredSection {
public:
    // Takes out of `root` (an object) each value that cannot be read, adding its place as a JSON
    // pointer and why: "/free/Alpha/EASY/accuracy: expected a number from 0 to 1, got \"x\"".
    using Mend = void (*)(lf::Json& root, std::vector<std::string>& problems);

    StoredSection(std::string key, Mend mend) : key_(std::move(key)), mend_(mend) {}

    // The section's object, read from the run's store the first time.
    lf::Json& Root();
    // Puts the section back into the run's store, to be written by the store's next save.
    void Put();
    const std::string& Key() const { return key_; }

    // Saves the run's store to disk, logging an error naming `what` when it cannot be saved.
    static bool SaveStore(const std::string& what);

private:
    void Read(lf::PrefStore& prefs);
    std::string KeepAside(lf::PrefStore& prefs) const;

    std::string key_;
    Mend mend_;
    lf::Json root_ = lf::Json::object();
    bool read_ = false;
};
