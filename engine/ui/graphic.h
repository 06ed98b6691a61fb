// Base of everything a canvas draws (images, texts): a colour, whether it takes touches,
// and how to draw itself into the UI pass.
#pragma once
#include <cstdint>

#include "engine/math/vec.h"
#include "engine/object/component.h"

namespace lf {

class RectTransform;
class UIDrawContext;

class Graphic : public Component {
public:
    using IndexedKind = Graphic;
    KindMask Kinds() const override { return Component::Kinds() | KindBit<Graphic>(); }

    Color color = Color::White();
    bool raycastTarget = true;

    // Draws at the element's rectangle; `alpha` is the product of the groups above.
    virtual void DrawUI(UIDrawContext& ctx, float alpha) = 0;
    // The element's rectangle on this object (kept until the object's components change).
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
    mutable RectTransform* rect_ = nullptr;
    mutable uint64_t rectStamp_ = 0;  // the object's components stamp when rect_ was found (never 0)
};

}  // namespace lf
