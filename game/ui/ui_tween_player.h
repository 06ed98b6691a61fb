// Plays several tweeners together, forwards or in reverse, and tells when the longest of them
// has had time to finish. Every play tells on its own: a later play does not cancel the
// finish of an earlier one.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/data/callback_list.h"
#include "engine/data/handlers.h"
#include "engine/object/component.h"
#include "game/ui/ui_tweener.h"

class UITweenPlayer : public lf::Component {
public:
    bool AutoPlay = false;
    std::vector<lf::Ref<UITweener>> ListTween;
    lf::CallbackList OnForwardFinish;
    lf::CallbackList OnReserveFinish;

    template <class S>
    static void Settings(S& s) {
        s("AutoPlay", &UITweenPlayer::AutoPlay);
        s("ListTween", &UITweenPlayer::ListTween);
        s("OnForwardFinish", &UITweenPlayer::OnForwardFinish);
        s("OnReserveFinish", &UITweenPlayer::OnReserveFinish);
    }
    static void Handlers(lf::HandlersOf<UITweenPlayer>& h) {
        h("PlayForward", &UITweenPlayer::PlayForward);
        h("PlayReserve", &UITweenPlayer::PlayReserve);
        h("ForwardFinish", &UITweenPlayer::ForwardFinish);
        h("ReserveFinish", &UITweenPlayer::ReserveFinish);
    }

    // The largest MaxDuration over the listed tweeners, active or not; at least 0.
    float MaxDuration() const;
    // Reset + PlayAnim(true) (Complete + PlayAnim(false)) on every listed tweener whose own
    // object is set active, then ForwardFinish (ReserveFinish) after MaxDuration seconds.
    void PlayForward();
    void PlayReserve();
    void ForwardFinish();  // dispatches OnForwardFinish
    void ReserveFinish();  // dispatches OnReserveFinish

protected:
    void OnEnable() override;

private:
    void Play(bool forward);
    uint64_t plays_ = 0;  // names each play's finish call apart
};
