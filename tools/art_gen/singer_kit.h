// What the singers' pictures share: a colour's light and dark for shading, the shine band
// across hair, and the arm and the leg every singer is drawn with (a sleeve or bare arm ending
// in a hand; a trouser or bare leg ending in a shoe), each the same on both sides so one
// picture serves the left and the right.
#pragma once
#include "tools/art_gen/palette.h"
#include "tools/art_gen/part_canvas.h"

namespace art {

struct Tone {
    Rgba light, dark;  // a shape's colour at its top and at its bottom
};

// A glossy ring of light across hair: a band `width` units wide along an ellipse about
// `centre`, above `lowest`, inside `hair`.
template <class D>
void HairShine(PartCanvas& c, D&& hair, P centre, P radius, float width, float lowest, Rgba light) {
    c.Detail([&](P p) { return Both(std::fabs(Ellipse(p - centre, radius)) - width / 2, lowest - p.y); },
             [&](P p) { return hair(p) + kFigureOutline; }, WithAlpha(light, 0.55f));
}

struct ArmLook {
    float width = 0.26f, length = 0.8f;  // the picture, in units
    float shoulder = 0.105f, wrist = 0.08f;  // half the sleeve's width at either end
    Tone sleeve;
    Tone cuff;                           // a = 0: no cuff (a bangle on a bare arm)
    Tone hand;
    float handRadius = 0.09f;
};
Picture Arm(const ArmLook& look);

struct LegLook {
    float width = 0.32f, length = 0.86f;
    float legHalfWidth = 0.11f;
    Tone leg;
    Tone shoe;
    Rgba sole;
    float shoeHalfWidth = 0.13f, shoeHeight = 0.16f;
    Tone turnUp{};            // a band at the trouser's foot, a = 0 for none
    bool pointed = false;  // a pointed shoe (a showman's) instead of a round one
    Rgba stripe{0, 0, 0, 0};  // a band across the shoe, a = 0 for none
};
Picture Leg(const LegLook& look);

}  // namespace art
