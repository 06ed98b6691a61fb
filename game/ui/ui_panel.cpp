/*
 * Runs a panel from its appearance to its hiding. OnAppear undoes what an earlier closing left in
 * alpha and scale, starts the in-animation and may set a close timer. Close stops input,
 * unregisters events and starts the out-animation, whose completion hides the object; without an
 * out-animation the object is hidden at once. The panel host hears of the close when the
 * out-animation starts, not when it ends.
 */
#include "game/ui/ui_panel.h"

#include "engine/backend/backend.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"

namespace {
// The fallback size keeps the slide distances nonzero in a world without a backend.
lf::Vec2 ScreenOf(lf::World& world) {
    lf::Backend* backend = world.Get<lf::Backend>();
    return backend ? backend->ScreenSize() : lf::Vec2{1080, 1920};
}
}  // namespace

const PanelHost* UIPanel::Gui() const { return PanelHost::Of(GetWorld()); }

void UIPanel::LogWrongClass(UI_PANEL id) {
    lf::Log::Error("The panel of '" + std::string(lf::EnumName(id)) + "' is not of the class that shows it");
}

lf::GameObject* UIPanel::RootObject() const {
    if (Root) return &Root->Object();
    lf::Log::Error("The panel '" + Object().Name() + "' has no root canvas");
    return nullptr;
}

void UIPanel::OnAppear(float dismissTimer) {
    acceptsInput_ = true;
    // A panel can be shown again while it still fades or shrinks out, so alpha and scale go back
    // to full here, before AnimIn sets its own start values.
    if (RootGraphic) {
        RootGraphic->SetAlpha(1);
        lf::KillTweensOf(RootGraphic.Get(), false);
    }
    if (lf::GameObject* root = RootObject()) {
        root->GetTransform().SetLocalScale(lf::Vec3::One());
        lf::KillTweensOf(root, false);  // an out-animation still running stops here
    }
    AnimIn();
    // Zero or a negative timer sets no timed close.
    if (dismissTimer > 0) ScheduleClose(dismissTimer);
    RegisterEvent();
}

void UIPanel::OnAnimInComplete() { animInCompletedEvent.Invoke(); }

void UIPanel::OnDisappear() { UnregisterEvent(); }

void UIPanel::Close() { Close(true); }

// With dismiss true the host gets dismissed and then closed, with false just closed. Both come
// after CloseImmediately, so with an out-animation under way the panel can still be on screen when
// the host reacts; with animOut NONE it is already hidden.
void UIPanel::Close(bool dismiss) {
    acceptsInput_ = false;
    OnDisappear();
    CloseImmediately();
    if (const PanelHost* gui = Gui()) {
        if (dismiss && gui->dismissed) gui->dismissed(this);
        if (gui->closed) gui->closed();
    }
}

// Immediate just for animOut NONE; otherwise the hiding is left to OnAnimOutComplete. OnDisappear
// and the host's callbacks belong to Close and do not run from here.
void UIPanel::CloseImmediately() {
    acceptsInput_ = false;
    if (animOut != ANIM_OUT::NONE) {
        AnimOut();
        return;
    }
    // Drops a timed close that is still pending, together with the panel's other delayed calls.
    CancelInvoke();
    Hide();
}

void UIPanel::ScheduleClose(float timer) {
    // One close timer at a time: a new one replaces the one pending. It calls the virtual Close(),
    // so a panel's own override runs as well.
    CancelInvoke("Close");
    Invoke("Close", timer, [this] { Close(); });
}

void UIPanel::OnAnimOutComplete() {
    // The callbacks run while the object is still active. A delayed call they set on this panel is
    // cancelled right after them.
    animOutCompletedEvent.Invoke();
    CancelInvoke();
    Hide();
}

void UIPanel::Hide() { Object().SetActive(false); }

void UIPanel::GoBack() {
    if (const PanelHost* gui = Gui(); gui && gui->wentBack) gui->wentBack();
}

lf::TweenHandle UIPanel::Fade(float from, float to, float duration, float delay) {
    lf::CanvasGroup* group = RootGraphic.Get();
    // The empty handle stands for no tween, so callers that wait for the fade's end check the
    // group first.
    if (!group) return {};
    // Set now and not after the delay, so that a panel waiting to fade in does not show at full
    // opacity meanwhile.
    group->SetAlpha(from);
    return lf::Tween(*this).Float(group, from, to, duration, [group](float a) { group->SetAlpha(a); })
        .SetDelay(delay)
        .SetUpdate(unscaleTime);
}

