// What a song generator composes and the renderers play: the song's parts as timed notes (the
// instrumental, for the synthesiser and its General MIDI sound font), the sung notes of the
// vocal track (one per chart note: a vowel of its lane, on the melody), and the source charts of
// its three difficulties. Times in seconds from the start of the tracks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace songgen {

// One song as the catalogue's description gives it.
struct SongDescription {
    std::string id;     // file names: "pulse_runner"
    std::string name;   // shown: "Pulse Runner"
    double bpm = 120;
    int key = 0;                 // tonic as a MIDI pitch class, 0 = C
    bool minor = false;
    double lengthSeconds = 90;   // about; the song ends on a whole bar after it
    std::string style;           // "pop", "synthwave", "funk", ... (the composer's palette)
    uint64_t seed = 1;
    bool tutorial = false;       // the teaching chart: a few slow notes in one lane, then two, then a hold
};

// A note of an instrumental part.
struct PartNote {
    double start = 0;
    double duration = 0;
    int pitch = 60;     // MIDI
    int velocity = 100;  // 1..127
};

// One instrument of the instrumental: a General MIDI program on a MIDI channel (channel 9 is
// the drum kit, its pitches the GM percussion keys).
struct Part {
    std::string name;  // "drums", "bass", "chords", "lead"
    int channel = 0;
    int program = 0;
    int volume = 100;  // MIDI channel volume 0..127
    int pan = 64;      // 0..127
    std::vector<PartNote> notes;
};

// A sung note: every chart note of the hardest chart, the opponent's and the player's. The easier
// charts take a subset of them, so that every note of every chart is heard when it falls due.
struct SungNote {
    double start = 0;
    double duration = 0;  // at least a short syllable; a hold note's hold length
    double pitch = 60;    // MIDI, fractional allowed
    int lane = 0;         // 0 "iii", 1 "ooo", 2 "aaa", 3 "eee"
    bool player = false;  // the player's voice or the opponent's
};

// A row of a source chart, as the chart importer reads it: [time ms, lane, hold ms].
struct ChartRow {
    double timeMs = 0;
    int lane = 0;
    double holdMs = 0;
};
struct ChartSection {
    int lengthInSteps = 16;
    bool mustHitSection = false;  // the player's section
    std::vector<ChartRow> rows;
};
struct SourceChart {
    double speed = 2.0;
    std::vector<ChartSection> sections;
};

struct Score {
    SongDescription description;
    double lengthSeconds = 0;  // of both tracks, past the last note
    std::vector<Part> parts;
    std::vector<SungNote> sung;
    SourceChart charts[3];  // EASY, NORMAL, HARD
};

}  // namespace songgen
