// The judgement popup over the stage: miss, good or perfect, shown for 1.4 s (in for 0.2 s,
// held, out from 0.7 s), then put back in its pool. A new showing during the fade starts over.
#pragma once
#include <vector>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

class ObjectPerfect : public lf::Component {
public:
    lf::Ref<lf::SpriteRenderer> image;
    std::vector<const lf::Sprite*> lsSprite;  // 0 miss, 1 good, 2 perfect

    template <class S>
    static void Settings(S& s) {
        s("image", &ObjectPerfect::image);
        s("lsSprite", &ObjectPerfect::lsSprite);
    }

    void Setup(int state);
};