void UIPanel::AnimIn() {
    // With NONE nothing is animated, and OnAnimInComplete is not called from here.
    if (animIn == ANIM_IN::NONE) return;
    lf::GameObject* root = RootObject();
    if (!root) return;
    lf::Transform& t = root->GetTransform();
    const lf::Vec2 screen = ScreenOf(GetWorld());
    const float W = screen.x, H = screen.y;
    lf::CanvasGroup* group = RootGraphic.Get();
    auto fadeIn = [&](float duration) { return Fade(0, 1, duration, delayAnimIn); };
    auto done = [this] { OnAnimInComplete(); };
    switch (animIn) {
        case ANIM_IN::FROM_TOP:
        case ANIM_IN::FROM_BOT:
        case ANIM_IN::FROM_LEFT:
        case ANIM_IN::FROM_RIGHT: {
            bool vertical = animIn == ANIM_IN::FROM_TOP || animIn == ANIM_IN::FROM_BOT;
            lf::Vec3 start = animIn == ANIM_IN::FROM_TOP    ? lf::Vec3{0, H, 0}
                             : animIn == ANIM_IN::FROM_BOT  ? lf::Vec3{0, -H, 0}
                             : animIn == ANIM_IN::FROM_LEFT ? lf::Vec3{-W, 0, 0}
                                                            : lf::Vec3{W, 0, 0};
            // Starts one whole screen away and slides to 0: on a 1080 by 1920 screen FROM_LEFT
            // starts at x = -1080, FROM_BOT at y = -1920.
            t.SetLocalPosition(start);
            // The fade ends before the slide: with animInTime 0.5 it takes 0.375 s. Completion
            // therefore hangs on the move, which also runs when there is no alpha group.
            fadeIn(0.75f * animInTime);
            auto move = vertical ? lf::Tween(*this).LocalMoveY(*root, 0, animInTime)
                                 : lf::Tween(*this).LocalMoveX(*root, 0, animInTime);
            move.SetDelay(delayAnimIn).SetUpdate(unscaleTime).OnComplete(done);
            break;
        }
        case ANIM_IN::FADE_ALPHA:
            if (!group) return;  // nothing at all happens without an alpha group
            fadeIn(animInTime).OnComplete(done);
            break;
        case ANIM_IN::FROM_SCALE:
            if (group) group->SetAlpha(0);
            t.SetLocalScale({0.94f, 0.94f, 0.94f});
            lf::Tween(*this).Scale(*root, 1.0f, animInTime).SetDelay(delayAnimIn).SetUpdate(unscaleTime).OnComplete(done);
            fadeIn(0.75f * animInTime);
            break;
        default:
            break;
    }
}

void UIPanel::AnimOut() {
    if (animOut == ANIM_OUT::NONE) return;
    lf::GameObject* root = RootObject();
    if (!root) return;
    lf::Transform& t = root->GetTransform();
    const lf::Vec2 screen = ScreenOf(GetWorld());
    const float W = screen.x, H = screen.y;
    lf::CanvasGroup* group = RootGraphic.Get();
    auto fadeOut = [&](float duration) { return Fade(1, 0, duration, 0); };
    auto done = [this] { OnAnimOutComplete(); };
    switch (animOut) {
        case ANIM_OUT::TO_TOP:
        case ANIM_OUT::TO_BOT:
            // The panel moves just a quarter of the screen, since the fade ends at three quarters
            // of the time: with H = 1920, TO_TOP ends at y = 480.
            fadeOut(0.75f * animOutTime);
            lf::Tween(*this).LocalMoveY(*root, animOut == ANIM_OUT::TO_TOP ? 0.25f * H : -0.25f * H, animOutTime)
                .SetUpdate(unscaleTime)
                .OnComplete(done);
            break;
        case ANIM_OUT::TO_LEFT:
        case ANIM_OUT::TO_RIGHT:
            fadeOut(0.75f * animOutTime);
            lf::Tween(*this).LocalMoveX(*root, animOut == ANIM_OUT::TO_LEFT ? -0.25f * W : 0.25f * W, animOutTime)
                .SetUpdate(unscaleTime)
                .OnComplete(done);
            break;
        case ANIM_OUT::FADE_ALPHA:
            if (!group) return;  // without an alpha group nothing happens: the panel stays
            fadeOut(animOutTime).OnComplete(done);
            break;
        case ANIM_OUT::TO_SCALE:
            // Shrinks slightly and without a fade; the panel leaves the screen when the completion
            // hides it.
            t.SetLocalScale(lf::Vec3::One());
            lf::Tween(*this).Scale(*root, 0.94f, animOutTime).OnComplete(done);  // always on the game's scaled time
            break;
        default:
            break;
    }
}
