#include "game/ui/utils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text_graphic.h"
#include "game/ui/ui_label.h"

namespace {

// The integer part of `value` in decimal digits, written into `buffer`; no allocation.
std::string_view IntegerText(float value, char (&buffer)[24]) {
    double whole = std::isfinite(value) ? std::trunc(static_cast<double>(value)) : 0.0;
    // Held inside the 64-bit range (a float count never comes near its ends in play).
    if (whole > 9.2e18) whole = 9.2e18;
    if (whole < -9.2e18) whole = -9.2e18;
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<int64_t>(whole));
    return {buffer, static_cast<size_t>(result.ptr - buffer)};
}

}  // namespace

lf::TweenHandle Utils::ChangeText(lf::TextGraphic* label, float start, float end, float duration, float delay) {
    if (!label) return {};
    return lf::Tween(*label).Float(label, start, end, duration,
                          [label](float v) {
                              char buffer[24];
                              label->SetText(IntegerText(v, buffer));
                          })
        .SetDelay(delay);
}

lf::TweenHandle Utils::ChangeText(UILabel* label, float start, float end, float duration, float delay) {
    if (!label) return {};
    return lf::Tween(*label).Float(label, start, end, duration,
                          [label](float v) {
                              char buffer[24];
                              label->text(IntegerText(v, buffer));
                          })
        .SetDelay(delay);
}

lf::TweenHandle Utils::ChangeImageFill(lf::Image* image, float start, float end, float duration, float delay) {
    if (!image) return {};
    return lf::Tween(*image).Float(image, start, end, duration, [image](float v) { image->SetFillAmount(v); })
        .SetDelay(delay);
}
