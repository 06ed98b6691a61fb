// The song catalogue and the chart model: every chart (one song at one difficulty), every
// song's audio and shop data (the index in songAudio is the game's song index; 0 is the
// tutorial), and the Story chapters. Read-only for the whole run.
// Units: timeStart in seconds, length in milliseconds, lanes 0 to 3 (4 and above: a lane
// drawn at random each time the note is released). Every field the game plays from must be
// in the file (a note without its time would silently play at 0); the fields kept only with
// the chart (lengthInSteps, sectionNotes, needsVoices) may be left out.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/data/assets.h"
#include "engine/json/json_record.h"
#include "game/core/difficult.h"

struct SectionNotes {
    float timeStart = 0;
    int32_t pos = 0;
    float length = 0;

    static void Fields(lf::FieldsOf<SectionNotes>& f) {
        f("timeStart", &SectionNotes::timeStart, lf::kRequired);
        f("pos", &SectionNotes::pos, lf::kRequired);
        f("length", &SectionNotes::length, lf::kRequired);
    }
};

struct Notes {
    int32_t lengthInSteps = 16;
    bool mustHitSection = false;
    std::vector<std::vector<float>> sectionNotes;  // raw rows, kept with the chart
    std::vector<SectionNotes> sectionData;          // in release order

    static void Fields(lf::FieldsOf<Notes>& f) {
        f("lengthInSteps", &Notes::lengthInSteps);
        f("mustHitSection", &Notes::mustHitSection, lf::kRequired);
        f("sectionNotes", &Notes::sectionNotes);
        f("sectionData", &Notes::sectionData, lf::kRequired);
    }
};

struct Song {
    std::string song;
    std::vector<Notes> notes;
    float bpm = 100;
    bool needsVoices = true;
    float speed = 1;
    Difficult diff = Difficult::EASY;

    static void Fields(lf::FieldsOf<Song>& f) {
        f("song", &Song::song, lf::kRequired);
        f("notes", &Song::notes, lf::kRequired);
        f("bpm", &Song::bpm, lf::kRequired);
        f("needsVoices", &Song::needsVoices);
        f("speed", &Song::speed, lf::kRequired);
        f("diff", &Song::diff, lf::kRequired);
    }
};

// One chart wrapped whole; nothing in the game uses it.
struct SongData {
    Song song;
    static void Fields(lf::FieldsOf<SongData>& f) { f("song", &SongData::song); }
};

struct SongClip {
    std::string song;
    int32_t avatar = 0;
    int32_t cost = 0;
    const lf::AudioClip* clipSong = nullptr;
    const lf::AudioClip* clipVoice = nullptr;
};

struct StoryData {
    std::string name;
    std::vector<int32_t> avatar;
    std::vector<std::string> lsSong;

    static void Fields(lf::FieldsOf<StoryData>& f) {
        f("name", &StoryData::name, lf::kRequired);
        f("avatar", &StoryData::avatar, lf::kRequired);
        f("lsSong", &StoryData::lsSong, lf::kRequired);
    }
};

class SongsManager {
public:
    std::vector<Song> songData;
    std::vector<SongClip> songAudio;
    std::vector<StoryData> storyData;

    // The first chart of that name (exact, case-sensitive) and difficulty; null when none.
    const Song* GetSongData(std::string_view name, Difficult diff) const;
    // The first song of that name; null when none.
    const SongClip* GetSongClip(std::string_view name) const;

    // The catalogue file: {"charts": [chart files], "songAudio": [{"song", "avatar", "cost",
    // "clipSong", "clipVoice"}], "storyData": [{"name", "avatar", "lsSong"}]}. A problem is
    // named by its file and its place as a JSON pointer: "charts/a.json: /notes/3/sectionData/0:
    // missing \"timeStart\"", "/songAudio/2/cost: expected ...".
    static bool LoadAsset(const lf::Json& data, SongsManager& out, lf::AssetLoad& load, std::string& error);
};
