// An image whose picture is picked by name from a sprite atlas.
#pragma once
#include <string_view>

#include "engine/object/component.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_atlas.h"

class UISprite : public lf::Component {
public:
    const lf::SpriteAtlas* Atlas = nullptr;
    lf::Ref<lf::Image> image;

    template <class S>
    static void Settings(S& s) {
        s("Atlas", &UISprite::Atlas);
        s("image", &UISprite::image);
    }

    // Shows the atlas's picture of that name (none when the atlas has no such picture).
    void SetSprite(std::string_view spriteName);
    void SetAlpha(float alpha);
    void SetColor(lf::Color c);
    void MakePixelPerfect();
    void Show();
    void Hide();

protected:
    void Start() override;
};
