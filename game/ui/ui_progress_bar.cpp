/*
 * Animates the foreground image to a new value by its fill amount or, when sliced, by its width as
 * a share of the background's. SetValue starts one tween, or a task that runs up to full, empties
 * the bar and goes on from empty. The field value takes the target at once, ahead of what the bar
 * shows, and the next call compares against it. LateUpdate places the thumb by the fill actually
 * shown.
 */
#include "game/ui/ui_progress_bar.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/utils.h"

namespace {

constexpr float kSeconds = 0.3f;    // every change of the bar takes this long
constexpr float kThumbHide = 0.96f;  // above this fill the thumb is hidden

}  // namespace

void UIProgressBar::SetValue(float newValue, bool reverse) {
    if (Sliced) {
        const float full = FullWidth();
        // Compared as widths: with a full width of 0, as when there is no background, both sides
        // are 0 and no wrap-around starts.
        if (!reverse && full * newValue < full * value) {
            // A wrap-around still waiting would otherwise empty the bar in the middle of the new
            // run.
            StopAllTasks();
            StartTask(WidthWrap(full * value, full * newValue, full));
        } else {
            TweenWidth(full * newValue, kSeconds);
        }
        value = newValue;
        return;
    }
    if (!reverse && newValue < value) {
        StopAllTasks();
        StartTask(FillWrap(value, newValue));
    } else {
        Utils::ChangeImageFill(FG.Get(), value, newValue, kSeconds, 0);
    }
    value = newValue;
}

// The 0.3 s are split between the run up to full and the run from empty, by their lengths.
lf::Task UIProgressBar::FillWrap(float oldValue, float newValue) {
    const float toEnd = 1 - oldValue;
    // From 1 to 0 both lengths are 0; leaving here avoids a division by zero.
    if (toEnd + newValue <= 0) co_return;
    // From 0.8 to 0.4 the lengths are 0.2 and 0.4, so t1 is 0.1 s and t2 is 0.2 s.
    const float t1 = kSeconds * toEnd / (toEnd + newValue);
    const float t2 = kSeconds * newValue / (toEnd + newValue);
    if (t1 > 0) {
        Utils::ChangeImageFill(FG.Get(), oldValue, 1, t1, 0);
        co_await Wait(t1);
        // The image is looked up again after the wait, not kept across it.
        if (lf::Image* fg = FG.Get()) fg->SetFillAmount(0);
    }
    if (t2 > 0) Utils::ChangeImageFill(FG.Get(), 0, newValue, t2, 0);
}

lf::Task UIProgressBar::WidthWrap(float oldWidth, float newWidth, float full) {
    const float toEnd = full - oldWidth;
    if (toEnd + newWidth <= 0) co_return;
    // The same split in widths: with full 200, from 160 to 80, toEnd is 40, t1 is 0.1 s and t2 is
    // 0.2 s.
    const float t1 = kSeconds * toEnd / (toEnd + newWidth);
    const float t2 = kSeconds * newWidth / (toEnd + newWidth);
    if (t1 > 0) {
        TweenWidth(full, t1);
        co_await Wait(t1);
        SetWidth(0);
    }
    // From empty, not from what the bar shows now: the run up ends in this frame's tween step,
    // after this task has emptied the bar.
    if (t2 > 0) TweenWidthFrom(0, newWidth, t2);
}

float UIProgressBar::FullWidth() const {
    lf::RectTransform* rect = BG ? BG->Rect() : nullptr;
    return rect ? rect->Size().x : 0;
}

// Goes on from the width now shown, so a bar interrupted midway does not jump; fill mode starts
// from the stored value instead.
void UIProgressBar::TweenWidth(float to, float duration) {
    lf::RectTransform* rect = FG ? FG->Rect() : nullptr;
    if (!rect) return;
    lf::Tween(*this).Float(
        rect, [rect] { return rect->Size().x; }, to, duration, [rect](float w) { rect->SetWidth(w); });
}

void UIProgressBar::TweenWidthFrom(float from, float to, float duration) {
    lf::RectTransform* rect = FG ? FG->Rect() : nullptr;
    if (!rect) return;
    lf::Tween(*this).Float(rect, from, to, duration, [rect](float w) { rect->SetWidth(w); });
}

void UIProgressBar::SetWidth(float width) {
    if (lf::RectTransform* rect = FG ? FG->Rect() : nullptr) rect->SetWidth(width);
}

void UIProgressBar::LateUpdate() {
    if (Sliced || !Thumb || !FG) return;
    const float fill = FG->FillAmount();
    if (fill > kThumbHide) {
        Thumb->SetEnabled(false);
        return;
    }
    Thumb->SetEnabled(true);
    lf::RectTransform* rect = FG->Rect();
    lf::Transform& t = Thumb->Object().GetTransform();
    lf::Vec3 p = t.LocalPosition();
    // Measured from the bar's middle: on a bar 200 wide, a fill of 0.75 puts the thumb at x = 50
    // and a fill of 0 at -100.
    p.x = (fill - 0.5f) * (rect ? rect->Size().x : 0);
    t.SetLocalPosition(p);
}
