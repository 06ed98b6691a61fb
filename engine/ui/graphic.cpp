#include "engine/ui/graphic.h"

#include "engine/app/engine.h"
#include "engine/ui/rect_transform.h"

namespace lf {

RectTransform* Graphic::Rect() const { return Object().GetComponent<RectTransform>(); }

void Graphic::DrawTinted(UIDrawContext& ctx, float alpha) {
    if (tint_ == Color::White()) {
        DrawUI(ctx, alpha);
        return;
    }
    // The tint is the button's look, not the graphic's colour: put in for this draw only.
    const Color own = color;
    color = {own.r * tint_.r, own.g * tint_.g, own.b * tint_.b, own.a * tint_.a};
    DrawUI(ctx, alpha);
    color = own;
}

void Graphic::OnEnable() {
    if (Engine* engine = GetWorld().GetEngine()) engine->UI().OnGraphicEnabled();
}

void Graphic::OnDisable() {
    if (Engine* engine = GetWorld().GetEngine()) engine->UI().OnGraphicDisabled();
}

}  // namespace lf
