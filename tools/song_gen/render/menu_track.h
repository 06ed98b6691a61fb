// The main menu's music: sixteen calm bars of its own (electric piano, a warm pad, bass, brushed
// drums and a vibraphone tune), rendered with the instrumental renderer and folded into a loop:
// what rings on past the last bar is added onto the first, so the end joins the start seamlessly.
#pragma once
#include <string>
#include <vector>

#include "tools/song_gen/render/instrumental_renderer.h"
#include "tools/song_gen/score.h"

namespace songgen {

class MenuTrack {
public:
    static constexpr double kBpm = 96;
    static constexpr int kBars = 16;

    // The loop's score; its length is the loop's, the tail rendered past it is folded back.
    static Score Compose();
    static double LoopSeconds() { return kBars * 4 * 60.0 / kBpm; }

    // Exactly LoopSeconds() of interleaved stereo, levelled (RMS -20 dBFS).
    static bool Render(InstrumentalRenderer& renderer, std::vector<float>& stereo, std::string& error);
};

}  // namespace songgen
