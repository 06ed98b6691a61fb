// Base of everything a canvas draws (images, texts): a colour, whether it takes touches,
// and how to draw itself into the UI pass.
#pragma once
#include "engine/math/vec.h"
#include "engine/object/component.h"

namespace lf {

class RectTransform;
class UIDrawContext;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Draws at the element's rectangle; `alpha` is the product of the groups above.
    virtual void DrawUI(UIDrawContext& ctx, float alpha) = 0;
    RectTransform* Rect() const;

    // A button's colour tint, multiplied into `color` only while the graphic draws (the UI
    // system's draw step calls DrawTinted); `color` itself is never changed by it.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    void DrawTinted(UIDrawContext& ctx, float alpha);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color tint_ = Color::White();
};

}  // namespace lf
