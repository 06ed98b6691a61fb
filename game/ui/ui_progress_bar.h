// A progress bar: the fill amount (or, sliced, the width) of its foreground image shows the
// value. A smaller value than the last one runs over the end and starts again from empty,
// unless the change is asked as a reverse one. In fill mode a thumb marks the fill's edge.
#pragma once
#include "engine/object/component.h"
#include "engine/task/task.h"
#include "engine/ui/image.h"

class UIProgressBar : public lf::Component {
public:
    lf::Ref<lf::Image> FG;     // the filled part
    lf::Ref<lf::Image> BG;     // the background; its width is the full width in sliced mode
    lf::Ref<lf::Image> Thumb;  // optional, fill mode only
    float value = 0;           // the value last given to SetValue
    bool Sliced = false;       // the width of FG shows the value instead of its fill amount

    template <class S>
    static void Settings(S& s) {
        s("FG", &UIProgressBar::FG);
        s("BG", &UIProgressBar::BG);
        s("Thumb", &UIProgressBar::Thumb);
        s("Sliced", &UIProgressBar::Sliced);
    }

    // Animates the bar from `value` to `newValue` in 0.3 s: with `reverse` false a smaller
    // value is reached by a wrap-around (up to full, then from empty), with `reverse` true
    // the bar shrinks. A new wrap-around replaces one still running.
    void SetValue(float newValue, bool reverse);

protected:
    // The thumb follows the fill after the frame's updates.
    void LateUpdate() override;

private:
    lf::Task FillWrap(float oldValue, float newValue);
    lf::Task WidthWrap(float oldWidth, float newWidth, float full);
    float FullWidth() const;
    void TweenWidth(float to, float duration);  // from the width shown when it starts
    void TweenWidthFrom(float from, float to, float duration);
    void SetWidth(float width);
};
