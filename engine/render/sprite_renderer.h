// Draws a sprite (or, without one, a plain rectangle of `size` world units) at its object,
// tinted by `color`, in `sortingOrder` (higher draws later, on top). A sprite is drawn at its
// own size (its texels over its pixels per unit), or stretched over `size` ("drawMode":
// "Stretched": the backdrop and the lanes, drawn from small pictures).
#pragma once
#include "engine/json/enum_traits.h"
#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/render/sprite.h"

namespace lf {

class SpriteRenderer : public Component {
public:
    enum class DrawMode { Simple = 0, Stretched = 1 };

    const Sprite* sprite = nullptr;
    Color color = Color::White();
    Vec2 size{1, 1};
    int sortingOrder = 0;
    DrawMode drawMode = DrawMode::Simple;

    template <class S>
    static void Settings(S& s) {
        s("sprite", &SpriteRenderer::sprite);
        s("color", &SpriteRenderer::color);
        s("size", &SpriteRenderer::size);
        s("sortingOrder", &SpriteRenderer::sortingOrder);
        s("drawMode", &SpriteRenderer::drawMode);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    uint64_t drawOrder_ = 0;
    int64_t listSlot_ = -1;  // where the renderer lists it while enabled; -1 when not listed
};

}  // namespace lf

template <>
struct lf::EnumTraits<lf::SpriteRenderer::DrawMode> {
    static constexpr EnumEntry<lf::SpriteRenderer::DrawMode> entries[] = {
        {"Simple", lf::SpriteRenderer::DrawMode::Simple}, {"Stretched", lf::SpriteRenderer::DrawMode::Stretched}};
};
