// What the game keeps beside the player record: the input as the text of both the "Results"
// section (the best accuracy and grade of every song and chapter) and the "UserSongs" section
// (the best scores of the player's own songs), read as a run reads them. Every best read is in
// range; a text read with a warning is kept aside exactly; a better result is recorded over what
// was read; the sections save, and what was saved reads again, without a warning, to the same
// bests.
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <tuple>

#include "engine/io/json_reader.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/prefs/pref_store.h"
#include "engine/task/invoke_scheduler.h"
#include "engine/task/task_scheduler.h"
#include "engine/time/game_clock.h"
#include "game/core/run_results.h"
#include "game/core/stored_section.h"
#include "game/core/user_song_scores.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRecord = R"({"Gold":300,"ListUnlockSong":[true,false]})";

// A run of its own over the store of `dir`: the sections are read afresh in each.
struct Run {
    lf::PrefStore prefs;
    lf::GameClock clock;
    lf::TaskScheduler tasks{clock};
    lf::InvokeScheduler invokes{clock};
    lf::World world{clock, tasks, invokes};
    explicit Run(const fs::path& dir) : prefs(lf::PrefStore::Open(dir)) { world.Provide<lf::PrefStore>(&prefs); }
};

std::string FirstComplaint() {
    for (const lf::LogLine& line : lf::Log::Lines())
        if (line.level != lf::LogLevel::Info) return line.text;
    return "";
}

// The section's text in the store now, parsed (an empty object when there is none).
lf::Json Stored(const lf::PrefStore& prefs, const char* key) {
    lf::Json json = lf::Json::object();
    std::string error;
    if (const std::string* text = prefs.FindString(key)) lf::fuzz::Expect(lf::JsonReader::Parse(*text, json, error), std::string("the \"") + key + "\" text as the store holds it after reading does not parse: " + error);
    return json;
}

using Bests = std::vector<std::tuple<std::string, std::string, std::string, double, int>>;  // kind, song, diff, best

const std::pair<const char*, RunResults::Kind> kKinds[] = {
    {"free", RunResults::Kind::Free}, {"story", RunResults::Kind::Story}, {"user", RunResults::Kind::User}};

// Every best the sections give for the songs their stored text names, each checked.
Bests ReadBests(const lf::PrefStore& prefs) {
    Bests bests;
    const lf::Json results = Stored(prefs, RunResults::kKey);
    for (const auto& [kindKey, kind] : kKinds) {
        auto songs = results.find(kindKey);
        if (songs == results.end() || !songs->is_object()) continue;
        for (auto song = songs->begin(); song != songs->end(); ++song) {
            for (const auto& entry : lf::EnumTraits<Difficult>::entries) {
                const RunResults::Best best = RunResults::BestOf(kind, song.key(), entry.value);
                lf::fuzz::Expect(best.any == (song->is_object() && song->contains(std::string(entry.name))),
                                 "a stored result read as " + std::string(best.any ? "one" : "none") + ": " + song.key());
                if (!best.any) continue;
                lf::fuzz::Expect(std::isfinite(best.accuracy) && best.accuracy >= 0 && best.accuracy <= 1,
                                 "an accuracy outside 0 to 1: " + std::to_string(best.accuracy));
                bests.emplace_back(kindKey, song.key(), std::string(entry.name), best.accuracy, static_cast<int>(best.grade));
            }
        }
    }
    const lf::Json scores = Stored(prefs, UserSongScores::kKey);
    for (auto song = scores.begin(); scores.is_object() && song != scores.end(); ++song) {
        for (const auto& entry : lf::EnumTraits<Difficult>::entries) {
            const int32_t best = UserSongScores::Best(song.key(), entry.value);
            lf::fuzz::Expect(best >= 0, "a negative best score: " + std::to_string(best));
            bests.emplace_back("UserSongs", song.key(), std::string(entry.name), best, 0);
        }
    }
    return bests;
}

