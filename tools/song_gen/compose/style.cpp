/*
 * Holds the composer's styles as a table built in code and looked up by name. MakeStyles fills in
 * one Style after another, and a field it leaves unset keeps the struct's default, such as no pad
 * or no swing. Styles() builds the table on first use and keeps it for the rest of the run; Find
 * returns pointers into it and Names lists it. Rhythms are strings of 16 characters, one per step
 * of the bar, so an added or dropped character shifts what comes after it.
 */
#include "tools/song_gen/compose/style.h"

namespace songgen {

namespace {

// General MIDI percussion keys.
constexpr int kKick = 36, kRim = 37, kSnare = 38, kClap = 39, kSnare2 = 40, kHat = 42, kOpenHat = 46,
              kRide = 51, kTambourine = 54, kShaker = 70;

std::vector<Style> MakeStyles() {
    std::vector<Style> styles;

    Style pop;
    pop.name = "pop";
    pop.bassProgram = 33;   // electric bass (finger)
    pop.chordProgram = 0;   // acoustic grand piano
    pop.padProgram = 48;    // string ensemble
    pop.leadProgram = 73;   // flute
    // A character's index is its step, from 0: the snare's accents at 4 and 12 are beats two and
    // four, and the kick's soft hit at 10 is the off-beat eighth after beat three.
    pop.groove = {{kKick, "X.......X.x....."}, {kSnare, "....X.......X..."}, {kHat, "x.x.x.x.x.x.x.x."}};
    pop.chorusExtra = {{kTambourine, "..x...x...x...x."}};
    // Lighter in two ways: the rim takes over the snare's steps, and the hat falls from eight hits
    // to four.
    pop.light = {{kKick, "X.......X......."}, {kRim, "....x.......x..."}, {kHat, "x...x...x...x..."}};
    // The first root is held for six steps. The A at step 14, the bar's last eighth, leads into
    // the next bar's chord.
    pop.bass = "R-----R-R---R-A-";
    pop.comp = "x-----x---x-----";
    pop.density = 1.0;
    pop.echo = 0.6;
    // The groups follow the member order of ProgressionSet: verse, chorus, bridge. In C major, {0,
    // 4, 5, 3} has its roots on C, G, A and F, one a bar.
    pop.major = {{{0, 4, 5, 3}, {0, 5, 3, 4}, {5, 3, 0, 4}}, {{3, 0, 4, 5}, {0, 4, 5, 3}, {3, 4, 0, 5}}, {{1, 3, 5, 4}, {5, 3, 1, 4}}};
    // Degrees count along the minor scale here: in A minor, {0, 5, 2, 6} has its roots on A, F, C
    // and G. A repeated degree, as in {5, 6, 0, 0}, keeps one chord for two bars.
    pop.minor = {{{0, 5, 2, 6}, {0, 3, 5, 6}}, {{5, 6, 0, 0}, {5, 2, 6, 0}, {3, 5, 6, 0}}, {{3, 6, 2, 5}, {5, 6, 3, 4}}};
    styles.push_back(pop);

    Style synth;
    synth.name = "synthwave";
    synth.bassProgram = 38;   // synth bass 1
    synth.chordProgram = 90;  // polysynth pad
    synth.padProgram = 89;    // warm pad
    synth.leadProgram = 81;   // sawtooth lead
    synth.groove = {{kKick, "X...X...X...X..."}, {kSnare, "....X.......X..."}, {kHat, "x.x.x.x.x.x.x.x."}};
    synth.chorusExtra = {{kOpenHat, "..x...x...x...x."}, {kClap, "....x.......x..."}};
    synth.light = {{kKick, "X.......X......."}, {kHat, "x.x.x.x.x.x.x.x."}};
    synth.bass = "R-R-R-R-R-R-O-R-";
    // A root written "R-" lasts two steps, so at 0.7 it sounds for 1.4 and leaves a gap before the
    // next.
    synth.bassLength = 0.7;
    synth.comp = "x-------x-------";
    synth.density = 1.0;
    synth.echo = 0.5;
    synth.major = {{{0, 5, 3, 4}, {5, 3, 0, 4}}, {{3, 4, 5, 5}, {0, 2, 3, 4}}, {{5, 4, 3, 4}}};
    synth.minor = {{{0, 5, 2, 6}, {0, 6, 5, 6}}, {{5, 6, 0, 0}, {3, 5, 6, 0}}, {{5, 6, 3, 4}, {3, 2, 6, 6}}};
    styles.push_back(synth);

    Style funk;
    funk.name = "funk";
    funk.bassProgram = 36;   // slap bass 1
    funk.chordProgram = 28;  // electric guitar (muted)
    funk.leadProgram = 61;   // brass section
    funk.sevenths = true;
    // Delays the odd steps by 0.15 of a step, which the hat's unbroken sixteenths bring out.
    funk.swing16 = 0.15;
    // The snare's ghost notes at 7, 9 and 15 fill in around its accents at 4 and 12.
    funk.groove = {{kKick, "X..x..x...x..x.."}, {kSnare, "....X..g.g..X..g"}, {kHat, "xxxxxxxxxxxxxxxx"}};
    funk.chorusExtra = {{kOpenHat, "..............x."}, {kClap, "....x.......x..."}};
    funk.light = {{kKick, "X.........x....."}, {kHat, "x.x.x.x.x.x.x.x."}};
    funk.bass = "R-.O..R-..F.O-A.";
    funk.bassLength = 0.6;
    // Hits followed by a rest or another hit are one step long, so a compLength of 0.5 cuts them
    // to half a step.
    funk.comp = "..x..x.x..x..x.x";
    funk.compLength = 0.5;
    funk.density = 1.3;
    funk.echo = 0.7;
    funk.major = {{{1, 4, 1, 4}, {0, 3, 0, 3}}, {{3, 4, 2, 5}, {1, 4, 0, 0}}, {{3, 3, 4, 4}}};
    funk.minor = {{{0, 3, 0, 3}, {0, 6, 0, 6}}, {{5, 6, 0, 0}, {3, 4, 0, 0}}, {{5, 5, 6, 6}}};
    styles.push_back(funk);

    Style rock;
    rock.name = "rock";
    rock.bassProgram = 34;   // electric bass (pick)
    rock.chordProgram = 29;  // overdriven guitar
    rock.leadProgram = 30;   // distortion guitar
    // Without the third, the same chord shape serves major and minor degrees alike.
    rock.powerChords = true;
    rock.groove = {{kKick, "X.....x.X.x....."}, {kSnare, "....X.......X..."}, {kHat, "x.x.x.x.x.x.x.x."}};
    rock.chorusExtra = {{kRide, "x...x...x...x..."}};
    rock.light = {{kKick, "X.......X......."}, {kHat, "x.x.x.x.x.x.x.x."}};
    rock.bass = "R-R-R-R-R-R-R-R-";
    rock.bassLength = 0.8;
    rock.comp = "x-x-x-x-x-x-x-x-";
    rock.compLength = 0.8;
    rock.density = 1.1;
    rock.echo = 0.5;
    rock.major = {{{0, 3, 0, 4}, {0, 4, 3, 3}}, {{3, 0, 4, 4}, {0, 4, 5, 3}}, {{5, 3, 4, 4}}};
    rock.minor = {{{0, 6, 5, 6}, {0, 5, 6, 0}}, {{5, 6, 0, 0}, {0, 6, 5, 4}}, {{3, 3, 5, 6}}};
    styles.push_back(rock);

    Style disco;
    disco.name = "disco";
    disco.bassProgram = 33;   // electric bass (finger)
    disco.chordProgram = 27;  // electric guitar (clean)
    disco.padProgram = 48;    // string ensemble
    disco.leadProgram = 56;   // trumpet
    // The closed hat takes the beats and the open hat the eighths between them, so the two never
    // share a step.
    disco.groove = {{kKick, "X...X...X...X..."}, {kSnare, "....X.......X..."}, {kHat, "x...x...x...x..."},
                    {kOpenHat, "..x...x...x...x."}};
    disco.chorusExtra = {{kClap, "....x.......x..."}, {kTambourine, "xxxxxxxxxxxxxxxx"}};
    disco.light = {{kKick, "X...X...X...X..."}, {kOpenHat, "..x...x...x...x."}};
    disco.bass = "R-O-R-O-R-O-R-O-";
    disco.bassLength = 0.7;
    disco.comp = "..x...x...x...x.";
    disco.compLength = 0.5;
    disco.density = 1.2;
    disco.echo = 0.6;
    disco.major = {{{0, 5, 1, 4}, {1, 4, 0, 5}}, {{3, 4, 2, 5}, {1, 4, 0, 0}}, {{3, 4, 3, 4}}};
    disco.minor = {{{0, 6, 5, 4}, {0, 3, 4, 0}}, {{3, 6, 2, 5}, {5, 6, 0, 0}}, {{3, 4, 5, 6}}};
    styles.push_back(disco);

    Style lofi;
    lofi.name = "lofi";
    lofi.bassProgram = 32;   // acoustic bass
    lofi.chordProgram = 4;   // electric piano 1
    lofi.padProgram = 89;    // warm pad
    lofi.leadProgram = 11;   // vibraphone
    lofi.sevenths = true;
    // Puts the off-beat eighth at 2.5 steps into the beat instead of 2, halfway to the next
    // sixteenth; the hat's hits at 2, 6, 10 and 14 are the ones that move.
    lofi.swing8 = 0.5;
    lofi.groove = {{kKick, "X......x..x....."}, {kSnare, "....X.......X..."}, {kHat, "x.x.x.x.x.x.x.x."}};
    lofi.chorusExtra = {{kShaker, "x.x.x.x.x.x.x.x."}};
    lofi.light = {{kKick, "X.........x....."}, {kRim, "....x.......x..."}, {kHat, "x...x...x...x..."}};
    lofi.bass = "R------R--F---A-";
    lofi.comp = "x------x---x----";
    lofi.density = 0.7;
    lofi.echo = 0.5;
    lofi.major = {{{1, 4, 0, 5}, {3, 2, 1, 0}}, {{3, 4, 2, 5}, {0, 5, 1, 4}}, {{5, 1, 4, 0}, {3, 3, 2, 2}}};
    lofi.minor = {{{0, 3, 6, 2}, {0, 5, 3, 4}}, {{5, 6, 2, 0}, {3, 4, 0, 0}}, {{5, 3, 6, 6}}};
    styles.push_back(lofi);

    Style bossa;
    bossa.name = "bossa";
    bossa.bassProgram = 32;   // acoustic bass
    bossa.chordProgram = 24;  // nylon guitar
    bossa.leadProgram = 65;   // alto sax
    bossa.sevenths = true;
    // The rim's steps 0, 3, 6, 10 and 13 return in the light pattern and in comp, so guitar and
    // rim strike together; change them as a set.
    bossa.groove = {{kKick, "X..x....X..x...."}, {kRim, "x..x..x...x..x.."}, {kHat, "x.x.x.x.x.x.x.x."}};
    bossa.chorusExtra = {{kShaker, "xxxxxxxxxxxxxxxx"}};
    bossa.light = {{kKick, "X.......X......."}, {kRim, "x..x..x...x..x.."}};
    bossa.bass = "R-----F-R-----F-";
    bossa.comp = "x..x..x...x..x..";
    bossa.compLength = 0.8;
    bossa.density = 0.8;
    bossa.echo = 0.5;
    bossa.major = {{{0, 1, 4, 0}, {0, 5, 1, 4}}, {{3, 4, 2, 5}, {1, 4, 0, 0}}, {{1, 4, 0, 5}}};
    bossa.minor = {{{0, 3, 4, 0}, {0, 5, 3, 4}}, {{5, 3, 4, 0}, {3, 6, 2, 5}}, {{3, 6, 2, 5}}};
    styles.push_back(bossa);

    Style chip;
    chip.name = "chiptune";
    chip.bassProgram = 38;   // synth bass 1
    chip.chordProgram = 80;  // square lead, as an arpeggio
    chip.leadProgram = 80;   // square lead
    // Makes the sixteen hits of comp single chord tones instead of sixteen full chords.
    chip.arpeggio = true;
    chip.groove = {{kKick, "X.......X.X....."}, {kSnare2, "....X.......X..."}, {kHat, "x.x.x.x.x.x.x.x."}};
    // Fills the odd steps that the groove's hat leaves open, so a chorus has the hat on all
    // sixteen.
    chip.chorusExtra = {{kHat, ".x.x.x.x.x.x.x.x"}};
    chip.light = {{kKick, "X.......X......."}, {kHat, "x...x...x...x..."}};
    // The octave jumps at steps 4 and 12 land with the snare.
    chip.bass = "R-R-O-R-R-R-O-R-";
    chip.bassLength = 0.6;
    chip.comp = "xxxxxxxxxxxxxxxx";
    chip.compLength = 0.8;
    chip.density = 1.3;
    chip.echo = 0.7;
    chip.major = {{{0, 3, 4, 0}, {0, 5, 3, 4}}, {{3, 4, 0, 5}, {0, 4, 5, 3}}, {{5, 3, 4, 4}}};
    chip.minor = {{{0, 5, 6, 0}, {0, 3, 6, 2}}, {{5, 6, 0, 0}, {3, 4, 0, 0}}, {{5, 6, 4, 4}}};
    styles.push_back(chip);

    return styles;
}

const std::vector<Style>& Styles() {
    // Built once and never changed afterwards, which keeps the pointers from Find valid.
    static const std::vector<Style> styles = MakeStyles();
    return styles;
}

}  // namespace

// The match is exact, case included: "Pop" finds nothing. The first style of a name wins, so names
// must differ.
const Style* Style::Find(std::string_view name) {
    for (const Style& s : Styles())
        if (s.name == name) return &s;
    return nullptr;
}

// Names come in the order MakeStyles adds them, from pop to chiptune.
std::vector<std::string> Style::Names() {
    std::vector<std::string> out;
    for (const Style& s : Styles()) out.push_back(s.name);
    return out;
}

}  // namespace songgen
