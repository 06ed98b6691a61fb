#include "tools/art_gen/portrait_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art_gen/canvas.h"
#include "tools/art_gen/shapes.h"

namespace art {
namespace {

constexpr int kPortraitSize = 240;   // pixels, square
constexpr float kMargin = 6;         // pixels left clear around the head

// One part of a head, in head units (y up), as the rival's figure places it at rest.
struct HeadPart {
    const char* region;
    P at;          // the part's centre
    P size;        // its size
    float rotation = 0;  // degrees, counter-clockwise
    Rgba tint{1, 1, 1, 1};
};

struct Head {
    const char* name;
    std::vector<HeadPart> parts;  // back to front
};

// The resting face every rival wears: eyes, brows of its colour, the resting mouth, about the
// face's centre `face` with the eyes `eyeX` apart from the middle.
void AddFace(std::vector<HeadPart>& parts, P face, float eyeX, float eyeY, float browY, float mouthY, Rgba brow) {
    parts.push_back({"eye", face + P{-eyeX, eyeY}, {0.15f, 0.2f}});
    parts.push_back({"brow", face + P{-eyeX, browY}, {0.2f, 0.08f}, 0, brow});
    parts.push_back({"eye", face + P{eyeX, eyeY}, {0.15f, 0.2f}});
    parts.push_back({"brow", face + P{eyeX, browY}, {0.2f, 0.08f}, 0, brow});
    parts.push_back({"mouth_rest", face + P{0, mouthY}, {0.36f, 0.26f}});
}

std::vector<Head> Heads() {
    std::vector<Head> heads;
    {
        Head h{"rival_0", {}};
        h.parts.push_back({"rival_0_hair_back", {0, 0.56f}, {1.22f, 1.12f}});
        h.parts.push_back({"rival_0_head", {0, 0.5f}, {1.08f, 1.0f}});
        AddFace(h.parts, {0, 0.5f}, 0.17f, -0.02f, 0.12f, -0.21f, {0.45f, 0.75f, 0.25f, 1});
        h.parts.push_back({"rival_0_hair_front", {0, 0.7f}, {1.0f, 0.44f}});
        h.parts.push_back({"rival_0_headphones", {0, 0.62f}, {1.24f, 0.8f}});
        heads.push_back(std::move(h));
    }
    {
        Head h{"rival_1", {}};
        h.parts.push_back({"rival_1_hair_back", {0, 0.64f}, {0.9f, 0.7f}});
        h.parts.push_back({"rival_1_head", {0, 0.46f}, {0.86f, 1.0f}});
        AddFace(h.parts, {0, 0.46f}, 0.14f, 0.02f, 0.16f, -0.2f, {0.42f, 0.26f, 0.52f, 1});
        h.parts.push_back({"rival_1_monocle", {0.14f, 0.38f}, {0.24f, 0.5f}});
        h.parts.push_back({"rival_1_hair_front", {0, 0.7f}, {0.8f, 0.4f}});
        h.parts.push_back({"rival_1_hat", {0.05f, 1.08f}, {0.9f, 0.8f}, -7});
        heads.push_back(std::move(h));
    }
    {
        Head h{"rival_2", {}};
        h.parts.push_back({"rival_2_hair_back", {0, 0.5f}, {1.5f, 1.2f}});
        h.parts.push_back({"rival_2_head", {0, 0.48f}, {1.0f, 0.96f}});
        AddFace(h.parts, {0, 0.48f}, 0.16f, -0.01f, 0.14f, -0.2f, {0.3f, 0.34f, 0.8f, 1});
        h.parts.push_back({"rival_2_hair_front", {0, 0.72f}, {0.96f, 0.46f}});
        heads.push_back(std::move(h));
    }
    return heads;
}

const Picture* Find(const std::vector<ArtPiece>& art, const std::string& name) {
    for (const ArtPiece& piece : art) {
        if (piece.name == name) return &piece.picture;
    }
    return nullptr;
}

// A picture's colour at a point of it (pixels, from its top-left corner), blended from its four
// nearest pixels with their alpha; straight alpha out.
Rgba Sample(const Picture& pic, float u, float v) {
    const float fx = u - 0.5f, fy = v - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    float r = 0, g = 0, b = 0, a = 0;
    for (int k = 0; k < 4; ++k) {
        const int x = x0 + (k & 1), y = y0 + (k >> 1);
        if (x < 0 || y < 0 || x >= pic.Width() || y >= pic.Height()) continue;
        const float w = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
        const uint8_t* p = pic.At(x, y);
        const float pa = p[3] / 255.0f * w;
        r += p[0] / 255.0f * pa;
        g += p[1] / 255.0f * pa;
        b += p[2] / 255.0f * pa;
        a += pa;
    }
    if (a <= 0) return {};
    return {r / a, g / a, b / a, a};
}

// Paints `pic` over the canvas, its centre at `centre` (canvas pixels), `size` pixels large,
// turned by `degrees` counter-clockwise, tinted.
void Put(Canvas& c, const Picture& pic, P centre, P size, float degrees, Rgba tint) {
    const float angle = degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    const float reach = Length(size) / 2 + 1;
    const int x0 = std::max(0, static_cast<int>(centre.x - reach)), x1 = std::min(c.Width(), static_cast<int>(centre.x + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(centre.y - reach)), y1 = std::min(c.Height(), static_cast<int>(centre.y + reach) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Into the part's own frame, y up, then back by its turn.
            const float dx = static_cast<float>(x) + 0.5f - centre.x, dy = centre.y - (static_cast<float>(y) + 0.5f);
            const float lx = cs * dx + sn * dy, ly = -sn * dx + cs * dy;
            const float u = (lx / size.x + 0.5f) * static_cast<float>(pic.Width());
            const float v = (0.5f - ly / size.y) * static_cast<float>(pic.Height());
            if (u < -1 || v < -1 || u > pic.Width() + 1 || v > pic.Height() + 1) continue;
            const Rgba s = Sample(pic, u, v);
            if (s.a <= 0) continue;
            c.Over(x, y, {s.r * tint.r, s.g * tint.g, s.b * tint.b, 1}, s.a * tint.a);
        }
    }
}

}  // namespace

bool AddPortraitArt(std::vector<ArtPiece>& art, std::string& error) {
    for (const Head& head : Heads()) {
        // The box the head's parts cover, in head units; the portrait fits it, centred.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const HeadPart& part : head.parts) {
            const float half = part.rotation == 0 ? 0 : 0.04f;  // room for a turned part's corners
            left = std::min(left, part.at.x - part.size.x / 2 - half);
            right = std::max(right, part.at.x + part.size.x / 2 + half);
            bottom = std::min(bottom, part.at.y - part.size.y / 2 - half);
            top = std::max(top, part.at.y + part.size.y / 2 + half);
        }
        const float scale = (kPortraitSize - 2 * kMargin) / std::max(right - left, top - bottom);  // pixels a unit
        const P middle{(left + right) / 2, (bottom + top) / 2};
        Canvas c(kPortraitSize, kPortraitSize);
        for (const HeadPart& part : head.parts) {
            const Picture* pic = Find(art, part.region);
            if (!pic) {
                error = std::string("the portrait of ") + head.name + " needs the part '" + part.region + "', which is not drawn";
                return false;
            }
            const P centre{kPortraitSize / 2.0f + (part.at.x - middle.x) * scale, kPortraitSize / 2.0f - (part.at.y - middle.y) * scale};
            Put(c, *pic, centre, part.size * scale, part.rotation, part.tint);
        }
        art.push_back({std::string(head.name) + "_portrait", c.ToPicture()});
    }
    return true;
}

}  // namespace art
