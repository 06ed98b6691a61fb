// Plays a list of move, scale and fade steps on one object from its layout settings, forwards
// (each step from its start value to its end value) or in reverse, and tells when the longest
// step has had time to finish. Reverse operations and relays carry "Reserve" in their names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/callback_list.h"
#include "engine/data/handlers.h"
#include "engine/data/settings.h"
#include "engine/json/enum_traits.h"
#include "engine/json/json_record.h"
#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/ui/canvas_group.h"

class UITweener : public lf::Component {
public:
    enum class ANIM : int32_t {
        NONE = 0,
        MOVE_LEFT = 1,   // local position originPos + v * (-1, 0, 0)
        MOVE_RIGHT = 2,  // originPos + v * (1, 0, 0)
        MOVE_UP = 3,     // originPos + v * (0, 1, 0)
        MOVE_DOWN = 4,   // originPos + v * (0, -1, 0)
        SCALE = 5,       // local scale (v, v, v)
        FADE = 6,        // opacity of Root
    };

    // One step. In layout data a null entry reads as a NONE step, which does nothing.
    struct AnimUISetup {
        ANIM Anim = ANIM::NONE;
        float Delay = 0;     // seconds before the step starts
        float Duration = 0;  // seconds of its tween
        float ValueFrom = 0;
        float ValueTo = 0;

        static void Fields(lf::FieldsOf<AnimUISetup>& f);  // below, once ANIM has its names
    };

    bool AutoPlay = false;
    bool HideInFinish = false;
    lf::Ref<lf::CanvasGroup> Root;  // its object is moved and scaled, its opacity faded
    std::vector<AnimUISetup> Anims;
    lf::Vec3 originPos;  // the rest position the moves are measured from
    lf::CallbackList OnForwardFinish;
    lf::CallbackList OnReserveFinish;

    template <class S>
    static void Settings(S& s) {
        s("AutoPlay", &UITweener::AutoPlay);
        s("HideInFinish", &UITweener::HideInFinish);
        s("Root", &UITweener::Root);
        s("Anims", &UITweener::Anims);
        s("originPos", &UITweener::originPos);
        s("OnForwardFinish", &UITweener::OnForwardFinish);
        s("OnReserveFinish", &UITweener::OnReserveFinish);
    }
    static void Handlers(lf::HandlersOf<UITweener>& h) {
        h("Reset", &UITweener::Reset);
        h("Complete", &UITweener::Complete);
        h("PlayAnim", &UITweener::PlayAnim);
        h("AnimIn", &UITweener::AnimIn);
        h("AnimOut", &UITweener::AnimOut);
        h("ForwardFinish", &UITweener::ForwardFinish);
        h("ReserveFinish", &UITweener::ReserveFinish);
    }

    // The largest Delay + Duration over the steps, at least 0.
    float MaxDuration() const;
    // The start state (every step at ValueFrom) / the end state (every step at ValueTo), at
    // once; running fades are stopped, moves and scales are not.
    void Reset();
    void Complete();
    // Starts every step in the given direction and schedules ForwardFinish or ReserveFinish
    // after MaxDuration seconds, replacing a finish call still pending.
    void PlayAnim(bool forward);
    void AnimIn();   // Reset, then PlayAnim(true)
    void AnimOut();  // Complete, then PlayAnim(false)
    void ForwardFinish();  // dispatches OnForwardFinish, then Complete
    void ReserveFinish();  // dispatches OnReserveFinish, then Reset

protected:
    void OnEnable() override;

private:
    void Apply(bool endValues);
    void SetValue(const AnimUISetup& step, float v);
    lf::Task StepTask(AnimUISetup step, bool forward);
    void StopFades();
};

template <>
struct lf::EnumTraits<UITweener::ANIM> {
    static constexpr EnumEntry<UITweener::ANIM> entries[] = {
        {"NONE", UITweener::ANIM::NONE},           {"MOVE_LEFT", UITweener::ANIM::MOVE_LEFT},
        {"MOVE_RIGHT", UITweener::ANIM::MOVE_RIGHT}, {"MOVE_UP", UITweener::ANIM::MOVE_UP},
        {"MOVE_DOWN", UITweener::ANIM::MOVE_DOWN}, {"SCALE", UITweener::ANIM::SCALE},
        {"FADE", UITweener::ANIM::FADE}};
};

inline void UITweener::AnimUISetup::Fields(lf::FieldsOf<AnimUISetup>& f) {
    f("Anim", &AnimUISetup::Anim);
    f("Delay", &AnimUISetup::Delay);
    f("Duration", &AnimUISetup::Duration);
    f("ValueFrom", &AnimUISetup::ValueFrom);
    f("ValueTo", &AnimUISetup::ValueTo);
}

// A null entry of a step list is a step that does nothing.
template <>
struct lf::SettingCodec<UITweener::AnimUISetup> {
    static bool Read(const Json& in, UITweener::AnimUISetup& out, SettingContext&, std::string& error) {
        if (in.is_null()) {
            out = UITweener::AnimUISetup{};
            return true;
        }
        return JsonCodec<UITweener::AnimUISetup>::Read(in, out, error);
    }
    static void Copy(const UITweener::AnimUISetup& from, UITweener::AnimUISetup& to, const ComponentRemap&) {
        to = from;
    }
};
