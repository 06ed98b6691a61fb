/*
 * Holds a value inside its range and mirrors it in the fill and handle. Setters and OnEnable pass
 * values through Held, then Show places both from NormalizedValue.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace lf {

float Slider::Held(float value) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would return NaN unchanged, since comparisons with it are false.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    // In a range of 0.5 to 2.5, the value 2.5 rounds to 3 and the second clamp brings it back to
    // 2.
    return wholeNumbers ? std::clamp(std::round(value), std::ceil(lo), std::floor(hi)) : value;
}

void Slider::SetValue(float value) {
    const float held = Held(value);
    if (held == value_) return;
    value_ = held;
    Show();
    onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Held(value);
    Show();
}

float Slider::NormalizedValue() const {
    const float range = maxValue - minValue;
    // A reversed range works too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return range == 0 ? 0.0f : std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

UIRect Slider::TrackRect() const {
    if (const RectTransform* t = track.Get()) return t->WorldRect();
    if (const RectTransform* own = Object().GetComponent<RectTransform>()) return own->WorldRect();
    return {};
}

float Slider::ValueAt(Vec2 canvas) const {
    const UIRect r = TrackRect();
    const float share = r.w > 0 ? std::clamp((canvas.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
    return minValue + share * (maxValue - minValue);
}

void Slider::OnEnable() {
    // Settings exposes value_ directly, bypassing Held.
    value_ = Held(value_);
    Show();
}

void Slider::Show() {
    const float share = NormalizedValue();
    if (Image* fill = fillImage.Get()) fill->SetFillAmount(share);
    if (RectTransform* h = handle.Get()) {
        const Vec2 min = h->AnchorMin(), max = h->AnchorMax();
        h->SetAnchors({share, min.y}, {share, max.y});
    }
}

}  // namespace lf
