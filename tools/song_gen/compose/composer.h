// The song generator's composer: a song's description in, its score out (the parts of the
// instrumental, the duet's sung notes and the three source charts). The same description
// always gives the same score.
//
// A description file (tools/song_gen/songs/NAME.json) is a JSON object:
//   {"id": "kite_street", "name": "Kite Over Kestrel Street", "bpm": 104, "key": "G",
//    "minor": false, "length": 72, "style": "pop", "seed": 11, "tutorial": false}
// id: the files' name, lower-case letters, digits and '_'; name: the title shown; bpm: 60 to
// 200; key: the tonic, a note name ("C", "F#", "Bb") or a pitch class 0 to 11; minor: the
// minor mode (default false); length: about how long, 20 to 600 seconds; style: one of
// Style::Names(); seed: a whole number 0 or more; tutorial: the teaching song (default false).
#pragma once
#include <filesystem>
#include <string>

#include "tools/song_gen/score.h"

namespace songgen {

// How long the tracks go on after the song's last bar, for the final chord to ring out.
inline constexpr double kTailSeconds = 1.5;
// The tempos and lengths the composer writes.
inline constexpr double kLowestBpm = 60, kHighestBpm = 200;
inline constexpr double kShortestSeconds = 20, kLongestSeconds = 600;

// A description that ReadDescription would refuse (a style it does not know, a tempo or length
// out of range) is composed as pop, or at the nearest tempo and length, with a warning in the
// log naming the song.
Score Compose(const SongDescription& description);

// Reads a description file. False with a message naming the file and the field when a field
// is missing, unknown or wrong ("songs/a.json: /bpm: expected a number from 60 to 200, got
// \"fast\""); `out` is left as it was.
bool ReadDescription(const std::filesystem::path& file, SongDescription& out, std::string& error);

}  // namespace songgen
