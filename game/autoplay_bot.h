// The driver's autoplay: before each frame it puts the primary touch under the player note that
// comes next (staying under a held hold note unless another note is about to land), so that a
// run can be won without a person.
#pragma once
#include "engine/math/vec.h"

namespace lf {
class Engine;
}

class AutoplayBot {
public:
    // How close to the target line (world units above it) a note must be to pull the catcher
    // away from a hold.
    static constexpr float kUrgent = 1.2f;

    void SetOn(bool on) { on_ = on; }
    bool On() const { return on_; }
    // Pushes this frame's touch events.
    void BeforeFrame(lf::Engine& engine);

private:
    bool on_ = false;
    bool down_ = false;
    lf::Vec2 last_;
};
