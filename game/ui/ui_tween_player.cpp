/*
 * Plays the listed tweeners together, forward or backward, and runs the callbacks of that
 * direction once, by a delayed call set to the longest duration. An empty list finishes at once,
 * within the call.
 */
#include "game/ui/ui_tween_player.h"

#include <algorithm>
#include <string>

// Inactive tweeners count here though Play skips them: with an active one of 0.5 s and an inactive
// one of 2 s, the finish comes after 2 s.
float UITweenPlayer::MaxDuration() const {
    float longest = 0;
    for (const lf::Ref<UITweener>& tweener : ListTween) {
        if (tweener) longest = std::max(longest, tweener->MaxDuration());
    }
    return longest;
}

void UITweenPlayer::PlayForward() { Play(true); }

void UITweenPlayer::PlayReserve() { Play(false); }

void UITweenPlayer::Play(bool forward) {
    if (ListTween.empty()) {
        if (forward) {
            ForwardFinish();
        } else {
            ReserveFinish();
        }
        return;
    }
    for (const lf::Ref<UITweener>& ref : ListTween) {
        UITweener* tweener = ref.Get();
        if (!tweener || !tweener->Object().ActiveSelf()) continue;
        if (forward) {
            tweener->Reset();
        } else {
            tweener->Complete();
        }
        tweener->PlayAnim(forward);
    }
    // A name of its own, so that no later play's call replaces it.
    std::string name = (forward ? "ForwardFinish#" : "ReserveFinish#") + std::to_string(++plays_);
    // Overlapping plays each keep their finish: ForwardFinish#1 and ReserveFinish#2 can be pending
    // together.
    if (forward) {
        Invoke(name, MaxDuration(), [this] { ForwardFinish(); });
    } else {
        Invoke(name, MaxDuration(), [this] { ReserveFinish(); });
    }
}

void UITweenPlayer::ForwardFinish() { OnForwardFinish.Invoke(); }

void UITweenPlayer::ReserveFinish() { OnReserveFinish.Invoke(); }

void UITweenPlayer::OnEnable() {
    if (AutoPlay) PlayForward();
}
