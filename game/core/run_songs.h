// Which songs a run plays. Free play's song i is the catalogue's song i, and the player's own
// songs follow the catalogue's: Free play song (catalogue size + k) is the player's song k.
// Each of those has a catalogue of its own (its tracks and its charts), so that nothing of the
// game's catalogue, its places or its names, is shared with them; Story plays the catalogue's
// chapters only.
#pragma once
#include <cstdint>

#include "game/core/songs_manager.h"
#include "game/core/user_song.h"

class RunSongs {
public:
    // Free play's songs: the catalogue's and then the player's own.
    static int32_t FreePlayCount();
    // The player's song at Free play's song `song`; null for a catalogue song (or none).
    static const UserSong* UserSongAt(int32_t song);
    // The shop and audio data of Free play's song `song`, from its catalogue; null when none.
    static const SongClip* FreePlayClip(int32_t song);

    // The player's song the play context names (Free play only); null otherwise.
    static const UserSong* SelectedUserSong();
    // The catalogue the play context's run plays from, and the song's or chapter's place in it.
    static const SongsManager* Catalogue();
    static int32_t Index();
};
