/*
 * Plays through synthetic touches: on a frame with play running it picks one note from the
 * controller's list and aims the primary pointer at that note's x on the target line. The pressed
 * flag and the last point carry over between frames, so a press is followed by moves and, once
 * play or the bot stops, by a release where the touch last was.
 */
#include "game/autoplay_bot.h"

#include "engine/app/driver.h"
#include "engine/app/engine.h"
#include "engine/render/camera.h"
#include "game/core/context.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/object_move.h"

void AutoplayBot::BeforeFrame(lf::Engine& engine) {
    GameplayController* controller = GameplayController::Current();
    lf::Camera* camera = lf::Camera::Main(engine.GetWorld());
    const bool playing = Context::Current().isPlaying && controller && camera;
    constexpr int64_t kPointer = lf::Driver::kTouchPointer;
    if (!on_ || !playing) {
        if (down_) {
            engine.PushEvent({lf::PlatformEvent::Kind::PointerUp, last_, kPointer});
            down_ = false;
        }
        return;
    }
    // A touch that is not the primary one (a press of the driver's went down first) is put down
    // again until it is.
    const lf::Input& input = engine.GetInput();
    if (down_ && !(input.TouchHeld() && input.TouchPointer() == kPointer)) down_ = false;
    const ObjectMove* next = nullptr;  // the lowest note still to catch
    const ObjectMove* held = nullptr;  // a caught hold note still scoring
    for (const lf::Ref<ObjectMove>& ref : controller->lsObjectMove) {
        const ObjectMove* note = ref.Get();
        if (!note || !note->Object().ActiveSelf() || !note->ishit) continue;
        const float y = note->GetTransform().Position().y;
        if (note->active && y >= ObjectMove::kMissY) {
            if (!next || y < next->GetTransform().Position().y) next = note;
        } else if (!note->active && note->isBonusScore) {
            held = note;
        }
    }
    const ObjectMove* chase = next;
    // A held note keeps the touch until the next one is at most kUrgent above the target line: at
    // 1.5 above it the touch stays on the hold, at 1.0 it leaves for the next note.
    if (held && (!next || next->GetTransform().Position().y > ObjectMove::kTargetY + kUrgent)) chase = held;
    // With nothing to chase, a pressed touch stays down where it is.
    if (!chase) return;
    const float x = chase->GetTransform().Position().x;
    const lf::Vec2 point = camera->WorldToScreenPoint({x, ObjectMove::kTargetY, 0});
    if (!down_) {
        engine.PushEvent({lf::PlatformEvent::Kind::PointerDown, point, kPointer});
        down_ = true;
    } else if (point.x != last_.x || point.y != last_.y) {
        engine.PushEvent({lf::PlatformEvent::Kind::PointerMove, point, kPointer});
    }
    last_ = point;
}
