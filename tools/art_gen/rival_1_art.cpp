// The second opponent: a tall, slim showman in a tilted top hat with a pink band, dark hair
// swept back with one curl on the brow, a monocle on a chain, a crimson tailcoat with gold
// buttons over a white shirt and a pink cravat, white gloves and pointed black shoes.
#include <cmath>

#include "tools/art_gen/singer_art.h"
#include "tools/art_gen/singer_kit.h"

namespace art {
namespace {

constexpr Tone kSkin{{0.99f, 0.9f, 0.88f, 1}, {0.88f, 0.72f, 0.74f, 1}};
constexpr Tone kHair{{0.42f, 0.26f, 0.52f, 1}, {0.14f, 0.08f, 0.22f, 1}};
constexpr Tone kCoat{{0.92f, 0.24f, 0.36f, 1}, {0.55f, 0.07f, 0.2f, 1}};
constexpr Tone kHat{{0.26f, 0.2f, 0.36f, 1}, {0.08f, 0.06f, 0.13f, 1}};
constexpr Tone kGold{{1.0f, 0.92f, 0.5f, 1}, {0.9f, 0.6f, 0.16f, 1}};
constexpr Tone kWhite{{1, 1, 1, 1}, {0.84f, 0.84f, 0.92f, 1}};
constexpr Rgba kPink{1.0f, 0.48f, 0.74f, 1};

float Face(P p) {
    const float skull = Ellipse(p - P{0, 0.04f}, {0.35f, 0.39f});
    // The narrower chin ellipse reaches y = -0.42 while the skull stops at -0.35, so their blend
    // tapers the jaw. The mirrored circles add ears out to x = 0.415, close to the canvas edge at
    // 0.43.
    const float chin = Ellipse(p - P{0, -0.16f}, {0.23f, 0.26f});
    return SmoothUnion(SmoothUnion(skull, chin, 0.08f), Circle(Mirror(p) - P{0.35f, -0.02f}, 0.065f), 0.03f);
}

Picture Head() {
    PartCanvas c(0.86f, 1.0f);
    c.Solid(Face, kSkin.light, kSkin.dark, 0.4f, -0.44f, palette::kInk);
    auto inside = [](P p) { return Face(p) + kFigureOutline; };
    c.Detail([](P p) { return Circle(Mirror(p) - P{0.36f, -0.02f}, 0.028f); }, inside, kSkin.dark);
    for (float side : {-1.0f, 1.0f}) c.Blush({side * 0.22f, -0.14f}, {0.07f, 0.045f}, 0.4f, inside, {1.0f, 0.45f, 0.6f, 1});
    // A small pointed goatee.
    auto goatee = [](P p) { return Polygon(p, {{-0.045f, -0.36f}, {0.045f, -0.36f}, {0, -0.45f}}) - 0.01f; };
    // The goatee is a Solid of its own, not a Detail clipped to the face, because its tip at -0.46
    // hangs below the chin at -0.42. It gets a 0.012 outline to suit its small size.
    c.Solid(goatee, kHair.light, kHair.dark, -0.35f, -0.45f, palette::kInk, 0.012f);
    c.Gloss(Face, 0.42f, 0.1f, 0.22f);
    return c.ToPicture();
}

// Hair swept back, close to the head, seen round the sides.
float Slick(P p) {
    // The side patches end at x = 0.3 + 0.09 = 0.39, level with the main ellipse, so they fill out
    // the hair beside the ears without widening the head.
    return SmoothUnion(Ellipse(p - P{0, 0.02f}, {0.39f, 0.3f}), Ellipse(Mirror(p) - P{0.3f, -0.12f}, {0.09f, 0.16f}), 0.05f);
}

Picture HairBack() {
    PartCanvas c(0.9f, 0.7f);
    c.Solid(Slick, kHair.light, kHair.dark, 0.3f, -0.3f, palette::kInk);
    c.Gloss(Slick, 0.3f, 0.0f, 0.3f);
    return c.ToPicture();
}

// Over the brow: hair parted on the left and swept to the right, one curl falling forward.
float SweptFringe(P p) {
    const float cap = Ellipse(p - P{0, -0.24f}, {0.37f, 0.42f});
    // The value is negative above the edge, so hair is kept there. The edge climbs from y = 0.02
    // at x = -0.35 to 0.02 + 0.16 * 0.3 = 0.068 at x = 0.35.
    const float parting = (0.02f + 0.16f * (p.x + 0.35f) / 0.7f * 0.3f) - p.y;  // its edge rising to the right
    // The factor leaves the zero line, and so the hair's edge, where it was. It only slows how
    // fast the value grows away from that line.
    const float swept = Both(cap, parting * 0.9f);
    // A ring of radius 0.05 and thickness 0.036 around (0.04, -0.06). The next line keeps the half
    // where the x and y offsets from that centre add up to more than zero: (0.05, 0) stays and
    // (-0.05, 0) goes.
    const float curl = std::fabs(Circle(p - P{0.04f, -0.06f}, 0.05f)) - 0.018f;
    const float curlOpen = Both(curl, -(p.x - 0.04f) - (p.y + 0.06f));  // a hook, open at its lower left
    return Union(swept, curlOpen);
}

Picture HairFront() {
    PartCanvas c(0.8f, 0.4f);
    c.Solid(SweptFringe, kHair.light, kHair.dark, 0.16f, -0.1f, palette::kInk);
    // Repaints only above y = 0.1, over the ink there. The slanted edge lies no higher than about
    // 0.07, so its outline survives. The tones and the y range have to match the Solid call.
    c.Shaded(SweptFringe, [](P p) { return 0.1f - p.y; }, kHair.light, kHair.dark, 0.16f, -0.1f);
    HairShine(c, SweptFringe, {0, -0.24f}, {0.3f, 0.35f}, 0.03f, 0.04f, {0.85f, 0.75f, 1.0f, 1});
    c.Gloss(SweptFringe, 0.16f, 0.0f, 0.3f);
    return c.ToPicture();
}

Picture Hat() {
    PartCanvas c(0.9f, 0.8f);
    auto crown = [](P p) {
        // The flare is zero at y = -0.2 and 0.02 at y = 0.36, so the half width grows from about
        // 0.25 at the foot to 0.27 at the top.
        const float flare = 0.02f * (p.y + 0.2f) / 0.56f;  // a little wider at the top
        return RoundedBox(p - P{0, 0.1f}, {0.25f + flare, 0.28f}, 0.05f);
    };
    auto brim = [](P p) { return Ellipse(p - P{0, -0.22f}, {0.42f, 0.075f}); };
    // The brim goes first because the crown's foot at y = -0.18 falls within the brim's -0.295 to
    // -0.145. Drawn the other way round, the brim would cut across the crown.
    c.Solid(brim, kHat.light, kHat.dark, -0.16f, -0.28f, palette::kInk);
    c.Solid(crown, kHat.light, kHat.dark, 0.38f, -0.2f, palette::kInk);
    auto inside = [&](P p) { return crown(p) + kFigureOutline; };
    c.Detail([](P p) { return std::fabs(p.y + 0.1f) - 0.05f; }, inside, kPink);
    // A gold star pinned on the band.
    auto star = [](P p) { const P q = p - P{0.14f, -0.1f}; return Star({q.x, -q.y}, 0.06f, 0.45f) - 0.005f; };
    // Star is written for y pointing down, which is why the shape above negates q.y; without that
    // its single top point would face the floor.
    c.Solid(star, kGold.light, kGold.dark, -0.05f, -0.15f, palette::kInk, 0.012f);
    c.Gloss(crown, 0.38f, 0.1f, 0.35f);
    return c.ToPicture();
}

Picture Monocle() {
    PartCanvas c(0.24f, 0.5f);
    auto chain = [](P p) {
        return Polyline(p, {{0.05f, 0.03f}, {0.07f, -0.05f}, {0.05f, -0.13f}, {0.01f, -0.19f}, {0.0f, -0.22f}}, 0.008f);
    };
    // The chain starts about 0.086 from the glass's centre, right at the rim, and is drawn before
    // the ring so that the ring covers its end.
    c.Fill(chain, kGold.dark);
    auto glass = [](P p) { return Circle(p - P{0, 0.1f}, 0.085f); };
    c.Fill(glass, {0.85f, 0.95f, 1.0f, 0.2f});
    // The glint is a diagonal stripe along x + y = 0.12. Its mask lies 0.02 inside the glass, at
    // radius 0.065, just short of the ring's inner edge at 0.085 - 0.016 = 0.069.
    c.Detail([](P p) { return std::fabs(p.x + (p.y - 0.12f)) - 0.014f; }, [&](P p) { return glass(p) + 0.02f; }, {1, 1, 1, 0.55f});
    auto ring = [&](P p) { return std::fabs(glass(p)) - 0.016f; };
    c.Solid(ring, kGold.light, kGold.dark, 0.19f, 0.01f, palette::kInk, 0.008f);
    return c.ToPicture();
}

float Coat(P p) {
    // The upper part reaches down to y = -0.06 and the tails up to 0.09. They need this overlap to
    // blend into one coat with no gap at the waist.
    const float upper = Polygon(p, {{-0.28f, 0.52f}, {0.28f, 0.52f}, {0.24f, 0.0f}, {-0.24f, 0.0f}}) - 0.06f;
    // The tails, parted in the middle.
    const float tails = Cut(Polygon(p, {{-0.26f, 0.05f}, {0.26f, 0.05f}, {0.32f, -0.5f}, {-0.32f, -0.5f}}) - 0.04f,
                            Polygon(p, {{0, -0.12f}, {0.1f, -0.6f}, {-0.1f, -0.6f}}));
    return SmoothUnion(upper, tails, 0.04f);
}

Picture Body() {
    PartCanvas c(0.82f, 1.2f);
    c.Solid(Coat, kCoat.light, kCoat.dark, 0.55f, -0.55f, palette::kInk);
    auto inside = [](P p) { return Coat(p) + kFigureOutline; };
    // The shirt front, the lapels either side of it and the cravat.
    auto shirt = [](P p) { return Polygon(p, {{-0.14f, 0.6f}, {0.14f, 0.6f}, {0.05f, 0.05f}, {-0.05f, 0.05f}}); };
    // The shirt runs up to y = 0.6, past the coat's top at 0.58, and is trimmed by the mask. It
    // has no outline of its own; the lapels drawn next put ink along its sides.
    c.Shaded(shirt, inside, kWhite.light, kWhite.dark, 0.5f, 0.05f);
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying x by `side` reflects the sample point, so one polygon given for positive x
        // yields both lapels. The reversed winding does not matter to Polygon.
        auto lapel = [&](P p) { return Polygon({side * p.x, p.y}, {{0.06f, 0.08f}, {0.15f, 0.56f}, {0.24f, 0.42f}, {0.17f, 0.3f}}); };
        c.Detail(lapel, inside, palette::Darker(kCoat.dark, 0.1f));
        c.Line(lapel, 0.01f, inside, palette::kInk);
    }
    auto cravat = [](P p) {
        const P q = p - P{0, 0.38f};
        return SmoothUnion(Ellipse(q - P{0, 0.06f}, {0.07f, 0.05f}), Polygon(q, {{-0.05f, 0.04f}, {0.05f, 0.04f}, {0.07f, -0.16f}, {0, -0.2f}, {-0.07f, -0.16f}}), 0.02f);
    };
    c.Solid(cravat, palette::Lighter(kPink, 0.25f), palette::Darker(kPink, 0.2f), 0.5f, 0.18f, palette::kInk, 0.012f);
    c.Gloss(cravat, 0.5f, 0.3f, 0.4f, 0.3f, 0.012f, 0.012f);
    // The shading range moves with y, so each of the four buttons runs from light to dark over its
    // own 0.06 height. A fixed range would leave the lower pair darker than the upper.
    for (float y : {0.0f, -0.14f})
        for (float side : {-1.0f, 1.0f}) {
            auto button = [&](P p) { return Circle(p - P{side * 0.1f, y}, 0.03f); };
            c.Solid(button, kGold.light, kGold.dark, y + 0.03f, y - 0.03f, palette::kInk, 0.008f);
            c.Gloss(button, y + 0.03f, y, 0.5f, 0.2f, 0.008f, 0.006f);
        }
    c.Gloss(Coat, 0.55f, 0.1f, 0.3f);
    return c.ToPicture();
}

}  // namespace

