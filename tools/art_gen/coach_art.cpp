// The coach: a warm, round mentor with white tufts of hair at the sides and a curl on top,
// round glasses, a big soft moustache, a mustard cardigan over a cream shirt with a red bow
// tie, brown trousers and brown shoes.
#include <cmath>

#include "tools/art_gen/singer_art.h"
#include "tools/art_gen/singer_kit.h"

namespace art {
namespace {

// Each tone pairs a light colour with a darker one, and the pieces below give Solid both, with the
// heights where the shading starts and ends. kSkin and kCardigan are also used for the arm, so a
// change here keeps hand and sleeve matched to head and body.
constexpr Tone kSkin{{0.86f, 0.63f, 0.47f, 1}, {0.72f, 0.48f, 0.36f, 1}};
constexpr Tone kHair{{1.0f, 1.0f, 1.0f, 1}, {0.78f, 0.78f, 0.86f, 1}};
constexpr Tone kCardigan{{1.0f, 0.8f, 0.38f, 1}, {0.86f, 0.55f, 0.2f, 1}};
constexpr Tone kShirt{{1.0f, 0.98f, 0.9f, 1}, {0.9f, 0.86f, 0.76f, 1}};
constexpr Tone kBow{{1.0f, 0.42f, 0.48f, 1}, {0.8f, 0.18f, 0.3f, 1}};
constexpr Rgba kFrame{0.36f, 0.2f, 0.14f, 1};

// A signed distance, negative inside, with y growing upwards. Mirror folds the left half onto the
// right, so the one circle at x 0.38 makes both ears, which reach out to 0.38 + 0.075 = 0.455.
float Face(P p) {
    const float skull = Ellipse(p - P{0, 0.02f}, {0.38f, 0.39f});
    const float jaw = Ellipse(p - P{0, -0.12f}, {0.36f, 0.28f});
    return SmoothUnion(SmoothUnion(skull, jaw, 0.05f), Circle(Mirror(p) - P{0.38f, -0.03f}, 0.075f), 0.03f);
}

Picture Head() {
    PartCanvas c(1.0f, 0.96f);
    c.Solid(Face, kSkin.light, kSkin.dark, 0.38f, -0.4f, palette::kInk);
    // Adding kFigureOutline shrinks the shape by the outline's width, so details clipped to
    // `inside` don't paint over the ink edge. The hair, moustache and body use the same trick.
    auto inside = [](P p) { return Face(p) + kFigureOutline; };
    c.Detail([](P p) { return Circle(Mirror(p) - P{0.4f, -0.03f}, 0.032f); }, inside, kSkin.dark);
    for (float side : {-1.0f, 1.0f}) c.Blush({side * 0.25f, -0.13f}, {0.08f, 0.05f}, 0.4f, inside, {0.95f, 0.4f, 0.4f, 1});
    // The nose, round and a shade darker, above where the moustache sits.
    auto nose = [](P p) { return Ellipse(p - P{0, -0.07f}, {0.055f, 0.045f}); };
    // The nose is a shape of its own with a thinner outline, and its shading runs over its own
    // small height, about -0.03 to -0.11, not over the whole face.
    c.Solid(nose, palette::Lighter(kSkin.dark, 0.1f), kSkin.dark, -0.03f, -0.11f, palette::Darker(kSkin.dark, 0.45f), 0.01f);
    // Smile lines at the eyes' corners.
    for (float side : {-1.0f, 1.0f})
        c.Line([&](P p) { return Circle(p - P{side * 0.3f, 0.0f}, 0.035f); }, 0.008f,
               [&](P p) { return Both(inside(p), side * (0.3f - std::fabs(p.x)) + 0.005f); }, palette::Darker(kSkin.dark, 0.2f));
    c.Gloss(Face, 0.4f, 0.1f, 0.3f);
    return c.ToPicture();
}

// Clouds of white hair over the ears and round the back of the head.
float SideTufts(P p) {
    // One side is described and mirrored. The widest tuft reaches 0.44 + 0.12 = 0.56, just short
    // of 0.58, half the width of HairBack's canvas, so moving a tuft outwards needs a wider
    // canvas.
    const P m = Mirror(p);
    float d = Circle(m - P{0.4f, 0.02f}, 0.15f);
    d = SmoothUnion(d, Circle(m - P{0.44f, -0.13f}, 0.12f), 0.04f);
    d = SmoothUnion(d, Circle(m - P{0.35f, 0.15f}, 0.13f), 0.04f);
    d = SmoothUnion(d, Circle(m - P{0.22f, 0.26f}, 0.1f), 0.04f);
    return d;
}

Picture HairBack() {
    PartCanvas c(1.16f, 0.8f);
    c.Solid(SideTufts, kHair.light, kHair.dark, 0.3f, -0.25f, palette::kInk);
    auto inside = [](P p) { return SideTufts(p) + kFigureOutline; };
    // Curl lines inside two of the tufts on each side, so these centres repeat those in SideTufts
    // and must move with them. The clip at.y - p.y is negative only above the centre, which leaves
    // the upper half of each circle.
    for (P at : {P{-0.4f, 0.02f}, P{0.4f, 0.02f}, P{-0.35f, 0.15f}, P{0.35f, 0.15f}})
        c.Line([&](P p) { return Circle(p - at, 0.08f); }, 0.01f, [&](P p) { return Both(inside(p), at.y - p.y); },
               {0.7f, 0.7f, 0.8f, 1});
    c.Gloss(SideTufts, 0.3f, 0.0f, 0.35f);
    return c.ToPicture();
}

// One soft curl standing up from the top of the head, thick at its root.
float Curl(P p) {
    // The stroke climbs from the root, crests at y 0.05 and turns down again at the right. The
    // ellipse blended in below reaches -0.09 - 0.045 = -0.135, close to the canvas's lower edge at
    // -0.15.
    const float hook = Polyline(p, {{-0.06f, -0.08f}, {-0.03f, 0.0f}, {0.02f, 0.05f}, {0.08f, 0.05f}, {0.1f, 0.0f}, {0.07f, -0.03f}}, 0.034f);
    return SmoothUnion(hook, Ellipse(p - P{-0.05f, -0.09f}, {0.09f, 0.045f}), 0.03f);
}

Picture HairFront() {
    PartCanvas c(0.5f, 0.3f);
    c.Solid(Curl, kHair.light, kHair.dark, 0.08f, -0.1f, palette::kInk);
    c.Gloss(Curl, 0.08f, 0.0f, 0.35f);
    return c.ToPicture();
}

float Moustache(P p) {
    const P m = Mirror(p);
    // The big lobe of one half; the next circle lifts its outer tip, and the last one, at x 0.02
    // with radius 0.05, crosses the middle so that the mirrored halves join without a gap.
    float d = Ellipse(Turn(m - P{0.1f, -0.005f}, -8), {0.12f, 0.062f});
    d = SmoothUnion(d, Circle(m - P{0.21f, 0.02f}, 0.04f), 0.03f);
    return SmoothUnion(d, Circle(m - P{0.02f, 0.02f}, 0.05f), 0.03f);
}

Picture MoustachePiece() {
    PartCanvas c(0.56f, 0.2f);
    c.Solid(Moustache, kHair.light, kHair.dark, 0.06f, -0.06f, palette::kInk);
    auto inside = [](P p) { return Moustache(p) + kFigureOutline; };
    // Slanted strands: the distance is zero where p.x = x + 0.2 * p.y, so the one at 0.08 passes x
    // 0.07 at y -0.05. The clip keeps them to the lower half.
    for (float x : {-0.16f, -0.08f, 0.08f, 0.16f})
        c.Line([&](P p) { return p.x - x - 0.2f * p.y; }, 0.008f, [&](P p) { return Both(inside(p), p.y - 0.0f); },
               {0.72f, 0.72f, 0.82f, 1});
    c.Gloss(Moustache, 0.06f, 0.0f, 0.4f);
    return c.ToPicture();
}

Picture Glasses() {
    PartCanvas c(0.66f, 0.26f);
    auto lens = [](P p) { return Circle(Mirror(p) - P{0.16f, 0}, 0.1f); };
    // The glass is nearly clear, with alpha 0.12, so that the eyes behind it stay visible. It goes
    // on before the rims, which then cover its edge.
    c.Fill(lens, {0.85f, 0.92f, 1.0f, 0.12f});
    // A glint across each lens.
    c.Detail([](P p) { return std::fabs(Mirror(p).x - 0.16f + (p.y - 0.02f)) - 0.018f; }, [&](P p) { return lens(p) + 0.02f; },
             {1, 1, 1, 0.5f});
    auto rims = [&](P p) {
        // Taking the absolute distance turns the disc into a ring, here from radius 0.086 to
        // 0.114. The bridge ends at x 0.06 and the arms start at 0.26, which is where the lens
        // circle (0.16 ± 0.1) crosses, so they meet the rims.
        const float ring = std::fabs(lens(p)) - 0.014f;
        const float bridge = Capsule(p, {-0.06f, 0.02f}, {0.06f, 0.02f}, 0.012f);
        const float arms = Capsule(Mirror(p), {0.26f, 0.03f}, {0.31f, 0.05f}, 0.012f);
        return Union(Union(ring, bridge), arms);
    };
    // The ink is a grown copy laid under the frame, and the frame itself then has outline 0, so
    // the thin wire keeps its full width. The arms' ink ends at 0.31 + 0.012 + 0.008 = 0.33,
    // exactly half the canvas's width.
    c.Fill([&](P p) { return rims(p) - 0.008f; }, palette::kInk);
    c.Solid(rims, palette::Lighter(kFrame, 0.3f), kFrame, 0.1f, -0.1f, palette::kInk, 0);
    return c.ToPicture();
}

float Cardigan(P p) {
    // Round at the belly: a rounded box on a wide ellipse.
    return SmoothUnion(RoundedBox(p - P{0, 0.08f}, {0.34f, 0.4f}, 0.16f), Ellipse(p - P{0, -0.2f}, {0.45f, 0.3f}), 0.1f);
}

Picture Body() {
    PartCanvas c(1.1f, 1.1f);
    c.Solid(Cardigan, kCardigan.light, kCardigan.dark, 0.45f, -0.5f, palette::kInk);
    auto inside = [](P p) { return Cardigan(p) + kFigureOutline; };
    // The shirt in the cardigan's V, its collar and the bow tie.
    auto shirt = [](P p) { return Polygon(p, {{-0.17f, 0.52f}, {0.17f, 0.52f}, {0, 0.0f}}); };
    // The triangle's top, at 0.52, lies above the cardigan's, at 0.48; clipping to `inside` gives
    // the shirt the cardigan's own shoulder line.
    c.Shaded(shirt, inside, kShirt.light, kShirt.dark, 0.45f, 0.0f);
    c.Line(shirt, 0.014f, [&](P p) { return Both(inside(p), p.y - 0.47f); }, palette::Darker(kCardigan.dark, 0.25f));
    for (float x : {-0.25f, 0.25f})
        c.Detail([&](P p) { return RoundedBox(p - P{x, -0.22f}, {0.08f, 0.07f}, 0.03f); }, inside, palette::Darker(kCardigan.dark, 0.05f));
    // The buttons start just below the V's point at y 0. Their shading heights move with y, so
    // each one is lit alike.
    for (float y : {-0.06f, -0.2f, -0.34f}) {
        auto button = [&](P p) { return Circle(p - P{0, y}, 0.028f); };
        c.Solid(button, {0.7f, 0.45f, 0.3f, 1}, {0.5f, 0.3f, 0.2f, 1}, y + 0.03f, y - 0.03f, palette::kInk, 0.008f);
    }
    auto bow = [](P p) {
        const P m = Mirror(p - P{0, 0.4f});
        // Subtracting 0.02 from the distance grows the wing by that much and rounds its corners,
        // so it ends at 0.15 rather than 0.13.
        const float wing = Polygon(m, {{0.02f, 0.0f}, {0.13f, 0.06f}, {0.13f, -0.06f}}) - 0.02f;
        return Union(wing, Circle(m, 0.035f));
    };
    c.Solid(bow, kBow.light, kBow.dark, 0.46f, 0.34f, palette::kInk, 0.014f);
    c.Gloss(bow, 0.46f, 0.4f, 0.4f, 0.3f, 0.014f, 0.012f);
    c.Gloss(Cardigan, 0.45f, 0.0f, 0.3f);
    return c.ToPicture();
}

}  // namespace

// Appends to `art` and leaves what is already there. Only one arm and one leg are added, with no
// left and right versions.
void AddCoachArt(std::vector<ArtPiece>& art) {
    art.push_back({"coach_head", Head()});
    art.push_back({"coach_hair_back", HairBack()});
    art.push_back({"coach_hair_front", HairFront()});
    art.push_back({"coach_moustache", MoustachePiece()});
    art.push_back({"coach_glasses", Glasses()});
    art.push_back({"coach_body", Body()});
    ArmLook arm;
    arm.width = 0.28f;
    arm.length = 0.84f;
    arm.shoulder = 0.115f;
    arm.wrist = 0.09f;
    arm.sleeve = kCardigan;
    // The cuff's light colour is the same shade as the pockets in Body, so the two should change
    // together.
    arm.cuff = {palette::Darker(kCardigan.dark, 0.05f), palette::Darker(kCardigan.dark, 0.2f)};
    arm.hand = kSkin;
    art.push_back({"coach_arm", Arm(arm)});
    LegLook leg;
    leg.width = 0.36f;
    leg.length = 0.8f;
    leg.legHalfWidth = 0.125f;
    leg.shoeHalfWidth = 0.15f;
    leg.shoeHeight = 0.15f;
    leg.leg = {{0.55f, 0.38f, 0.32f, 1}, {0.38f, 0.25f, 0.22f, 1}};
    leg.shoe = {{0.5f, 0.32f, 0.22f, 1}, {0.3f, 0.18f, 0.12f, 1}};
    leg.sole = {0.2f, 0.12f, 0.1f, 1};
    art.push_back({"coach_leg", Leg(leg)});
}

}  // namespace art
