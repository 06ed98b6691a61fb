/*
 * Builds the menu's loop from two small tables, one of chord roots and one of tune notes, and
 * renders it so that it can repeat without a seam. Compose lays down pad, piano, bass and drums
 * bar by bar from the roots and then adds the tune. Render plays that score for a few seconds
 * longer than the loop, cuts it at the loop's length and adds the remainder onto the beginning.
 */
#include "tools/song_gen/render/menu_track.h"

#include <algorithm>

#include "tools/song_gen/render/level.h"

namespace songgen {

namespace {

constexpr int kTonic = 53;  // F3
constexpr double kTail = 4.0;  // seconds rendered past the loop, then folded onto its start

// The chords' roots above the tonic, a bar each; 0, 5 and 7 are major, the others minor.
constexpr int kRoots[MenuTrack::kBars] = {0, 9, 5, 7, 0, 4, 5, 7, 5, 7, 9, 4, 2, 7, 0, 0};

// Bars count from 0; the start within the bar and the length are in beats.
struct TuneNote {
    int bar;
    double beat, beats;
    int pitch;
};
constexpr TuneNote kTune[] = {
    {0, 0, 2, 72}, {0, 2, 1, 69}, {0, 3, 1, 72}, {1, 0, 3, 74}, {1, 3, 1, 72}, {2, 0, 1.5, 70}, {2, 1.5, 0.5, 69},
    {2, 2, 2, 67}, {3, 0, 1, 64}, {3, 1, 1, 67}, {3, 2, 2, 72}, {4, 0, 2, 69}, {4, 2, 1, 72}, {4, 3, 1, 77},
    {5, 0, 3, 76}, {5, 3, 1, 72}, {6, 0, 1, 74}, {6, 1, 1, 72}, {6, 2, 1, 70}, {6, 3, 1, 69}, {7, 0, 4, 67},
    {8, 0, 2, 77}, {8, 2, 2, 74}, {9, 0, 1.5, 76}, {9, 1.5, 0.5, 72}, {9, 2, 2, 67}, {10, 0, 1, 69}, {10, 1, 1, 74},
    {10, 2, 2, 77}, {11, 0, 3, 76}, {11, 3, 1, 72}, {12, 0, 2, 70}, {12, 2, 2, 74}, {13, 0, 1, 72}, {13, 1, 1, 70},
    {13, 2, 1, 67}, {13, 3, 1, 64}, {14, 0, 2, 65}, {14, 2, 2, 69}, {15, 0, 2, 69}, {15, 2, 2, 67},
};

}  // namespace

Score MenuTrack::Compose() {
    // At 96 beats a minute a beat is 0.625 s, a bar 2.5 s and the whole loop 40 s.
    const double beat = 60.0 / kBpm;
    const double bar = 4 * beat;
    // Each part has a channel of its own, as the renderer refuses a score in which two share one;
    // 9 is the percussion channel.
    Part pad{"pad", 0, 89, 62, 50, {}};
    Part piano{"piano", 1, 4, 78, 40, {}};
    Part bass{"bass", 2, 33, 88, 64, {}};
    Part drums{"drums", 9, 0, 60, 64, {}};
    Part tune{"tune", 3, 11, 84, 80, {}};
    for (int b = 0; b < kBars; ++b) {
        const double t = b * bar;
        const int root = kTonic + kRoots[b];
        const bool major = kRoots[b] == 0 || kRoots[b] == 5 || kRoots[b] == 7;
        const int third = major ? 4 : 3;
        // For bar 1 the root is 53 + 9 = 62 with a minor third, so the pad holds 74, 77 and 81.
        for (int interval : {0, third, 7}) pad.notes.push_back({t, bar, root + 12 + interval, 56});
        // The piano walks the chord in eighths, up and back down.
        const int walk[8] = {0, 7, 12, third + 12, 19, third + 12, 12, 7};
        // Notes start every half beat but last 0.9 of one, so each overlaps the next; those on the
        // beat are louder.
        for (int k = 0; k < 8; ++k) piano.notes.push_back({t + k * beat / 2, beat * 0.9, root + 12 + walk[k], k % 2 == 0 ? 62 : 50});
        // The root on the first beat ends at 1.4 beats, just before its short repeat at 1.5; the
        // fifth fills the second half of the bar.
        bass.notes.push_back({t, beat * 1.4, root - 12, 84});
        bass.notes.push_back({t + 1.5 * beat, beat * 0.4, root - 12, 64});
        bass.notes.push_back({t + 2 * beat, beat * 1.8, root - 12 + 7, 76});
        for (int k = 0; k < 4; ++k) {
            // Bass drum (36) on the first and third beats, side stick (37) on the others, with a
            // closed hi-hat (42) on every eighth.
            if (k % 2 == 0) drums.notes.push_back({t + k * beat, 0.1, 36, 62});
            else drums.notes.push_back({t + k * beat, 0.1, 37, 48});
            drums.notes.push_back({t + k * beat, 0.05, 42, 34});
            drums.notes.push_back({t + k * beat + beat / 2, 0.05, 42, 26});
        }
    }
    // Notes sound for 95% of their written length, which leaves a small gap before the next. The
    // four-beat note of bar 7 starts at 17.5 s and lasts 2.375 s.
    for (const TuneNote& n : kTune) tune.notes.push_back({n.bar * bar + n.beat * beat, n.beats * beat * 0.95, n.pitch, 82});
    Score score;
    score.description.id = "menu_music";
    score.description.name = "Menu";
    score.description.bpm = kBpm;
    score.lengthSeconds = LoopSeconds() + kTail;
    score.parts = {pad, piano, bass, drums, tune};
    return score;
}

bool MenuTrack::Render(InstrumentalRenderer& renderer, std::vector<float>& stereo, std::string& error) {
    std::vector<float> rendered;
    if (!renderer.Render(Compose(), rendered, error)) return false;
    // Rounded to a whole frame before doubling, so the cut falls between frames and left and right
    // stay in place when the tail is folded.
    const size_t loop = static_cast<size_t>(LoopSeconds() * renderer.Rate() + 0.5) * 2;
    // The score is kTail longer than the loop, so `rendered` reaches past this point. The
    // renderer's closing fade lies at the end of that tail, so the folded part dies away and does
    // not stop short.
    stereo.assign(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(loop));
    // What the last bars leave ringing is what the first bars hear when the loop comes round.
    for (size_t i = loop; i < rendered.size(); ++i) stereo[(i - loop) % loop] += rendered[i];
    // Levelled after the fold, because adding the tail can raise the peak.
    Level::Normalise(stereo, renderer.Rate(), -20, -1);
    return true;
}

}  // namespace songgen
