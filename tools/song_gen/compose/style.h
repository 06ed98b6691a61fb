// A style's palette: its instruments (General MIDI programs, counted from 0 as a MIDI program
// change sends them), its drum grooves, bass and comping figures, its chord progressions for
// each kind of section, how busy its melody is and whether it swings. The composer knows the
// styles listed by Names(); a description names one of them.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace songgen {

// One instrument of the kit over a bar of 16 steps: 'X' an accent, 'x' a hit, 'g' a ghost
// note, '.' nothing.
struct DrumLine {
    int key;              // General MIDI percussion key
    std::string pattern;  // 16 characters
};

// Four chords of a phrase, one a bar, as scale degrees of the key (0 the tonic).
using Progression = std::array<int, 4>;

struct ProgressionSet {
    std::vector<Progression> verse, chorus, bridge;
};

struct Style {
    std::string name;
    // Programs; a pad of -1 is no pad.
    int bassProgram = 33;
    int chordProgram = 0;
    int padProgram = -1;
    int leadProgram = 73;
    bool sevenths = false;     // chords with their sevenths
    bool powerChords = false;  // root, fifth and octave instead of full chords
    bool arpeggio = false;     // the chord part plays one tone of the chord at each hit, upwards
    double swing8 = 0;         // how late the off-beat eighths are, in steps
    double swing16 = 0;        // how late the odd sixteenths are, in steps
    // Drums: the groove of verses and choruses, what a chorus adds to it, and the light
    // pattern of intros and bridges.
    std::vector<DrumLine> groove, chorusExtra, light;
    // Bass over a bar: 'R' the chord's root, 'F' its fifth, 'O' the root an octave up, 'T' its
    // third, 'A' a step leading to the next bar's root; '-' holds the note before, '.' rests.
    std::string bass;
    double bassLength = 0.9;  // how much of its written length a bass note sounds
    // The chord part's hits over a bar: 'x' a hit, '-' holds it, '.' rests.
    std::string comp;
    double compLength = 0.9;
    // How busy the melody is: 0.6 (long notes) to 1.4 (many eighths and sixteenths).
    double density = 1.0;
    // The chance that an answer takes the rhythm of the call it answers.
    double echo = 0.6;
    ProgressionSet major, minor;

    // The style of that name; null when the composer has none.
    static const Style* Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace songgen
