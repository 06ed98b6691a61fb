/*
 * Keeps the best result of each song and difficulty in a JSON section that belongs to the current
 * world, so each run has its own. Record asks BestOf for the stored result and writes only a
 * higher accuracy. BestOf reads without checking types and relies on Mend, handed to the section,
 * to have taken out whatever does not have the expected shape.
 */
#include "game/core/run_results.h"

#include <cmath>
#include <vector>

#include "engine/object/world.h"
#include "game/core/stored_section.h"

namespace {

const char* KindKey(RunResults::Kind kind) {
    switch (kind) {
        case RunResults::Kind::Free: return "free";
        case RunResults::Kind::Story: return "story";
        case RunResults::Kind::User: return "user";
    }
    return "free";
}

// The problem with one stored result, or "" when it reads.
std::string ResultProblem(const lf::Json& result, std::string& where) {
    if (!result.is_object()) return "expected an object {\"accuracy\", \"grade\"}, got " + lf::JsonGot(result);
    auto accuracy = result.find("accuracy");
    if (accuracy == result.end()) return "missing \"accuracy\"";
    // The order matters: the kind is tested before the value is read as a double, and the finite
    // test comes before the range, since a NaN would pass both comparisons.
    if (!accuracy->is_number() || !std::isfinite(accuracy->get<double>()) || accuracy->get<double>() < 0 ||
        accuracy->get<double>() > 1) {
        where += "/accuracy";
        return "expected a number from 0 to 1, got " + lf::JsonGot(*accuracy);
    }
    auto grade = result.find("grade");
    if (grade == result.end()) return "missing \"grade\"";
    if (!grade->is_string() || !lf::EnumFromName<Grade>(grade->get_ref<const std::string&>())) {
        where += "/grade";
        return "expected \"S\", \"A\", \"B\", \"C\" or \"D\", got " + lf::JsonGot(*grade);
    }
    return "";
}

// Each kind an object of songs, each song an object of difficulties, each a result; what does not
// read is taken out. Other keys, at any level, are left as they are.
void Mend(lf::Json& root, std::vector<std::string>& problems) {
    for (RunResults::Kind kind : {RunResults::Kind::Free, RunResults::Kind::Story, RunResults::Kind::User}) {
        const char* key = KindKey(kind);
        auto songs = root.find(key);
        if (songs == root.end()) continue;
        const std::string at = "/" + std::string(key);
        if (!songs->is_object()) {
            problems.push_back(at + ": expected an object of songs, got " + lf::JsonGot(*songs));
            // Without this the lookups in BestOf would meet a value that is not an object.
            root.erase(key);
            continue;
        }
        for (auto song = songs->begin(); song != songs->end();) {
            const std::string songAt = at + "/" + lf::JsonPointerStep(song.key());
            if (!song->is_object()) {
                problems.push_back(songAt + ": expected an object of difficulties, got " + lf::JsonGot(*song));
                // erase returns the entry after the removed one, so the loop steps forward only at
                // its end, for a song that stays.
                song = songs->erase(song);
                continue;
            }
            // Only the known difficulty names are looked up, which is how other keys in a song
            // survive.
            for (const auto& entry : lf::EnumTraits<Difficult>::entries) {
                auto result = song->find(std::string(entry.name));
                if (result == song->end()) continue;
                // Starts as the place of the result; ResultProblem lengthens it when one field is
                // at fault, as in "/free/Pulse Runner/HARD/accuracy".
                std::string where = songAt + "/" + std::string(entry.name);
                const std::string problem = ResultProblem(*result, where);
                if (problem.empty()) continue;
                problems.push_back(where + ": " + problem);
                // Erasing here is fine for the loop, which walks the enum's names and not the
                // song's entries.
                song->erase(result);
            }
            ++song;
        }
    }
}

struct ResultsSlot {
    StoredSection section{RunResults::kKey, &Mend};
};

}  // namespace

StoredSection* RunResults::Section() {
    lf::World* world = lf::World::Current();
    return world ? &world->State<ResultsSlot>().section : nullptr;
}

RunResults::Best RunResults::BestOf(Kind kind, const std::string& name, Difficult diff) {
    StoredSection* section = Section();
    if (!section) return {};
    const lf::Json& root = section->Root();
    auto songs = root.find(KindKey(kind));
    if (songs == root.end()) return {};
    auto song = songs->find(name);
    if (song == songs->end()) return {};
    auto result = song->find(std::string(lf::EnumName(diff)));
    if (result == song->end()) return {};
    // The grade name is dereferenced unchecked: ResultProblem accepts only names that EnumFromName
    // knows.
    return {true, (*result)["accuracy"].get<double>(),
            *lf::EnumFromName<Grade>((*result)["grade"].get_ref<const std::string&>())};
}

bool RunResults::Record(Kind kind, const std::string& name, Difficult diff, double accuracy, Grade grade) {
    StoredSection* section = Section();
    if (!section) return false;
    const Best best = BestOf(kind, name, diff);
    // An equal accuracy leaves the stored result alone, while a first result is kept even at 0,
    // because `any` is false then.
    if (best.any && best.accuracy >= accuracy) return false;
    // Indexing creates the levels that are missing, so the first result of a kind or song needs no
    // setup.
    lf::Json& result = section->Root()[KindKey(kind)][name][std::string(lf::EnumName(diff))];
    result = lf::Json::object();
    result["accuracy"] = accuracy;
    result["grade"] = std::string(lf::EnumName(grade));
    // Comes after both fields are set, so the section is never put with half a result.
    section->Put();
    return true;
}