// Hat and monocle stay separate pieces, so they can be placed apart from the head. As with the
// other rivals, names are not checked for duplicates, and the parts have to exist before
// AddPortraitArt runs.
void AddRival1Art(std::vector<ArtPiece>& art) {
    art.push_back({"rival_1_head", Head()});
    art.push_back({"rival_1_hair_back", HairBack()});
    art.push_back({"rival_1_hair_front", HairFront()});
    art.push_back({"rival_1_hat", Hat()});
    art.push_back({"rival_1_monocle", Monocle()});
    art.push_back({"rival_1_body", Body()});
    // Cuff and hand share kWhite, so the two read as one glove even though Arm outlines them
    // separately.
    ArmLook arm;
    arm.width = 0.22f;
    arm.length = 0.92f;
    arm.shoulder = 0.09f;
    arm.wrist = 0.07f;
    arm.sleeve = kCoat;
    arm.cuff = kWhite;
    arm.hand = kWhite;
    arm.handRadius = 0.08f;
    art.push_back({"rival_1_arm", Arm(arm)});
    // `pointed` makes the shoe's heel follow legHalfWidth, so changing the leg's thickness also
    // reshapes the shoe. `stripe` keeps its zero alpha, so no band is drawn.
    LegLook leg;
    leg.width = 0.28f;
    leg.length = 1.1f;
    leg.legHalfWidth = 0.085f;
    leg.shoeHalfWidth = 0.12f;
    leg.shoeHeight = 0.14f;
    leg.pointed = true;
    leg.leg = {{0.22f, 0.18f, 0.32f, 1}, {0.09f, 0.07f, 0.14f, 1}};
    leg.shoe = {{0.3f, 0.26f, 0.4f, 1}, {0.06f, 0.05f, 0.1f, 1}};
    leg.sole = {0.6f, 0.12f, 0.3f, 1};
    art.push_back({"rival_1_leg", Leg(leg)});
}

}  // namespace art