// The first song the section names under "free", or a name of the target's own.
std::string SomeSong(const lf::Json& root, const char* kind) {
    auto songs = kind ? root.find(kind) : root.end();
    const lf::Json& in = kind ? (songs != root.end() ? *songs : lf::Json::object()) : root;
    return in.is_object() && !in.empty() ? in.begin().key() : "Fuzz Song";
}

}  // namespace

LANEFALL_FUZZ_TARGET(results) {
    lf::fuzz::QuietLog();
    const std::string input(lf::fuzz::Text(data, size));
    const fs::path dir = lf::fuzz::Scratch() / "results";
    fs::remove_all(dir);
    {
        lf::PrefStore prefs = lf::PrefStore::Open(dir);
        prefs.SetString("GameData", kRecord);
        prefs.SetString(RunResults::kKey, input);
        prefs.SetString(UserSongScores::kKey, input);
        std::string error;
        lf::fuzz::Expect(prefs.Save(&error), "the store with the sections' text does not save: " + error);
    }

    Bests first;
    {
        Run run(dir);
        for (const char* key : {RunResults::kKey, UserSongScores::kKey}) {
            // What the game reads: the store writes text that is not UTF-8 with U+FFFD for the bad bytes.
            const std::string held = run.prefs.GetString(key);
            lf::Log::Clear();
            // Reading a section is what mends it.
            if (std::string_view(key) == RunResults::kKey) (void)RunResults::BestOf(RunResults::Kind::Free, "", Difficult::EASY);
            else (void)UserSongScores::Best("", Difficult::EASY);
            const std::string complaint = FirstComplaint();
            const std::string aside = std::string(key) + ".unreadable";
            if (complaint.empty()) {
                lf::fuzz::Expect(run.prefs.GetString(key) == held && !run.prefs.HasKey(aside),
                                 std::string("\"") + key + "\" read without a warning, yet its stored text changed");
            } else {
                lf::fuzz::Expect(run.prefs.GetString(aside) == held,
                                 "the text behind a warning is not kept whole under \"" + aside + "\": " + complaint);
            }
        }
        lf::fuzz::Expect(run.prefs.GetString("GameData") == kRecord, "the player record changed while the sections were read");

        // A better result goes over what was read, a worse one does not.
        const std::string song = SomeSong(Stored(run.prefs, RunResults::kKey), "free");
        const RunResults::Best before = RunResults::BestOf(RunResults::Kind::Free, song, Difficult::HARD);
        const bool better = !before.any || before.accuracy < 0.75;
        lf::fuzz::Expect(RunResults::Record(RunResults::Kind::Free, song, Difficult::HARD, 0.75, Grade::B) == better,
                         "a result of 0.75 was " + std::string(better ? "not " : "") + "recorded over " + std::to_string(before.accuracy));
        lf::fuzz::Expect(RunResults::BestOf(RunResults::Kind::Free, song, Difficult::HARD).accuracy == (better ? 0.75 : before.accuracy),
                         "the best after a result is not the better of the two");
        const std::string folder = SomeSong(Stored(run.prefs, UserSongScores::kKey), nullptr);
        const int32_t scoreBefore = UserSongScores::Best(folder, Difficult::NORMAL);
        lf::fuzz::Expect(UserSongScores::Record(folder, Difficult::NORMAL, 12500) == (scoreBefore < 12500),
                         "a score of 12500 over " + std::to_string(scoreBefore) + " recorded wrongly");
        lf::fuzz::Expect(UserSongScores::Best(folder, Difficult::NORMAL) == std::max(scoreBefore, 12500),
                         "the best score after a score is not the better of the two");

        first = ReadBests(run.prefs);
        lf::fuzz::Expect(StoredSection::SaveStore("the fuzzed sections"), "the sections do not save: " + FirstComplaint());
    }
    Run again(dir);
    lf::Log::Clear();
    const Bests second = ReadBests(again.prefs);
    lf::fuzz::Expect(FirstComplaint().empty(), "the saved sections read with a complaint: " + FirstComplaint());
    lf::fuzz::Expect(second == first, "the saved sections read back to other bests");
    return 0;
}
