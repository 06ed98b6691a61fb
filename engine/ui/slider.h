// A slider: a value from minValue to maxValue (whole steps with wholeNumbers) along a horizontal
// track, shown by a filled image (its fill the value's share of the range) and a handle placed
// at that share of the track. The UI pointer step drives it: a press on it moves the value to
// where the pointer went down, and the value follows the pointer while it is held, wherever it
// goes, until it comes up. Every change of the value runs onValueChanged at once, so whatever
// the slider sets is applied while it moves; onRelease runs when the pointer lets go.
#pragma once
#include "engine/data/callback_list.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace lf {

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> track;   // where along it the pointer is; unset: the slider's own rectangle
    Ref<Image> fillImage;       // a filled image showing the value's share
    Ref<RectTransform> handle;  // placed at the value's share of the track (its anchors' x)
    CallbackList onValueChanged;
    CallbackList onRelease;

    template <class S>
    static void Settings(S& s) {
        s("minValue", &Slider::minValue);
        s("maxValue", &Slider::maxValue);
        s("wholeNumbers", &Slider::wholeNumbers);
        s("interactable", &Slider::interactable);
        s("value", &Slider::value_);
        s("track", &Slider::track);
        s("fillImage", &Slider::fillImage);
        s("handle", &Slider::handle);
        s("onValueChanged", &Slider::onValueChanged);
        s("onRelease", &Slider::onRelease);
    }

    float Value() const { return value_; }
    // Held to the range (and rounded with wholeNumbers; NaN is the minimum); onValueChanged runs
    // when the value changes.
    void SetValue(float value);
    // The same without running onValueChanged (showing a value set elsewhere).
    void SetValueWithoutNotify(float value);
    // The value's share of the range, 0 to 1.
    float NormalizedValue() const;
    // The value under a point of the canvas: its share along the track, held to the ends.
    float ValueAt(Vec2 canvas) const;
    // The track on the canvas.
    UIRect TrackRect() const;

    // --- the pointer step
    // Whether a press takes it: interactable, active and enabled.
    bool TakesPress() const { return interactable && IsActiveAndEnabled(); }
    void PointerAt(Vec2 canvas) { SetValue(ValueAt(canvas)); }
    void PointerReleased() { onRelease.Invoke(); }

protected:
    void OnEnable() override;

private:
    float Held(float value) const;
    // The fill and the handle as the value is.
    void Show();

    float value_ = 0;
};

}  // namespace lf
