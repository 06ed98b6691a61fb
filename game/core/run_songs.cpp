/*
 * Maps Free play's single run of song numbers onto the catalogue and the player's library, and
 * picks the catalogue and index a run plays from. Catalogue and Index both decide through
 * SelectedUserSong, so they must be used as a pair under the same context.
 */
#include "game/core/run_songs.h"

#include "game/core/context.h"
#include "game/core/game_manager.h"
#include "game/core/user_song_library.h"

namespace {

int32_t CatalogueCount() {
    const SongsManager* songs = GameManager::Catalogue();
    return songs ? static_cast<int32_t>(songs->songAudio.size()) : 0;
}

}  // namespace

int32_t RunSongs::FreePlayCount() {
    const UserSongLibrary* library = UserSongLibrary::Current();
    return CatalogueCount() + (library ? static_cast<int32_t>(library->Count()) : 0);
}

const UserSong* RunSongs::UserSongAt(int32_t song) {
    // With 12 catalogue songs, song 14 is the player's song 2 and song 5 gives -7, a catalogue
    // song.
    const int32_t k = song - CatalogueCount();
    const UserSongLibrary* library = UserSongLibrary::Current();
    if (song < 0 || k < 0 || !library) return nullptr;
    return library->At(static_cast<size_t>(k));
}

const SongClip* RunSongs::FreePlayClip(int32_t song) {
    if (song < 0) return nullptr;
    // A number below the count proves the catalogue is there, since a null one counts 0.
    if (song < CatalogueCount()) return &GameManager::Catalogue()->songAudio[static_cast<size_t>(song)];
    const UserSong* own = UserSongAt(song);
    return own && !own->songs.songAudio.empty() ? &own->songs.songAudio[0] : nullptr;
}

const UserSong* RunSongs::SelectedUserSong() {
    const Context& context = Context::Current();
    return context.isFreePlay ? UserSongAt(context.selectedSong) : nullptr;
}

const SongsManager* RunSongs::Catalogue() {
    if (const UserSong* own = SelectedUserSong()) return &own->songs;
    return GameManager::Catalogue();
}

int32_t RunSongs::Index() { return SelectedUserSong() ? 0 : Context::Current().selectedSong; }
