/*
 * Passes settings and queries on to the runner, which holds the tween's record and checks the
 * handle's generation. A handle without a runner does nothing and reads as inactive, yet the
 * setters still return it, so a chain of calls can go on.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_runner.h"

namespace lf {

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (runner_) runner_->SetDelay(*this, seconds);
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (runner_) runner_->SetEase(*this, ease);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(TimeLine line) const {
    if (runner_) runner_->SetUpdate(*this, line);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (runner_) runner_->SetLoops(*this, loops, type);
    return *this;
}

// Without a runner, or for an ended tween, the callback is dropped and never runs.
TweenHandle TweenHandle::OnComplete(TweenCallback fn) const {
    if (runner_) runner_->OnComplete(*this, std::move(fn));
    return *this;
}

TweenHandle TweenHandle::OnUpdate(TweenCallback fn) const {
    if (runner_) runner_->OnUpdate(*this, std::move(fn));
    return *this;
}

void TweenHandle::Pause() const {
    if (runner_) runner_->Pause(*this);
}

void TweenHandle::Play() const {
    if (runner_) runner_->Play(*this);
}

void TweenHandle::Kill(bool complete) const {
    if (runner_) runner_->Kill(*this, complete);
}

bool TweenHandle::IsActive() const { return runner_ && runner_->IsActive(*this); }

bool TweenHandle::IsPlaying() const { return runner_ && runner_->IsPlaying(*this); }

}  // namespace lf
