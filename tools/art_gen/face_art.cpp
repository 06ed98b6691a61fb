#include "tools/art_gen/face_art.h"

#include "tools/art_gen/palette.h"
#include "tools/art_gen/part_canvas.h"

namespace art {
namespace {

constexpr Rgba kMouthInk{0.22f, 0.05f, 0.12f, 1};   // the mouth's outline and its smile lines
constexpr Rgba kMouthDeep{0.36f, 0.07f, 0.16f, 1};  // inside an open mouth
constexpr Rgba kTongue{0.96f, 0.45f, 0.55f, 1};
constexpr Rgba kTeeth{1, 1, 1, 1};
constexpr float kMouthW = 0.36f, kMouthH = 0.26f;

// A tall dark eye with a warm glint low in it and two highlights.
Picture Eye() {
    PartCanvas c(0.15f, 0.2f);
    auto eye = [](P p) { return Ellipse(p, {0.055f, 0.08f}); };
    c.Solid(eye, {0.16f, 0.07f, 0.22f, 1}, {0.3f, 0.14f, 0.4f, 1}, 0.07f, -0.07f, palette::kInk, 0);
    c.Blush({0, -0.045f}, {0.045f, 0.03f}, 0.55f, eye, {0.85f, 0.45f, 0.95f, 1});
    c.Fill([](P p) { return Ellipse(p - P{0.018f, 0.03f}, {0.022f, 0.026f}); }, {1, 1, 1, 1});
    c.Fill([](P p) { return Circle(p - P{-0.02f, -0.035f}, 0.011f); }, {1, 1, 1, 0.85f});
    return c.ToPicture();
}

// Shut in a smile: a thick arch, as the eye is when the figure beams.
Picture HappyEye() {
    PartCanvas c(0.18f, 0.12f);
    auto arch = [](P p) { return Polyline(p, {{-0.06f, -0.025f}, {-0.035f, 0.018f}, {0, 0.03f}, {0.035f, 0.018f}, {0.06f, -0.025f}}, 0.017f); };
    c.Fill(arch, {0.16f, 0.07f, 0.22f, 1});
    return c.ToPicture();
}

// A soft brow, white so that each figure tints it to its hair.
Picture Brow() {
    PartCanvas c(0.2f, 0.08f);
    auto brow = [](P p) { return Polyline(p, {{-0.068f, -0.008f}, {0, 0.01f}, {0.068f, -0.008f}}, 0.016f); };
    c.Solid(brow, {1, 1, 1, 1}, {0.82f, 0.82f, 0.86f, 1}, 0.02f, -0.02f, {0.45f, 0.45f, 0.5f, 1}, 0.006f);
    return c.ToPicture();
}

// The closed mouth at rest: a small smile with dimples at its corners.
Picture MouthRest() {
    PartCanvas c(kMouthW, kMouthH);
    c.Fill([](P p) { return Polyline(p, {{-0.075f, 0.02f}, {-0.04f, -0.012f}, {0, -0.022f}, {0.04f, -0.012f}, {0.075f, 0.02f}}, 0.011f); },
           kMouthInk);
    return c.ToPicture();
}

// The mouth's outline, open: the fill shaded down to its deep, an outline, and the light rim.
template <class D>
void OpenMouth(PartCanvas& c, D&& mouth, float top, float bottom) {
    c.Solid(mouth, {0.5f, 0.1f, 0.2f, 1}, kMouthDeep, top, bottom, kMouthInk, 0.014f);
}

// "iii": a narrow smile, a crescent showing the upper teeth.
Picture MouthI() {
    PartCanvas c(kMouthW, kMouthH);
    auto mouth = [](P p) {
        // Between two arcs: the upper lip's gentle one and the lower lip's deeper one.
        const float upper = Circle(p - P{0, 0.33f}, 0.34f);
        const float lower = Circle(p - P{0, 0.1f}, 0.16f);
        return Both(-upper, lower);
    };
    OpenMouth(c, mouth, 0.0f, -0.05f);
    auto inner = [&](P p) { return mouth(p) + 0.014f; };
    c.Detail([](P p) { return -p.y - 0.035f; }, inner, kTeeth);
    return c.ToPicture();
}

// "ooo": small and round, the tongue low in it.
Picture MouthO() {
    PartCanvas c(kMouthW, kMouthH);
    auto mouth = [](P p) { return Ellipse(p - P{0, -0.01f}, {0.055f, 0.07f}); };
    OpenMouth(c, mouth, 0.06f, -0.07f);
    auto inner = [&](P p) { return mouth(p) + 0.014f; };
    c.Detail([](P p) { return Ellipse(p - P{0, -0.075f}, {0.045f, 0.035f}); }, inner, kTongue);
    return c.ToPicture();
}

// "aaa": wide open, flat above and round below, the teeth at the top and the tongue below.
Picture MouthA() {
    PartCanvas c(kMouthW, kMouthH);
    auto mouth = [](P p) { return Both(Ellipse(p - P{0, 0.03f}, {0.12f, 0.13f}), p.y - 0.045f); };
    OpenMouth(c, mouth, 0.04f, -0.1f);
    auto inner = [&](P p) { return mouth(p) + 0.014f; };
    c.Detail([](P p) { return 0.022f - p.y; }, inner, kTeeth);
    c.Detail([](P p) { return Ellipse(p - P{0, -0.1f}, {0.075f, 0.045f}); }, inner, kTongue);
    c.Gloss(mouth, 0.04f, 0.0f, 0, 0.25f, 0.014f);
    return c.ToPicture();
}

// "eee": flat and wide, the teeth showing along its top.
Picture MouthE() {
    PartCanvas c(kMouthW, kMouthH);
    auto mouth = [](P p) {
        const P q = p - P{0, -0.005f + 0.9f * p.x * p.x};  // its corners lifted a little
        return RoundedBox(q, {0.12f, 0.038f}, 0.035f);
    };
    OpenMouth(c, mouth, 0.03f, -0.04f);
    auto inner = [&](P p) { return mouth(p) + 0.014f; };
    c.Detail([](P p) { return (0.008f + 0.9f * p.x * p.x) - p.y; }, inner, kTeeth);
    c.Detail([](P p) { return Ellipse(p - P{0, -0.05f + 0.9f * p.x * p.x}, {0.06f, 0.025f}); }, inner, kTongue);
    return c.ToPicture();
}

// Sad: a small frown.
Picture MouthSad() {
    PartCanvas c(kMouthW, kMouthH);
    c.Fill([](P p) { return Polyline(p, {{-0.06f, -0.03f}, {-0.03f, -0.002f}, {0, 0.006f}, {0.03f, -0.002f}, {0.06f, -0.03f}}, 0.011f); },
           kMouthInk);
    return c.ToPicture();
}

}  // namespace

std::vector<ArtPiece> FaceArt() {
    std::vector<ArtPiece> art;
    art.push_back({"eye", Eye()});
    art.push_back({"eye_happy", HappyEye()});
    art.push_back({"brow", Brow()});
    art.push_back({"mouth_rest", MouthRest()});
    art.push_back({"mouth_i", MouthI()});
    art.push_back({"mouth_o", MouthO()});
    art.push_back({"mouth_a", MouthA()});
    art.push_back({"mouth_e", MouthE()});
    art.push_back({"mouth_sad", MouthSad()});
    return art;
}

}  // namespace art
