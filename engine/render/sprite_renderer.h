// Draws a sprite (or, without one, a plain rectangle of `size` world units) at its object,
// tinted by `color`, in `sortingOrder` (higher draws later, on top).
#pragma once
#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/render/sprite.h"

namespace lf {

class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    Vec2 size{1, 1};
    int sortingOrder = 0;

    template <class S>
    static void Settings(S& s) {
        s("sprite", &SpriteRenderer::sprite);
        s("color", &SpriteRenderer::color);
        s("size", &SpriteRenderer::size);
        s("sortingOrder", &SpriteRenderer::sortingOrder);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    uint64_t drawOrder_ = 0;
};

}  // namespace lf
