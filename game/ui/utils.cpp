#include "game/ui/utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text_graphic.h"
#include "game/ui/ui_label.h"

namespace {

// A count's prefix, kept in the tween's setter (small enough to stay inline in it, so that a
// count started in play allocates nothing).
class CountPrefix {
public:
    using Room = char[Utils::kMaxPrefix + 24];

    explicit CountPrefix(std::string_view prefix)
        : length_(static_cast<uint8_t>(std::min(prefix.size(), Utils::kMaxPrefix))) {
        std::copy_n(prefix.data(), length_, text_);
    }

    // The prefix, then the integer part of `value` in decimal digits, written into `room`.
    std::string_view Write(float value, Room& room) const {
        std::copy_n(text_, length_, room);
        double whole = std::isfinite(value) ? std::trunc(static_cast<double>(value)) : 0.0;
        // Held inside the 64-bit range (a float count never comes near its ends in play).
        if (whole > 9.2e18) whole = 9.2e18;
        if (whole < -9.2e18) whole = -9.2e18;
        auto result = std::to_chars(room + length_, room + sizeof(Room), static_cast<int64_t>(whole));
        return {room, static_cast<size_t>(result.ptr - room)};
    }

private:
    char text_[Utils::kMaxPrefix] = {};
    uint8_t length_;
};
// With the label's pointer, it stays within a tween setter's inline room.
static_assert(sizeof(CountPrefix) + sizeof(void*) <= 40);

}  // namespace

lf::TweenHandle Utils::ChangeText(lf::TextGraphic* label, float start, float end, float duration, float delay,
                                  std::string_view prefix) {
    if (!label) return {};
    return lf::Tween(*label).Float(label, start, end, duration,
                          [label, prefix = CountPrefix(prefix)](float v) {
                              CountPrefix::Room room;
                              label->SetText(prefix.Write(v, room));
                          })
        .SetDelay(delay);
}

lf::TweenHandle Utils::ChangeText(UILabel* label, float start, float end, float duration, float delay,
                                  std::string_view prefix) {
    if (!label) return {};
    return lf::Tween(*label).Float(label, start, end, duration,
                          [label, prefix = CountPrefix(prefix)](float v) {
                              CountPrefix::Room room;
                              label->text(prefix.Write(v, room));
                          })
        .SetDelay(delay);
}

lf::TweenHandle Utils::ChangeImageFill(lf::Image* image, float start, float end, float duration, float delay) {
    if (!image) return {};
    return lf::Tween(*image).Float(image, start, end, duration, [image](float v) { image->SetFillAmount(v); })
        .SetDelay(delay);
}
