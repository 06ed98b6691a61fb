// The panel manager's count-up tasks. They work in the engine's fixed steps: as frames are
// 1/60 s and a fixed step is 0.02 s, each frame runs the steps that have fallen due on the
// game clock since the task started (none, one or more), then waits for the next frame.
#include <cmath>
#include <cstdint>

#include "engine/object/world.h"
#include "engine/time/game_clock.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_label.h"
#include "game/util/number_format.h"

namespace {

// Counts the fixed steps that have fallen due on the game clock since it was made.
class FixedSteps {
public:
    explicit FixedSteps(const lf::GameClock& clock)
        : clock_(clock), start_(clock.TimeTicks()), stepTicks_(lf::GameClock::ToTicks(clock.FixedDeltaTime())) {}

    // The steps due now that have not been taken yet; they count as taken.
    int64_t Take() {
        const int64_t due = stepTicks_ > 0 ? (clock_.TimeTicks() - start_) / stepTicks_ : 0;
        const int64_t fresh = due - taken_;
        taken_ = due;
        return fresh;
    }

private:
    const lf::GameClock& clock_;
    int64_t start_;
    int64_t stepTicks_;
    int64_t taken_ = 0;
};

constexpr float kCountSeconds = 0.3f;

}  // namespace

lf::Task GUIManager::TextAnim(UILabel* label, int64_t oldValue, int64_t newValue) {
    if (!label) co_return;
    lf::Ref<UILabel> target(label);
    const lf::GameClock& clock = label->GetWorld().Clock();
    const float dt = clock.FixedDeltaTime();
    const float speed = dt * (static_cast<float>(newValue - oldValue) / kCountSeconds) * 0.5f;
    if (std::abs(speed) <= 1) {
        if (target) target->text(FormatNumber(newValue));
        co_return;
    }
    const int64_t stepValue = static_cast<int64_t>(speed);  // cut toward zero
    int64_t current = oldValue;
    float progress = 0;
    FixedSteps steps(clock);
    for (;;) {
        co_await lf::WaitNextFrame();
        for (int64_t n = steps.Take(); n > 0; --n) {
            if (!target) co_return;
            progress += dt;
            current += stepValue;
            target->text(FormatNumber(current));
            if (progress >= kCountSeconds) {
                target->text(FormatNumber(newValue));
                co_return;
            }
        }
    }
}

lf::Task GUIManager::ProgressAnim(lf::Image* bar, float oldValue, float newValue) {
    if (!bar) co_return;
    lf::Ref<lf::Image> target(bar);
    const lf::GameClock& clock = bar->GetWorld().Clock();
    const float dt = clock.FixedDeltaTime();
    const float speed = (newValue - oldValue) * dt;
    float current = oldValue;
    float progress = 0;
    FixedSteps steps(clock);
    for (;;) {
        co_await lf::WaitNextFrame();
        for (int64_t n = steps.Take(); n > 0; --n) {
            if (!target) co_return;
            progress += dt;
            current += speed;
            target->SetFillAmount(current);
            if (progress >= 1) {
                target->SetFillAmount(newValue);
                co_return;
            }
        }
    }
}
