// What the game expects of its song catalogue, checked once at start-up: a catalogue that
// breaks an expectation is refused with a message naming the song or chapter.
//   1 every song of songAudio and of every chapter has a chart at EASY, NORMAL and HARD
//   2 every chart's song is in songAudio
//   3 no more chapters than songs
//   4 a chapter's avatar list covers its songs; chapters after 0 have at least two entries,
//     and three when an entry after the first differs from the first
//   5 no negative lane
//   6 notes listed in time order within a section, and sections following one another
// and, so that a new player record can unlock song 0, at least one song.
#pragma once
#include <string>
#include <vector>

class SongsManager;

class CatalogueCheck {
public:
    // Every problem found, one message each; empty when the catalogue is sound.
    static std::vector<std::string> Problems(const SongsManager& catalogue);
};
