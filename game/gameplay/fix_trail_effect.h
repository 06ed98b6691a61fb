// Clears the trails of an effect when its object is put away, so that a reused effect does not
// draw a streak from where it was last.
#pragma once
#include <vector>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/trail_renderer.h"

class FixTrailEffect : public lf::Component {
public:
    std::vector<lf::Ref<lf::TrailRenderer>> trails;

    template <class S>
    static void Settings(S& s) {
        s("trails", &FixTrailEffect::trails);
    }

protected:
    void OnDisable() override;
};
