#include "engine/ui/graphic.h"

#include "engine/object/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/rect_transform.h"

namespace lf {

RectTransform* Graphic::Rect() const {
    const uint64_t stamp = Object().ComponentsStamp();
    if (rectStamp_ != stamp) {
        rect_ = Object().GetComponent<RectTransform>();
        rectStamp_ = stamp;
    }
    return rect_;
}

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
    if (UISystem* ui = GetWorld().Get<UISystem>()) ui->OnGraphicEnabled();
}

void Graphic::OnDisable() {
    if (UISystem* ui = GetWorld().Get<UISystem>()) ui->OnGraphicDisabled();
}

}  // namespace lf
