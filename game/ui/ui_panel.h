// The base of every screen and popup: its root canvas and optional alpha group, an
// in-animation when it appears, an out-animation when it closes, an optional close timer,
// and the news to the panel manager when it is gone so that queued popups can follow.
// A concrete panel adds its identifier (GetID), a static Show and its own content.
#pragma once
#include <string>

#include "engine/data/callback_list.h"
#include "engine/object/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/panel_host.h"
#include "game/util/ui_panel_ids.h"

class UIPanel : public lf::Component {
public:
    enum class ANIM_IN : int32_t { NONE = 0, FROM_TOP = 1, FROM_LEFT = 2, FROM_RIGHT = 3, FROM_BOT = 4, FADE_ALPHA = 5, FROM_SCALE = 6 };
    enum class ANIM_OUT : int32_t { NONE = 0, TO_TOP = 1, TO_LEFT = 2, TO_RIGHT = 3, TO_BOT = 4, FADE_ALPHA = 5, TO_SCALE = 6 };

    bool unscaleTime = false;
    ANIM_IN animIn = ANIM_IN::NONE;
    float animInTime = 0.5f;
    float delayAnimIn = 0;
    lf::CallbackList animInCompletedEvent;
    ANIM_OUT animOut = ANIM_OUT::NONE;
    float animOutTime = 0.5f;
    lf::CallbackList animOutCompletedEvent;
    lf::Ref<lf::Canvas> Root;
    lf::Ref<lf::CanvasGroup> RootGraphic;

    template <class S>
    static void Settings(S& s) {
        s("unscaleTime", &UIPanel::unscaleTime);
        s("animIn", &UIPanel::animIn);
        s("animInTime", &UIPanel::animInTime);
        s("delayAnimIn", &UIPanel::delayAnimIn);
        s("animInCompletedEvent", &UIPanel::animInCompletedEvent);
        s("animOut", &UIPanel::animOut);
        s("animOutTime", &UIPanel::animOutTime);
        s("animOutCompletedEvent", &UIPanel::animOutCompletedEvent);
        s("Root", &UIPanel::Root);
        s("RootGraphic", &UIPanel::RootGraphic);
    }
    // The operations a layout may bind (buttons, callbacks).
    template <class T>
    static void PanelHandlers(lf::HandlersOf<T>& h) {
        h("Close", static_cast<void (UIPanel::*)()>(&UIPanel::Close));
        h("CloseImmediately", &UIPanel::CloseImmediately);
        h("GoBack", &UIPanel::GoBack);
        h("Hide", &UIPanel::Hide);
    }
    static void Handlers(lf::HandlersOf<UIPanel>& h) { PanelHandlers(h); }

    virtual UI_PANEL GetID() const { return UI_PANEL::NONE; }
    virtual void OnAppear(float dismissTimer);
    virtual void OnAnimInComplete();
    virtual void OnDisappear();
    virtual void Close();
    virtual void ScheduleClose(float timer);
    virtual void OnAnimOutComplete();
    virtual void Hide();
    virtual void RegisterEvent() {}
    virtual void UnregisterEvent() {}

    void Close(bool dismiss);
    void CloseImmediately();
    // False from the panel's close until its next appearance: its handlers then do nothing, so
    // a double tap on a button that leaves the panel acts once.
    bool AcceptsInput() const { return acceptsInput_; }
    void AnimIn();
    void AnimOut();
    void GoBack();

    // The panel of `id` as class T, made or re-used by the panel manager (none, with an error,
    // when it cannot be made or is of another class). The caller then runs its appearance.
    // Defined with the panel manager (gui_manager.h).
    template <class T>
    static T* NewPanelAs(UI_PANEL id);

    static void LogWrongClass(UI_PANEL id);

protected:
    // The panel manager's callbacks, or null when there is none (or it is gone).
    const PanelHost* Gui() const;

private:
    lf::GameObject* RootObject() const;
    // Sets the alpha group's opacity to `from` and tweens it to `to`; nothing without a group.
    lf::TweenHandle Fade(float from, float to, float duration, float delay);

    bool acceptsInput_ = true;
};

template <>
struct lf::EnumTraits<UIPanel::ANIM_IN> {
    static constexpr EnumEntry<UIPanel::ANIM_IN> entries[] = {
        {"NONE", UIPanel::ANIM_IN::NONE},           {"FROM_TOP", UIPanel::ANIM_IN::FROM_TOP},
        {"FROM_LEFT", UIPanel::ANIM_IN::FROM_LEFT}, {"FROM_RIGHT", UIPanel::ANIM_IN::FROM_RIGHT},
        {"FROM_BOT", UIPanel::ANIM_IN::FROM_BOT},   {"FADE_ALPHA", UIPanel::ANIM_IN::FADE_ALPHA},
        {"FROM_SCALE", UIPanel::ANIM_IN::FROM_SCALE}};
};

template <>
struct lf::EnumTraits<UIPanel::ANIM_OUT> {
    static constexpr EnumEntry<UIPanel::ANIM_OUT> entries[] = {
        {"NONE", UIPanel::ANIM_OUT::NONE},         {"TO_TOP", UIPanel::ANIM_OUT::TO_TOP},
        {"TO_LEFT", UIPanel::ANIM_OUT::TO_LEFT},   {"TO_RIGHT", UIPanel::ANIM_OUT::TO_RIGHT},
        {"TO_BOT", UIPanel::ANIM_OUT::TO_BOT},     {"FADE_ALPHA", UIPanel::ANIM_OUT::FADE_ALPHA},
        {"TO_SCALE", UIPanel::ANIM_OUT::TO_SCALE}};
};
