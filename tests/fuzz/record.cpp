// The player record (the store's "GameData" text), read field by field as the game loads it. A
// record it reads writes back as text that reads again without a problem, to the same record.
#include "engine/io/json_reader.h"
#include "game/core/game_data.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

constexpr int kSongs = 10;  // the shipped catalogue's

bool ReadRecord(std::string_view text, GameData& out, std::vector<std::string>& problems) {
    lf::Json stored;
    std::string error;
    out = GameData::NewRecord(kSongs);
    return lf::JsonReader::Parse(text, stored, error) && lf::FromJsonFieldByField(stored, out, problems, error);
}

}  // namespace

LANEFALL_FUZZ_TARGET(record) {
    GameData record;
    std::vector<std::string> problems;
    if (!ReadRecord(lf::fuzz::Text(data, size), record, problems)) return 0;
    // The game's own changes to it stay in range.
    record.AddGold(1);
    record.AddGold(-2);
    lf::fuzz::Expect(record.Gold >= 0, "gold below 0 after a change: " + std::to_string(record.Gold));
    for (int song = -1; song <= kSongs; ++song) (void)record.IsUnlocked(song);

    const std::string written = lf::ToJsonText(record);
    GameData again;
    std::vector<std::string> againProblems;
    lf::fuzz::Expect(ReadRecord(written, again, againProblems), "the record as written cannot be read: " + written);
    lf::fuzz::Expect(againProblems.empty(), "the record as written has problems: " +
                                                (againProblems.empty() ? "" : againProblems.front()));
    lf::fuzz::Expect(lf::ToJsonText(again) == written, "the record as written reads back as another: " + written);
    return 0;
}
