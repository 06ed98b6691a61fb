// Renders a score's parts with FluidSynth from a General MIDI sound font: offline (no audio
// driver), on one thread, so that the same score always gives the same samples. The sound
// font is loaded once per renderer (about 2 s for the small General font), and any number of
// scores can be rendered with it; each starts from a reset synthesiser.
//
// Timing: every event is sent after rendering up to it. FluidSynth starts events at the
// beginning of its 64-frame blocks, so the renderer sends each one at the block boundary
// nearest its time: a note sounds at most 32 frames (0.73 ms at 44.1 kHz) from its time.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/song_gen/score.h"

namespace songgen {

class InstrumentalRenderer {
public:
    InstrumentalRenderer();
    ~InstrumentalRenderer();
    InstrumentalRenderer(const InstrumentalRenderer&) = delete;
    InstrumentalRenderer& operator=(const InstrumentalRenderer&) = delete;

    // Makes the synthesiser at `rate` and loads the sound font (SoundFont::Find when `font` is
    // empty). False with `error` naming the font and what failed.
    bool Open(int rate, const std::filesystem::path& font, std::string& error);

    // The parts of `score` as interleaved stereo, score.lengthSeconds long (its last 50 ms
    // faded), before any levelling. False with `error` naming the part and note that is wrong
    // (checked first, with or without a font), or when no font is loaded.
    bool Render(const Score& score, std::vector<float>& stereo, std::string& error);

    int Rate() const { return rate_; }

private:
    struct Synth;
    std::unique_ptr<Synth> synth_;
    int rate_ = 0;
};

// One renderer opened for this score, the result levelled for the game (RMS -18 dBFS, peaks
// below -1 dBFS).
bool RenderInstrumental(const Score& score, int rate, std::vector<float>& stereo, std::string& error);

}  // namespace songgen
