// The player's own songs: a folder each under songs/ in the data folder, in the order of their
// folders' names (hidden folders and plain files there are passed over). Refresh looks again and
// reads a folder only when something in it changed (a file added, removed, resized or touched),
// so that coming back to Free play decodes nothing twice; a song that cannot be played is logged
// once, with its reason, each time it is read. The clips of the tracks stay for the whole run, as
// the audio system keeps what it decoded by clip; a changed file gets a clip of its own.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/core/user_song.h"

class UserSongLibrary {
public:
    static constexpr const char* kFolder = "songs";

    // The library of the current run (run state); null outside a run.
    static UserSongLibrary* Current();

    // Reads the songs folder of the run's data folder again (none without one).
    void Refresh();
    // The same for a songs folder of its own (tests).
    void Refresh(const std::filesystem::path& songsFolder);

    size_t Count() const { return songs_.size(); }
    // Song `k` of the list as last refreshed; null past its end.
    const UserSong* At(size_t k) const { return k < songs_.size() ? songs_[k].get() : nullptr; }

private:
    struct Read {
        std::string signature;  // the folder's files, their sizes and times, when it was read
        std::shared_ptr<const UserSong> song;
    };
    const lf::AudioClip* ClipOf(const std::filesystem::path& file);

    std::vector<std::shared_ptr<const UserSong>> songs_;
    std::map<std::string, Read> read_;  // by folder name
    std::map<std::string, std::unique_ptr<lf::AudioClip>> clips_;  // by file and its state
};
