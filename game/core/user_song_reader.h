// Reads one folder of the player's songs into a UserSong, every file through the game's one
// reading path: song.json as guarded JSON, each offered difficulty's source chart through the
// chart importer, and the tracks through the engine's clip decoder (decoded whole, so that a
// track that does not decode is found here rather than in play). The first thing that keeps the
// song from being played becomes its problem, in one line naming the file:
//   no song.json / song.json: /difficulties/0: expected "EASY", "NORMAL" or "HARD", got "EXPERT"
//   no instrumental (inst.ogg or inst.wav, or NAME_inst.ogg)
//   no HARD chart (hard.src.json, or NAME_hard.src.json)
//   easy.src.json: /song/notes/0/sectionNotes/1: lane must be a whole number from 0 to 7, got 9
//   inst.ogg: not a sound file the game reads (WAV or Ogg): ...
//   easy.src.json runs to 12.50 s, past the end of inst.ogg (8.00 s)
#pragma once
#include <filesystem>
#include <functional>

#include "engine/audio/audio_clip.h"
#include "game/core/user_song.h"

class UserSongReader {
public:
    // The clip that plays a track file; its owner keeps it for the rest of the run.
    using ClipOf = std::function<const lf::AudioClip*(const std::filesystem::path& file)>;

    static UserSong Read(const std::filesystem::path& folder, const ClipOf& clipOf);

private:
    // Read, before the problem is made one line.
    static UserSong ReadFolder(const std::filesystem::path& folder, const ClipOf& clipOf);
};
