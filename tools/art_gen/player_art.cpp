// The player's singer: a round face under a big coral cloud of hair with a gold star pin, a
// headset at one ear, a mint hoodie with a pink heart, indigo trousers and white trainers.
#include <cmath>

#include "tools/art_gen/singer_art.h"
#include "tools/art_gen/singer_kit.h"

namespace art {
namespace {

constexpr Tone kSkin{{1.0f, 0.86f, 0.74f, 1}, {0.96f, 0.72f, 0.62f, 1}};
constexpr Tone kHair{{1.0f, 0.6f, 0.34f, 1}, {0.9f, 0.32f, 0.27f, 1}};
constexpr Tone kHoodie{{0.55f, 0.95f, 0.82f, 1}, {0.2f, 0.66f, 0.62f, 1}};
constexpr Rgba kHoodieDeep{0.16f, 0.55f, 0.54f, 1};
constexpr Rgba kPinkLight{1.0f, 0.5f, 0.72f, 1};
constexpr Rgba kBlush{1.0f, 0.42f, 0.52f, 1};

Picture Head() {
    PartCanvas c(1.04f, 0.94f);
    auto face = [](P p) {
        return SmoothUnion(Ellipse(p - P{0, -0.02f}, {0.4f, 0.39f}), Circle(Mirror(p) - P{0.39f, -0.04f}, 0.075f), 0.03f);
    };
    c.Solid(face, kSkin.light, kSkin.dark, 0.35f, -0.4f, palette::kInk);
    auto inside = [&](P p) { return face(p) + kFigureOutline; };
    c.Detail([](P p) { return Circle(Mirror(p) - P{0.41f, -0.04f}, 0.032f); }, inside, kSkin.dark);
    for (float side : {-1.0f, 1.0f}) c.Blush({side * 0.25f, -0.15f}, {0.09f, 0.055f}, 0.6f, inside, kBlush);
    c.Gloss(face, 0.36f, 0.05f, 0.2f);
    // The headset: a cup over the right ear, its boom reaching round to the cheek.
    auto cup = [](P p) { return RoundedBox(p - P{0.41f, -0.04f}, {0.055f, 0.1f}, 0.045f); };
    c.Solid(cup, {0.42f, 0.36f, 0.62f, 1}, {0.22f, 0.18f, 0.36f, 1}, 0.06f, -0.14f, palette::kInk);
    c.Fill([](P p) { return Circle(p - P{0.41f, -0.02f}, 0.022f); }, kPinkLight);
    auto boom = [](P p) { return Polyline(p, {{0.4f, -0.12f}, {0.36f, -0.22f}, {0.28f, -0.28f}, {0.22f, -0.3f}}, 0.014f); };
    c.Fill([&](P p) { return boom(p) - kFigureOutline * 0.6f; }, palette::kInk);
    c.Fill(boom, {0.32f, 0.27f, 0.48f, 1});
    auto mic = [](P p) { return Circle(p - P{0.205f, -0.3f}, 0.03f); };
    c.Solid(mic, {1.0f, 0.62f, 0.8f, 1}, {0.85f, 0.3f, 0.55f, 1}, -0.27f, -0.33f, palette::kInk, 0.012f);
    return c.ToPicture();
}

// A cloud of curls behind the head, below the ears at the sides.
float BackHair(P p) {
    const P m = Mirror(p);
    float d = Circle(p - P{0, 0.06f}, 0.47f);
    d = SmoothUnion(d, Circle(p - P{0, 0.3f}, 0.25f), 0.05f);
    d = SmoothUnion(d, Circle(m - P{0.36f, 0.18f}, 0.24f), 0.05f);
    d = SmoothUnion(d, Circle(m - P{0.39f, -0.14f}, 0.18f), 0.05f);
    d = SmoothUnion(d, Circle(m - P{0.3f, -0.33f}, 0.13f), 0.05f);
    return d;
}

Picture HairBack() {
    PartCanvas c(1.2f, 1.16f);
    c.Solid(BackHair, kHair.light, kHair.dark, 0.5f, -0.45f, palette::kInk);
    // The curls' folds.
    auto inside = [](P p) { return BackHair(p) + kFigureOutline; };
    for (P at : {P{-0.36f, 0.18f}, P{0.36f, 0.18f}, P{-0.39f, -0.14f}, P{0.39f, -0.14f}, P{0, 0.3f}})
        c.Line([&](P p) { return Circle(p - at, 0.14f); }, 0.012f,
               [&](P p) { return Both(inside(p), (at.y - 0.02f) - p.y); }, palette::Darker(kHair.dark, 0.2f));
    c.Gloss(BackHair, 0.5f, 0.1f, 0.3f);
    return c.ToPicture();
}

// The fringe: locks across the forehead, one longer at the left temple, and the star pin.
float Fringe(P p) {
    const float lock = -0.02f - 0.07f * (0.5f + 0.5f * std::cos(p.x * 2 * 3.14159265f / 0.2f));
    const float cap = Ellipse(p - P{0, -0.24f}, {0.44f, 0.44f});
    const float bangs = Both(cap, (lock - p.y) * 0.75f);
    return SmoothUnion(bangs, Capsule(p, {-0.37f, -0.02f}, {-0.41f, -0.2f}, 0.065f), 0.04f);
}

Picture HairFront() {
    PartCanvas c(1.0f, 0.62f);
    c.Solid(Fringe, kHair.light, kHair.dark, 0.18f, -0.1f, palette::kInk);
    // No line where the fringe runs on into the hair behind it.
    c.Shaded(Fringe, [](P p) { return 0.05f - p.y; }, kHair.light, kHair.dark, 0.18f, -0.1f);
    HairShine(c, Fringe, {0, -0.24f}, {0.36f, 0.36f}, 0.035f, 0.0f, {1, 0.9f, 0.75f, 1});
    c.Gloss(Fringe, 0.2f, 0.0f, 0.25f);
    auto star = [](P p) {
        const P q = Turn(p - P{0.3f, 0.02f}, 12);
        return Star({q.x, -q.y}, 0.085f, 0.48f) - 0.008f;
    };
    c.Solid(star, {1.0f, 0.93f, 0.5f, 1}, {1.0f, 0.7f, 0.2f, 1}, 0.1f, -0.06f, palette::kInk, 0.016f);
    c.Gloss(star, 0.1f, 0.0f, 0.45f, 0.3f, 0.016f, 0.015f);
    return c.ToPicture();
}

float Hoodie(P p) {
    return Polygon(p, {{-0.25f, 0.4f}, {0.25f, 0.4f}, {0.32f, -0.4f}, {-0.32f, -0.4f}}) - 0.09f;
}

Picture Body() {
    PartCanvas c(0.92f, 1.04f);
    c.Solid(Hoodie, kHoodie.light, kHoodie.dark, 0.45f, -0.45f, palette::kInk);
    auto inside = [](P p) { return Hoodie(p) + kFigureOutline; };
    // The hood lying round the neck, and the neck's opening.
    c.Detail([](P p) { return Ellipse(p - P{0, 0.42f}, {0.25f, 0.1f}); }, inside, kHoodieDeep);
    // The pocket, the ribbed hem, the drawstrings and the heart.
    auto pocket = [](P p) { return RoundedBox(p - P{0, -0.2f}, {0.21f, 0.1f}, 0.05f); };
    c.Detail(pocket, inside, palette::Lighter(kHoodie.dark, 0.15f));
    c.Line(pocket, 0.012f, inside, kHoodieDeep);
    c.Detail([](P p) { return p.y + 0.39f; }, inside, kHoodieDeep);
    for (float side : {-1.0f, 1.0f}) {
        c.Fill([&](P p) { return Capsule(p, {side * 0.07f, 0.38f}, {side * 0.085f, 0.16f}, 0.013f); }, {1, 1, 1, 1});
        c.Fill([&](P p) { return Circle(p - P{side * 0.085f, 0.15f}, 0.022f); }, kPinkLight);
    }
    auto heart = [](P p) { return (Heart((p - P{-0.2f, 0.08f}) * (1 / 0.1f)) - 0.02f) * 0.1f; };
    c.Solid(heart, {1.0f, 0.6f, 0.78f, 1}, {0.9f, 0.3f, 0.55f, 1}, 0.2f, 0.08f, {0.45f, 0.08f, 0.28f, 1}, 0.012f);
    c.Gloss(Hoodie, 0.45f, 0.05f, 0.28f);
    return c.ToPicture();
}

}  // namespace

void AddPlayerArt(std::vector<ArtPiece>& art) {
    art.push_back({"player_head", Head()});
    art.push_back({"player_hair_back", HairBack()});
    art.push_back({"player_hair_front", HairFront()});
    art.push_back({"player_body", Body()});
    ArmLook arm;
    arm.sleeve = kHoodie;
    arm.cuff = {kHoodieDeep, palette::Darker(kHoodieDeep, 0.15f)};
    arm.hand = kSkin;
    art.push_back({"player_arm", Arm(arm)});
    LegLook leg;
    leg.width = 0.36f;
    leg.length = 0.72f;
    leg.legHalfWidth = 0.12f;
    leg.shoeHalfWidth = 0.15f;
    leg.shoeHeight = 0.17f;
    leg.leg = {{0.34f, 0.3f, 0.62f, 1}, {0.2f, 0.17f, 0.42f, 1}};
    leg.turnUp = {{0.45f, 0.4f, 0.75f, 1}, {0.32f, 0.28f, 0.58f, 1}};
    leg.shoe = {{1, 1, 1, 1}, {0.82f, 0.82f, 0.9f, 1}};
    leg.sole = kPinkLight;
    leg.stripe = {1.0f, 0.55f, 0.75f, 1};
    art.push_back({"player_leg", Leg(leg)});
}

}  // namespace art
