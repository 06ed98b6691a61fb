// The first opponent: small and quick, a lime bob cut straight across the brow, big white
// headphones with pink lights, a deep purple hoodie with a lime zigzag, dark leggings and
// chunky lime trainers.
#include <cmath>

#include "tools/art_gen/singer_art.h"
#include "tools/art_gen/singer_kit.h"

namespace art {
namespace {

// The unnamed namespace keeps Face, Head, Body and the tones local to this source, so the other
// rivals' sources can define the same names without clashing at link time.
constexpr Tone kSkin{{1.0f, 0.91f, 0.86f, 1}, {0.94f, 0.76f, 0.74f, 1}};
constexpr Tone kHair{{0.78f, 1.0f, 0.42f, 1}, {0.32f, 0.72f, 0.26f, 1}};
constexpr Tone kHoodie{{0.52f, 0.34f, 0.8f, 1}, {0.27f, 0.15f, 0.5f, 1}};
constexpr Tone kPhones{{1.0f, 1.0f, 1.0f, 1}, {0.72f, 0.72f, 0.84f, 1}};
constexpr Rgba kLime{0.75f, 1.0f, 0.35f, 1};
constexpr Rgba kPinkLight{1.0f, 0.45f, 0.78f, 1};

float Face(P p) { return Ellipse(p - P{0, -0.02f}, {0.43f, 0.41f}); }

Picture Head() {
    PartCanvas c(1.08f, 1.0f);
    c.Solid(Face, kSkin.light, kSkin.dark, 0.38f, -0.42f, palette::kInk);
    // Raising a signed distance shrinks the shape, so this mask is true only at points at least
    // kFigureOutline deep in the face. Blush clipped by it cannot spill over the ink at the edge.
    auto inside = [](P p) { return Face(p) + kFigureOutline; };
    for (float side : {-1.0f, 1.0f}) c.Blush({side * 0.27f, -0.16f}, {0.09f, 0.055f}, 0.65f, inside, {1.0f, 0.45f, 0.6f, 1});
    // A sticking plaster on one cheek.
    auto plaster = [](P p) { return RoundedBox(Turn(p - P{-0.3f, -0.08f}, 20), {0.06f, 0.025f}, 0.02f); };
    c.Solid(plaster, {1.0f, 0.95f, 0.85f, 1}, {0.95f, 0.85f, 0.72f, 1}, -0.05f, -0.11f, palette::Darker(kSkin.dark, 0.4f), 0.008f);
    c.Gloss(Face, 0.4f, 0.05f, 0.22f);
    return c.ToPicture();
}

// A bob: round over the head, cut straight at the jaw.
float Bob(P p) {
    // The crown tops out at 0.1 + 0.44 = 0.54, and HairBack's canvas ends at 1.12 / 2 = 0.56.
    // Raising or enlarging the ellipse therefore needs a taller canvas too.
    const float crown = Ellipse(p - P{0, 0.1f}, {0.52f, 0.44f});
    // This box spans y -0.42 to 0.1, so it overlaps the crown. Its flat foot gives the straight
    // cut, and the blend below hides the join.
    const float sides = RoundedBox(p - P{0, -0.16f}, {0.55f, 0.26f}, 0.1f);
    return SmoothUnion(crown, sides, 0.06f);
}

Picture HairBack() {
    PartCanvas c(1.22f, 1.12f);
    c.Solid(Bob, kHair.light, kHair.dark, 0.5f, -0.42f, palette::kInk);
    auto inside = [](P p) { return Bob(p) + kFigureOutline; };
    // The cut's strands along the bottom.
    for (float x : {-0.42f, -0.3f, 0.3f, 0.42f})
        c.Line([&](P p) { return p.x - x; }, 0.01f, [&](P p) { return Both(inside(p), p.y + 0.2f); }, palette::Darker(kHair.dark, 0.2f));
    // The ring is kept only above y = 0.15. Its ellipse peaks at 0.1 + 0.34 = 0.44, so what
    // remains is an arch over the crown and not a full loop round the head.
    HairShine(c, Bob, {0, 0.1f}, {0.42f, 0.34f}, 0.045f, 0.15f, {0.95f, 1.0f, 0.8f, 1});
    c.Gloss(Bob, 0.5f, 0.1f, 0.25f);
    return c.ToPicture();
}

// Bangs cut straight across the brow with a notch, and side locks down to the cheeks: the
// hair over the head with a rounded window left for the face.
float Bangs(P p) {
    const float cap = Ellipse(p - P{0, -0.2f}, {0.47f, 0.42f});
    // The window's top is at -0.3 + 0.26 = -0.04, which sets the straight brow line. Its half
    // width of 0.31 leaves hair on both sides out to the cap's edge, and that hair forms the
    // locks.
    const float window = RoundedBox(p - P{0, -0.3f}, {0.31f, 0.26f}, 0.1f);
    const float notch = Polygon(p, {{0.04f, -0.02f}, {0.1f, 0.03f}, {0.14f, -0.02f}});
    // The locks end round above the picture's foot.
    return Both(Cut(cap, Union(window, notch)), RoundedBox(p, {0.49f, 0.19f}, 0.07f));
}

Picture HairFront() {
    PartCanvas c(1.0f, 0.44f);
    c.Solid(Bangs, kHair.light, kHair.dark, 0.2f, -0.2f, palette::kInk);
    // Shaded takes no ink colour, so this repaints the hair above y = 0.08 over the outline Solid
    // put there, while the brow edge and the locks keep theirs. Both calls need the same tones and
    // the same 0.2 to -0.2 range, or a seam would show at 0.08.
    c.Shaded(Bangs, [](P p) { return 0.08f - p.y; }, kHair.light, kHair.dark, 0.2f, -0.2f);
    HairShine(c, Bangs, {0, -0.2f}, {0.37f, 0.32f}, 0.035f, 0.02f, {0.95f, 1.0f, 0.8f, 1});
    c.Gloss(Bangs, 0.2f, 0.0f, 0.2f);
    return c.ToPicture();
}

Picture Headphones() {
    PartCanvas c(1.24f, 0.8f);
    // Taking the absolute distance to the ellipse and subtracting 0.035 leaves a ring 0.07 thick.
    // The second condition keeps only what lies above y = -0.14, which turns the ring into an
    // arch.
    auto band = [](P p) { return Both(std::fabs(Ellipse(p - P{0, -0.12f}, {0.5f, 0.46f})) - 0.035f, -0.14f - p.y); };
    c.Solid(band, kPhones.light, kPhones.dark, 0.36f, -0.1f, palette::kInk);
    c.Gloss(band, 0.36f, 0.2f, 0.4f);
    // Mirror folds the two halves together, so one formula draws both cups. They span y -0.33 to
    // -0.03 and are painted after the band, which hides its cut ends at -0.14.
    auto cup = [](P p) { return RoundedBox(Mirror(p) - P{0.5f, -0.18f}, {0.085f, 0.15f}, 0.075f); };
    c.Solid(cup, kPhones.light, kPhones.dark, -0.03f, -0.33f, palette::kInk);
    auto light = [](P p) { return std::fabs(Ellipse(Mirror(p) - P{0.5f, -0.18f}, {0.04f, 0.09f})) - 0.014f; };
    // Subtracting 0.012 widens the ring's half thickness from 0.014 to 0.026. This faint halo has
    // to go down before the full-strength ring, or it would tint it.
    c.Fill([&](P p) { return light(p) - 0.012f; }, WithAlpha(kPinkLight, 0.35f));
    c.Fill(light, kPinkLight);
    c.Gloss(cup, -0.03f, -0.15f, 0.45f);
    return c.ToPicture();
}

float Hoodie(P p) {
    // Subtracting 0.08 grows the polygon and rounds its corners. The hoodie thus reaches 0.33 +
    // 0.08 = 0.41 at the top and 0.38 to each side at the foot, inside the canvas halves of 0.44
    // and 0.42.
    return Polygon(p, {{-0.22f, 0.33f}, {0.22f, 0.33f}, {0.3f, -0.33f}, {-0.3f, -0.33f}}) - 0.08f;
}

Picture Body() {
    PartCanvas c(0.84f, 0.88f);
    c.Solid(Hoodie, kHoodie.light, kHoodie.dark, 0.4f, -0.4f, palette::kInk);
    auto inside = [](P p) { return Hoodie(p) + kFigureOutline; };
    // The neck opening reaches y = 0.45, above the hoodie's top, and relies on the inside mask to
    // trim it.
    c.Detail([](P p) { return Ellipse(p - P{0, 0.36f}, {0.22f, 0.09f}); }, inside, palette::Darker(kHoodie.dark, 0.15f));
    // The zigzag across the chest.
    std::vector<P> zig;
    // Nine points 0.1125 apart run from x = -0.45 to 0.45, past both sides of the hoodie, so the
    // mask cuts the ends instead of leaving them short. An even last index makes both ends high
    // and the pattern symmetrical.
    for (int i = 0; i <= 8; ++i) zig.push_back({-0.45f + i * 0.1125f, (i % 2 == 0) ? 0.08f : 0.0f});
    c.Detail([&](P p) { return Polyline(p, zig, 0.028f); }, inside, kLime);
    // The pocket, the zip and the hem.
    auto pocket = [](P p) { return RoundedBox(p - P{0, -0.2f}, {0.2f, 0.09f}, 0.05f); };
    c.Detail(pocket, inside, palette::Darker(kHoodie.dark, 0.05f));
    c.Line(pocket, 0.01f, inside, palette::Darker(kHoodie.dark, 0.35f));
    // The zip is drawn after the zigzag and the pocket so that it runs unbroken over both. The hem
    // follows and covers its lower end.
    c.Detail([](P p) { return std::fabs(p.x) - 0.008f; }, [&](P p) { return Both(inside(p), p.y - 0.3f); },
             palette::Darker(kHoodie.dark, 0.35f));
    c.Detail([](P p) { return p.y + 0.33f; }, inside, kLime);
    c.Gloss(Hoodie, 0.4f, 0.0f, 0.28f);
    return c.ToPicture();
}

}  // namespace

// Appends seven pieces and checks for no duplicates, so a second call would add them all again.
// AddPortraitArt needs these parts in place, so this has to run before it.
void AddRival0Art(std::vector<ArtPiece>& art) {
    art.push_back({"rival_0_head", Head()});
    art.push_back({"rival_0_hair_back", HairBack()});
    art.push_back({"rival_0_hair_front", HairFront()});
    art.push_back({"rival_0_headphones", Headphones()});
    art.push_back({"rival_0_body", Body()});
    ArmLook arm;
    arm.width = 0.24f;
    arm.length = 0.68f;
    arm.shoulder = 0.1f;
    arm.wrist = 0.075f;
    arm.sleeve = kHoodie;
    arm.cuff = {kLime, palette::Darker(kLime, 0.3f)};
    arm.hand = kSkin;
    arm.handRadius = 0.08f;
    art.push_back({"rival_0_arm", Arm(arm)});
    // The picture's width has to hold the shoe, which is wider than the leg: 2 * 0.15 = 0.3 out of
    // 0.36. Leaving `pointed` unset selects the round shoe.
    LegLook leg;
    leg.width = 0.36f;
    leg.length = 0.7f;
    leg.legHalfWidth = 0.085f;
    leg.shoeHalfWidth = 0.15f;
    leg.shoeHeight = 0.2f;
    leg.leg = {{0.24f, 0.2f, 0.34f, 1}, {0.12f, 0.1f, 0.2f, 1}};
    leg.shoe = {{0.85f, 1.0f, 0.5f, 1}, {0.45f, 0.8f, 0.28f, 1}};
    leg.sole = {1, 1, 1, 1};
    leg.stripe = {0.55f, 0.3f, 0.8f, 1};
    art.push_back({"rival_0_leg", Leg(leg)});
}

}  // namespace art
