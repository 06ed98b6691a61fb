// The third opponent: a diva with her deep blue hair in two big round buns and a parted
// fringe, gold hoops in her ears, a golden gown flaring to the knee with a pink sash and
// sparkles, bare arms with gold bangles and pink heels.
#include <cmath>

#include "tools/art_gen/singer_art.h"
#include "tools/art_gen/singer_kit.h"

namespace art {
namespace {

constexpr Tone kSkin{{0.66f, 0.44f, 0.34f, 1}, {0.5f, 0.31f, 0.24f, 1}};
constexpr Tone kHair{{0.38f, 0.45f, 0.98f, 1}, {0.16f, 0.16f, 0.52f, 1}};
constexpr Tone kGown{{1.0f, 0.9f, 0.5f, 1}, {0.92f, 0.56f, 0.16f, 1}};
constexpr Tone kGold{{1.0f, 0.92f, 0.5f, 1}, {0.9f, 0.6f, 0.16f, 1}};
constexpr Tone kPink{{1.0f, 0.58f, 0.8f, 1}, {0.85f, 0.28f, 0.56f, 1}};

float Face(P p) {
    return SmoothUnion(Ellipse(p - P{0, -0.02f}, {0.39f, 0.4f}), Circle(Mirror(p) - P{0.38f, -0.04f}, 0.07f), 0.03f);
}

Picture Head() {
    PartCanvas c(1.0f, 0.96f);
    c.Solid(Face, kSkin.light, kSkin.dark, 0.38f, -0.42f, palette::kInk);
    auto inside = [](P p) { return Face(p) + kFigureOutline; };
    c.Detail([](P p) { return Circle(Mirror(p) - P{0.39f, -0.04f}, 0.03f); }, inside, kSkin.dark);
    for (float side : {-1.0f, 1.0f}) c.Blush({side * 0.24f, -0.15f}, {0.09f, 0.05f}, 0.5f, inside, {1.0f, 0.4f, 0.55f, 1});
    // Lashes at the eyes' outer corners.
    for (float side : {-1.0f, 1.0f})
        c.Fill([&](P p) { return Polyline({side * p.x, p.y}, {{0.2f, 0.05f}, {0.24f, 0.08f}, {0.27f, 0.08f}}, 0.012f); },
               palette::kInk);
    c.Gloss(Face, 0.4f, 0.05f, 0.22f);
    // Gold hoops hanging from the ears.
    auto hoop = [](P p) { return std::fabs(Circle(Mirror(p) - P{0.42f, -0.17f}, 0.055f)) - 0.013f; };
    c.Solid(hoop, kGold.light, kGold.dark, -0.11f, -0.23f, palette::kInk, 0.008f);
    return c.ToPicture();
}

// The hair round the back of the head and the two buns high on it.
float BunsAndHair(P p) {
    const float head = Ellipse(p - P{0, 0.0f}, {0.46f, 0.46f});
    const float buns = Circle(Mirror(p) - P{0.44f, 0.3f}, 0.23f);
    return SmoothUnion(head, buns, 0.06f);
}

Picture HairBack() {
    PartCanvas c(1.5f, 1.2f);
    c.Solid(BunsAndHair, kHair.light, kHair.dark, 0.5f, -0.4f, palette::kInk);
    for (float side : {-1.0f, 1.0f}) {
        const P centre{side * 0.44f, 0.3f};
        auto bun = [&](P p) { return Circle(p - centre, 0.23f); };
        // The bun's coil, its shine, and the pink band where it is tied.
        c.Line([&](P p) { return Circle(p - centre - P{side * 0.02f, -0.02f}, 0.12f); }, 0.014f,
               [&](P p) { return bun(p) + kFigureOutline; }, palette::Darker(kHair.dark, 0.25f));
        HairShine(c, bun, centre, {0.16f, 0.16f}, 0.035f, centre.y, {0.8f, 0.85f, 1.0f, 1});
        auto band = [&](P p) { return Capsule(p, centre + P{-side * 0.2f, -0.16f}, centre + P{-side * 0.1f, -0.24f}, 0.03f); };
        c.Solid(band, kPink.light, kPink.dark, centre.y - 0.14f, centre.y - 0.27f, palette::kInk, 0.012f);
    }
    c.Gloss(BunsAndHair, 0.5f, 0.1f, 0.25f);
    return c.ToPicture();
}

// A fringe parted in the middle, sweeping to either side and showing the brow between.
float Curtains(P p) {
    const float cap = Ellipse(p - P{0, -0.24f}, {0.44f, 0.44f});
    const float edge = (0.08f - 0.75f * std::fabs(p.x) + 0.85f * p.x * p.x) - p.y;  // high at the parting
    const float part = Both(cap, edge * 0.8f);
    return Both(part, RoundedBox(p, {0.47f, 0.22f}, 0.08f));
}

Picture HairFront() {
    PartCanvas c(0.96f, 0.46f);
    c.Solid(Curtains, kHair.light, kHair.dark, 0.2f, -0.2f, palette::kInk);
    c.Shaded(Curtains, [](P p) { return 0.12f - p.y; }, kHair.light, kHair.dark, 0.2f, -0.2f);
    HairShine(c, Curtains, {0, -0.24f}, {0.36f, 0.36f}, 0.03f, 0.0f, {0.8f, 0.85f, 1.0f, 1});
    c.Gloss(Curtains, 0.2f, 0.0f, 0.25f);
    return c.ToPicture();
}

float Gown(P p) {
    const float bodice = RoundedBox(p - P{0, 0.36f}, {0.24f, 0.22f}, 0.08f);
    // The skirt flares out from the waist to a scalloped hem.
    const float hem = -0.56f + 0.025f * std::cos(p.x * 2 * 3.14159265f / 0.24f);
    const float skirt = Both(Polygon(p, {{-0.22f, 0.2f}, {0.22f, 0.2f}, {0.6f, -0.66f}, {-0.6f, -0.66f}}) - 0.02f, (hem - p.y) * 0.8f);
    return SmoothUnion(bodice, skirt, 0.06f);
}

Picture Body() {
    PartCanvas c(1.3f, 1.3f);
    // The shoulders and neck above the gown.
    auto shoulders = [](P p) { return Union(Ellipse(p - P{0, 0.52f}, {0.26f, 0.1f}), RoundedBox(p - P{0, 0.6f}, {0.08f, 0.06f}, 0.03f)); };
    c.Solid(shoulders, kSkin.light, kSkin.dark, 0.62f, 0.45f, palette::kInk);
    c.Solid(Gown, kGown.light, kGown.dark, 0.58f, -0.6f, palette::kInk);
    auto inside = [](P p) { return Gown(p) + kFigureOutline; };
    // The neckline's gathers, the sash with its bow, sparkles on the skirt.
    c.Line([](P p) { return Ellipse(p - P{0, 0.62f}, {0.2f, 0.1f}); }, 0.012f, inside, palette::Darker(kGown.dark, 0.1f));
    auto sash = [](P p) { return std::fabs(p.y - 0.15f) - 0.045f; };
    c.Detail(sash, inside, kPink.light);
    c.Line(sash, 0.01f, inside, kPink.dark);
    auto bow = [](P p) {
        const P q = p - P{0.14f, 0.15f};
        const P m = Mirror(q);
        return Union(Polygon(m, {{0.0f, 0.0f}, {0.09f, 0.05f}, {0.09f, -0.05f}}) - 0.015f, Circle(q, 0.03f));
    };
    c.Solid(bow, kPink.light, kPink.dark, 0.21f, 0.09f, palette::kInk, 0.012f);
    for (P at : {P{-0.28f, -0.25f}, P{0.1f, -0.1f}, P{0.33f, -0.4f}, P{-0.08f, -0.45f}, P{-0.4f, -0.5f}}) {
        auto sparkle = [&](P p) {
            const P q = p - at;
            return std::sqrt(std::fabs(q.x) / 0.05f) + std::sqrt(std::fabs(q.y) / 0.05f) - 1.0f;
        };
        c.Detail([&](P p) { return sparkle(p) * 0.02f; }, inside, {1, 1, 0.9f, 0.9f});
    }
    c.Gloss(Gown, 0.58f, 0.2f, 0.32f);
    return c.ToPicture();
}

}  // namespace

void AddRival2Art(std::vector<ArtPiece>& art) {
    art.push_back({"rival_2_head", Head()});
    art.push_back({"rival_2_hair_back", HairBack()});
    art.push_back({"rival_2_hair_front", HairFront()});
    art.push_back({"rival_2_body", Body()});
    ArmLook arm;
    arm.width = 0.22f;
    arm.length = 0.74f;
    arm.shoulder = 0.085f;
    arm.wrist = 0.065f;
    arm.sleeve = kSkin;
    arm.cuff = kGold;  // a bangle
    arm.hand = kSkin;
    arm.handRadius = 0.075f;
    art.push_back({"rival_2_arm", Arm(arm)});
    LegLook leg;
    leg.width = 0.26f;
    leg.length = 0.6f;
    leg.legHalfWidth = 0.07f;
    leg.shoeHalfWidth = 0.1f;
    leg.shoeHeight = 0.13f;
    leg.pointed = true;
    leg.leg = kSkin;
    leg.shoe = kPink;
    leg.sole = {0.6f, 0.15f, 0.4f, 1};
    art.push_back({"rival_2_leg", Leg(leg)});
}

}  // namespace art
