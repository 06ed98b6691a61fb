// One song of the player's own, from its folder under songs/ in the data folder: what its
// song.json says (name, artist, the difficulties it offers), and a catalogue of its own holding
// it as song 0 with its tracks and a chart for each difficulty it offers; or, when it cannot be
// played, the reason in one line and an empty catalogue.
#pragma once
#include <string>
#include <vector>

#include "game/core/difficult.h"
#include "game/core/songs_manager.h"

struct UserSong {
    std::string folder;  // the folder's name: the song's key in the store
    std::string name;    // the folder's name until song.json is read
    std::string artist;
    std::vector<Difficult> offered;  // EASY, NORMAL, HARD order
    std::string problem;             // "" when the song can be played
    SongsManager songs;              // songAudio[0] and its charts, when it can be played

    bool Playable() const { return problem.empty(); }
    bool Offers(Difficult diff) const {
        for (Difficult d : offered)
            if (d == diff) return true;
        return false;
    }
};
