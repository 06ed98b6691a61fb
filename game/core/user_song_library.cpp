/*
 * Scans the songs folder and keeps one result per subfolder, reused while that folder's signature
 * stays the same. Refresh calls the song reader for new or changed folders and rebuilds the list
 * in folder order, while ClipOf supplies the reader with clips owned here. The songs hold bare
 * pointers to those clips, so entries are added to clips_ and not removed.
 */
#include "game/core/user_song_library.h"

#include <algorithm>
#include <system_error>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/prefs/pref_store.h"
#include "game/core/user_song_reader.h"

namespace {

namespace fs = std::filesystem;

struct LibrarySlot {
    UserSongLibrary library;
};

// What a file is now: its size and when it was last written ("" when it cannot be looked at).
std::string StateOf(const fs::path& file) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) return "";
    const fs::file_time_type time = fs::last_write_time(file, ec);
    if (ec) return "";
    return std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
}

// The folder's files with their states, in name order: what tells a folder that changed.
std::string Signature(const fs::path& folder) {
    std::vector<std::string> lines;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        lines.push_back(it->path().filename().string() + "\t" + StateOf(it->path()));
    // A directory is listed in no particular order; without the sort an unchanged folder could
    // give a different signature and be read again.
    std::sort(lines.begin(), lines.end());
    std::string signature;
    for (const std::string& line : lines) signature += line + "\n";
    return signature;
}

}  // namespace

UserSongLibrary* UserSongLibrary::Current() {
    lf::World* world = lf::World::Current();
    return world ? &world->State<LibrarySlot>().library : nullptr;
}

void UserSongLibrary::Refresh() {
    lf::World* world = lf::World::Current();
    const lf::PrefStore* prefs = world ? world->Get<lf::PrefStore>() : nullptr;
    if (!prefs || prefs->FilePath().empty()) {
        songs_.clear();
        return;
    }
    Refresh(prefs->FilePath().parent_path() / kFolder);
}

void UserSongLibrary::Refresh(const fs::path& songsFolder) {
    std::vector<fs::path> folders;
    std::error_code ec;
    if (fs::is_directory(songsFolder, ec)) {
        for (fs::directory_iterator it(songsFolder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // A separate error code, so that an entry that cannot be examined is skipped without
            // ending the loop, which stops on ec.
            std::error_code kind;
            if (name.empty() || name[0] == '.' || !it->is_directory(kind)) continue;
            folders.push_back(it->path());
        }
        if (ec) lf::Log::Warning("The songs folder " + songsFolder.string() + " could not be read to its end: " + ec.message());
    }
    std::sort(folders.begin(), folders.end());

    // Filled with only the folders seen this time and swapped in at the end, so the results of
    // removed folders drop out of the cache.
    std::map<std::string, Read> read;
    songs_.clear();
    for (const fs::path& folder : folders) {
        const std::string name = folder.filename().string();
        std::string signature = Signature(folder);
        auto known = read_.find(name);
        if (known == read_.end() || known->second.signature != signature) {
            auto song = std::make_shared<const UserSong>(
                UserSongReader::Read(folder, [this](const fs::path& file) { return ClipOf(file); }));
            if (!song->Playable())
                lf::Log::Warning("The song in " + (fs::path(kFolder) / name).string() + " cannot be played: " + song->problem);
            // An unplayable song is cached like any other, so it is not tried again until its
            // folder changes.
            known = read_.insert_or_assign(name, Read{std::move(signature), std::move(song)}).first;
        }
        read.emplace(name, known->second);
        songs_.push_back(known->second.song);
    }
    // The old results go here: a pointer got earlier from At stays good only if its folder is
    // still present and unchanged.
    read_ = std::move(read);
}

const lf::AudioClip* UserSongLibrary::ClipOf(const fs::path& file) {
    // The state is part of the key, so a rewritten file misses the map and gets a new clip, while
    // the old clip stays valid for songs and players that still point to it.
    const std::string key = file.string() + "\t" + StateOf(file);
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second.get();
    auto clip = std::make_unique<lf::AudioClip>();
    clip->path = file.string();
    clip->name = file.parent_path().filename().string() + "/" + file.stem().string();
    clip->file = file;
    return clips_.emplace(key, std::move(clip)).first->second.get();
}
