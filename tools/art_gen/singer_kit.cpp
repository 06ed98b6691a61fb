/*
 * Draws an arm or a leg from a table of sizes and tones, with the origin at the picture's centre
 * and y up. Both functions first work out heights from the picture's length, then paint from the
 * far end of the limb's layers to the nearest, so each later shape hides the joint beneath it. A
 * part whose light tone has zero alpha is left out.
 */
#include "tools/art_gen/singer_kit.h"

namespace art {

Picture Arm(const ArmLook& look) {
    PartCanvas c(look.width, look.length);
    // The centre of the shoulder's round end, set low enough that the radius, the outline and a
    // 0.005 margin still fit below the picture's top.
    const float top = look.length / 2 - kFigureOutline - look.shoulder - 0.005f;
    const float handY = -look.length / 2 + kFigureOutline + look.handRadius + 0.005f;
    // The wrist sits 0.9 radii above the hand's centre while the palm reaches 1.05, so sleeve and
    // hand overlap and no gap shows.
    const float wristY = handY + look.handRadius * 0.9f;
    auto hand = [&](P p) {
        // A mitten: the palm and a thumb a little to the side.
        return SmoothUnion(Ellipse(p - P{0, handY}, {look.handRadius, look.handRadius * 1.05f}),
                           Circle(p - P{look.handRadius * 0.75f, handY + look.handRadius * 0.25f}, look.handRadius * 0.42f), 0.02f);
    };
    auto sleeve = [&](P p) { return Tapered(p, {0, wristY + look.wrist * 0.5f}, look.wrist, {0, top}, look.shoulder); };
    c.Solid(hand, look.hand.light, look.hand.dark, handY + look.handRadius, handY - look.handRadius, palette::kInk);
    c.Gloss(hand, handY + look.handRadius, handY, 0.3f);
    c.Solid(sleeve, look.sleeve.light, look.sleeve.dark, top, wristY, palette::kInk);
    c.Gloss(sleeve, top + look.shoulder, top - 0.2f, 0.3f);
    if (look.cuff.light.a > 0) {
        auto cuff = [&](P p) { return RoundedBox(p - P{0, wristY + 0.02f}, {look.wrist + 0.012f, 0.04f}, 0.03f); };
        c.Solid(cuff, look.cuff.light, look.cuff.dark, wristY + 0.06f, wristY - 0.02f, palette::kInk);
        c.Gloss(cuff, wristY + 0.06f, wristY + 0.02f, 0.3f);
    }
    return c.ToPicture();
}

Picture Leg(const LegLook& look) {
    PartCanvas c(look.width, look.length);
    const float top = look.length / 2;
    const float bottom = -look.length / 2 + kFigureOutline + 0.005f;
    const float shoeY = bottom + look.shoeHeight / 2;
    auto leg = [&](P p) {
        const float h = (top - shoeY) / 2;
        // The widening is zero at the shoe and 0.024 at the top, so a half width of 0.085 becomes
        // 0.109. The box ends flush with the picture's top, leaving no margin there.
        return RoundedBox(p - P{0, shoeY + h}, {look.legHalfWidth + 0.012f * (p.y - shoeY) / h, h}, 0.04f);
    };
    auto shoe = [&](P p) {
        const P q = p - P{0, shoeY};
        // The radius stays 0.005 under half the height because RoundedBox needs it no larger than
        // either half size; shoeHalfWidth has to be at least as large.
        if (!look.pointed) return RoundedBox(q, {look.shoeHalfWidth, look.shoeHeight / 2}, look.shoeHeight / 2 - 0.005f);
        // Narrow at the heel above, a wide rounded toe below.
        return SmoothUnion(Ellipse(q - P{0, -0.02f}, {look.shoeHalfWidth, look.shoeHeight * 0.36f}),
                           RoundedBox(q - P{0, 0.03f}, {look.legHalfWidth * 0.9f, look.shoeHeight * 0.3f}, 0.03f), 0.03f);
    };
    c.Solid(leg, look.leg.light, look.leg.dark, top, shoeY, palette::kInk);
    c.Gloss(leg, top, top - 0.3f, 0.22f);
    if (look.turnUp.light.a > 0) {
        auto band = [&](P p) { return RoundedBox(p - P{0, shoeY + look.shoeHeight * 0.5f + 0.02f}, {look.legHalfWidth + 0.015f, 0.035f}, 0.025f); };
        c.Solid(band, look.turnUp.light, look.turnUp.dark, shoeY + 0.1f, shoeY + 0.05f, palette::kInk);
    }
    // Painted after the leg, whose box ends at the shoe's middle, to cover that end.
    c.Solid(shoe, look.shoe.light, look.shoe.dark, shoeY + look.shoeHeight / 2, bottom, palette::kInk);
    auto inside = [&](P p) { return shoe(p) + kFigureOutline; };
    c.Detail([&](P p) { return p.y - (bottom + look.shoeHeight * 0.28f); }, inside, look.sole);
    if (look.stripe.a > 0)
        c.Detail([&](P p) { return std::fabs(p.y - (shoeY + look.shoeHeight * 0.12f)) - 0.016f; }, inside, look.stripe);
    c.Gloss(shoe, shoeY + look.shoeHeight / 2, shoeY - 0.02f, 0.5f);
    return c.ToPicture();
}

}  // namespace art
