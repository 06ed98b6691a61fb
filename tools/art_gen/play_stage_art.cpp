#include "tools/art_gen/play_stage_art.h"

#include <cmath>

#include "tools/art_gen/burst_art.h"
#include "tools/art_gen/glossy_word.h"
#include "tools/art_gen/shapes.h"

namespace art {
namespace {

// A soft upright glow, brightest in a narrow core, strongest near its foot (where the note is
// held on the catcher) and fading out towards its top.
Picture HoldGlow() {
    const int w = 128, h = 256;
    Canvas c(w, h);
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float u = std::fabs(x / w * 2 - 1);  // 0 in the middle, 1 at the sides
        const float v = y / h;                     // 0 at the top
        const float across = 0.65f * std::exp(-u * u / 0.45f) + 0.35f * std::exp(-u * u / 0.04f);
        const float along = Smoothstep(0.0f, 0.75f, v) * (1 - Smoothstep(0.86f, 1.0f, v));
        color = {1, 1, 1, 1};
        cover = across * along * (1 - Smoothstep(0.85f, 1.0f, u));
    });
    return c.ToPicture();
}

}  // namespace

bool AddPlayStageArt(const std::string& fontFile, std::vector<ArtPiece>& art, std::string& error) {
    struct Judge {
        const char* name;
        const char* text;
        Rgba accent;
    };
    const Judge judges[] = {
        {"judge_miss", "MISS", {1.0f, 0.32f, 0.36f, 1}},         // red
        {"judge_good", "GOOD", {0.38f, 0.66f, 1.0f, 1}},         // blue
        {"judge_perfect", "PERFECT!", {1.0f, 0.8f, 0.26f, 1}},   // gold
    };
    for (const Judge& judge : judges) {
        WordLook look;
        look.accent = judge.accent;
        look.inkHeight = 92;
        look.bolden = 2;
        look.outline = 6;
        look.glowRadius = 3;
        look.shadow = 4;
        Picture picture;
        if (!GlossyWord(fontFile, judge.text, look, picture, error)) return error = judge.name + (": " + error), false;
        art.push_back({judge.name, std::move(picture)});
    }
    art.push_back({"hold_glow", HoldGlow()});
    art.push_back({"flash_ring", GlowRing(1.2f)});
    return true;
}

}  // namespace art
