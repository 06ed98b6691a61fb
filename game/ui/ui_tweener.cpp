/*
 * Turns a list of timed steps into immediate poses and running tweens on Root's object. Reset and
 * Complete write one end of the steps through Apply and SetValue, while PlayAnim starts a StepTask
 * for the steps that animate something and schedules one finish call for the longest. That call
 * runs the callbacks first and then snaps to the matching end state. AnimIn, AnimOut and auto play
 * set the starting pose beforehand, so steps still waiting out their delay already show it.
 */
#include "game/ui/ui_tweener.h"

#include <algorithm>

#include "engine/tween/tweens.h"

namespace {

using ANIM = UITweener::ANIM;

// Relies on the four move values being contiguous in the enum, 1 to 4.
bool IsMove(ANIM anim) { return anim >= ANIM::MOVE_LEFT && anim <= ANIM::MOVE_DOWN; }

lf::Vec3 Direction(ANIM anim) {
    switch (anim) {
        case ANIM::MOVE_LEFT: return {-1, 0, 0};
        case ANIM::MOVE_RIGHT: return {1, 0, 0};
        case ANIM::MOVE_UP: return {0, 1, 0};
        case ANIM::MOVE_DOWN: return {0, -1, 0};
        default: return {0, 0, 0};
    }
}

}  // namespace

float UITweener::MaxDuration() const {
    float longest = 0;
    // Steps run side by side, so 0.5 s of delay plus 0.3 s outlasts an undelayed 0.6 s step: the
    // result is 0.8.
    for (const AnimUISetup& step : Anims) longest = std::max(longest, step.Delay + step.Duration);
    return longest;
}

void UITweener::Reset() { Apply(false); }

void UITweener::Complete() { Apply(true); }

void UITweener::Apply(bool endValues) {
    StopFades();
    // List order matters: two moves each write originPos plus their own offset, so the later one
    // wins and they do not add up.
    for (const AnimUISetup& step : Anims) SetValue(step, endValues ? step.ValueTo : step.ValueFrom);
}

void UITweener::SetValue(const AnimUISetup& step, float v) {
    lf::CanvasGroup* root = Root.Get();
    if (!root) return;
    lf::Transform& t = root->Object().GetTransform();
    if (IsMove(step.Anim)) {
        t.SetLocalPosition(originPos + Direction(step.Anim) * v);
    } else if (step.Anim == ANIM::SCALE) {
        t.SetLocalScale({v, v, v});
    } else if (step.Anim == ANIM::FADE) {
        root->SetAlpha(v);
    }
}

void UITweener::StopFades() {
    // The fades are the tweens of the alpha group itself; moves and scales are its object's.
    if (lf::CanvasGroup* root = Root.Get()) lf::KillTweensOf(root, false);
}

void UITweener::PlayAnim(bool forward) {
    StopFades();
    if (Anims.empty()) {
        if (forward) {
            ForwardFinish();
        } else {
            ReserveFinish();
        }
        return;
    }
    for (const AnimUISetup& step : Anims) {
        if (IsMove(step.Anim) || step.Anim == ANIM::SCALE || step.Anim == ANIM::FADE) StartTask(StepTask(step, forward));
    }
    CancelInvoke();
    if (forward) {
        Invoke("ForwardFinish", MaxDuration(), [this] { ForwardFinish(); });
    } else {
        Invoke("ReserveFinish", MaxDuration(), [this] { ReserveFinish(); });
    }
}

// The step is taken by value so that the coroutine's frame holds its own copy across the wait.
// Reverse swaps the two ends but keeps the same delay.
lf::Task UITweener::StepTask(AnimUISetup step, bool forward) {
    const float from = forward ? step.ValueFrom : step.ValueTo;
    const float to = forward ? step.ValueTo : step.ValueFrom;
    if (step.Delay > 0) co_await Wait(step.Delay);
    // Looked up only after the wait, since Root may have gone in the meantime.
    lf::CanvasGroup* root = Root.Get();
    if (!root) co_return;
    SetValue(step, from);
    lf::GameObject& animated = root->Object();
    lf::TweenHandle tween;
    if (IsMove(step.Anim)) {
        tween = lf::Tween(*this).LocalMove(animated, originPos + Direction(step.Anim) * to, step.Duration);
    } else if (step.Anim == ANIM::SCALE) {
        tween = lf::Tween(*this).Scale(animated, to, step.Duration);
    } else {
        tween = lf::Tween(*this).Float(root, from, to, step.Duration, [root](float v) { root->SetAlpha(v); });
    }
    // The tween is this tweener's: it ends with it, so its callback never outlives it.
    tween.OnComplete([this] {
        if (HideInFinish) Object().SetActive(false);
    });
}

void UITweener::AnimIn() {
    Reset();
    PlayAnim(true);
}

void UITweener::AnimOut() {
    Complete();
    PlayAnim(false);
}

void UITweener::ForwardFinish() {
    OnForwardFinish.Invoke();
    Complete();
}

void UITweener::ReserveFinish() {
    OnReserveFinish.Invoke();
    Reset();
}

void UITweener::OnEnable() {
    if (AutoPlay) {
        Reset();
        PlayAnim(true);
    }
}
