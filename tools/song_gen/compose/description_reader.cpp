// ReadDescription (see composer.h): the fields of a song description, each checked on its own.
#include <cctype>
#include <cstdint>
#include <string>

#include "engine/io/json_reader.h"
#include "engine/io/read_limits.h"
#include "tools/song_gen/compose/composer.h"
#include "tools/song_gen/compose/style.h"

namespace songgen {

namespace {

// Read checks each key of the file against this list and also prints it in the message for an
// unknown key. A field that Read learns to take must be added here too, or a description that uses
// it is refused before the field is looked at.
const char* const kFields[] = {"id", "name", "bpm", "key", "minor", "length", "style", "seed", "tutorial"};

// A note name ("C", "F#", "Bb") as a pitch class; -1 when it is not one.
int PitchClass(const std::string& name) {
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    if (name.empty() || name.size() > 2) return -1;
    // Only the letter is folded to upper case, so "bb" reads as B flat, while "BB" is refused
    // because the second character must be exactly '#' or 'b'.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int pc = kLetters[letter - 'A'];
    if (name.size() == 2) {
        if (name[1] == '#') pc += 1;
        else if (name[1] == 'b') pc -= 1;
        else return -1;
    }
    // Adding 12 first keeps the remainder from going negative: "Cb" is 0 - 1 + 12 = 11. "B#" goes
    // the other way, 11 + 1 = 12, and wraps to 0.
    return (pc + 12) % 12;
}

// Checks one parsed description. It holds only a reference to the JSON, so the document must
// outlive it. A check that fails stores its message in error_ and returns false, which lets
// callers pass the result straight on; the first failure ends the reading.
class Reader {
public:
    Reader(const lf::Json& json, std::string file) : json_(json), file_(std::move(file)) {}

    bool Fail(const std::string& field, const std::string& what) {
        error_ = file_ + ": /" + field + ": " + what;
        return false;
    }
    // The field is looked up again here so that the message can tell what was found in its place.
    bool Expected(const std::string& field, const std::string& what) {
        const lf::Json* v = Find(field);
        return Fail(field, "expected " + what + ", got " + (v ? lf::JsonGot(*v) : std::string("nothing")));
    }
    const lf::Json* Find(const std::string& field) const {
        auto it = json_.find(field);
        return it == json_.end() ? nullptr : &*it;
    }
    bool Missing(const std::string& field, const std::string& what) {
        error_ = file_ + ": missing \"" + field + "\" (" + what + ")";
        return false;
    }

    bool String(const std::string& field, std::string& out) {
        const lf::Json* v = Find(field);
        if (!v) return Missing(field, "a string");
        if (!v->is_string() || v->get_ref<const std::string&>().empty()) return Expected(field, "a non-empty string");
        out = v->get<std::string>();
        return true;
    }
    bool Number(const std::string& field, double low, double high, double& out) {
        // The bounds are cut to whole numbers for the message, so a fractional limit would be
        // shown without its fraction.
        const std::string what = "a number from " + std::to_string(static_cast<int>(low)) + " to " +
                                 std::to_string(static_cast<int>(high));
        const lf::Json* v = Find(field);
        if (!v) return Missing(field, what);
        // Written as "not inside the range" rather than "below or above", so that a NaN, for which
        // both comparisons are false, is refused as well.
        if (!v->is_number() || !(v->get<double>() >= low && v->get<double>() <= high)) return Expected(field, what);
        out = v->get<double>();
        return true;
    }
    bool Flag(const std::string& field, bool& out) {
        const lf::Json* v = Find(field);
        // An absent flag counts as success and leaves `out` with the value it came with.
        if (!v) return true;  // false unless given
        if (!v->is_boolean()) return Expected(field, "true or false");
        out = v->get<bool>();
        return true;
    }

    // Fills `d` field by field and may leave it partly filled when it returns false. The object
    // check has to come first, since the walk over the keys and the look-ups by name rely on it.
    bool Read(SongDescription& d) {
        if (!json_.is_object()) {
            error_ = file_ + ": expected a JSON object (a song description), got " + lf::JsonGot(json_);
            return false;
        }
        // Without this pass a misspelt optional field, say "minr", would be passed over and the
        // song would quietly keep the default.
        for (auto it = json_.begin(); it != json_.end(); ++it) {
            bool known = false;
            for (const char* f : kFields) known |= it.key() == f;
            if (!known) {
                std::string list;
                for (const char* f : kFields) list += (list.empty() ? "" : ", ") + std::string(f);
                return Fail(it.key(), "not a field of a song description (" + list + ")");
            }
        }
        if (!String("id", d.id)) return false;
        for (char c : d.id) {
            // The casts matter: a byte above 127 can be a negative char, and handing that to
            // islower or isdigit is undefined behaviour.
            if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
                return Expected("id", "lower-case letters, digits and '_' (it names files)");
        }
        if (!String("name", d.name)) return false;
        if (!Number("bpm", kLowestBpm, kHighestBpm, d.bpm)) return false;
        const lf::Json* key = Find("key");
        if (!key) return Missing("key", "a note name such as \"F#\", or a pitch class 0 to 11");
        // A string that is no note name fails this test and then the integer test, and so ends in
        // the shared message below. That includes a number in quotes, such as "7".
        if (key->is_string() && PitchClass(key->get<std::string>()) >= 0) {
            d.key = PitchClass(key->get<std::string>());
        } else if (key->is_number_integer() && key->get<int64_t>() >= 0 && key->get<int64_t>() <= 11) {
            d.key = static_cast<int>(key->get<int64_t>());
        } else {
            return Expected("key", "a note name such as \"F#\" or \"Bb\", or a pitch class 0 to 11");
        }
        if (!Flag("minor", d.minor)) return false;
        if (!Number("length", kShortestSeconds, kLongestSeconds, d.lengthSeconds)) return false;
        if (!String("style", d.style)) return false;
        if (!Style::Find(d.style)) {
            std::string list;
            for (const std::string& s : Style::Names()) list += (list.empty() ? "" : ", ") + s;
            return Expected("style", "one of " + list);
        }
        const lf::Json* seed = Find("seed");
        if (!seed) return Missing("seed", "a whole number 0 or more");
        // An unsigned value passes without being turned into int64_t, so a seed above that type's
        // maximum is not mistaken for a negative one. A number with a fraction part, such as 3.0,
        // is not an integer here and is refused.
        if (!seed->is_number_unsigned() && !(seed->is_number_integer() && seed->get<int64_t>() >= 0))
            return Expected("seed", "a whole number 0 or more");
        d.seed = seed->get<uint64_t>();
        return Flag("tutorial", d.tutorial);
    }

    const std::string& Error() const { return error_; }

private:
    const lf::Json& json_;
    std::string file_;
    std::string error_;
};

}  // namespace

bool ReadDescription(const std::filesystem::path& file, SongDescription& out, std::string& error) {
    lf::Json json;
    if (!lf::JsonReader::ReadFile(file, lf::read_limits::kAssetBytes, json, error)) return false;
    // Reading into a local and copying it only after every check has passed is what leaves `out`
    // unchanged on failure.
    SongDescription d;
    Reader reader(json, file.string());
    if (!reader.Read(d)) {
        error = reader.Error();
        return false;
    }
    out = d;
    return true;
}

}  // namespace songgen
