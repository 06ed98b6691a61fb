// Counting and filling tweens shared by the play screen, the win screen and the UI widgets:
// a number label counting from one value to another, and an image's fill amount running
// between two values, both on game time with the default easing.
#pragma once
#include <string_view>

#include "engine/tween/tween_handle.h"

namespace lf {
class Image;
class TextGraphic;
}  // namespace lf
class UILabel;

class Utils {
public:
    // Tweens a value from `start` to `end` over `duration` seconds after `delay`; at every
    // update the label shows the value cut toward zero, as a plain integer after `prefix`
    // ("1234", or "+1234" for a reward; at most kMaxPrefix bytes of it). The label is the
    // tween's target and its owner: the tween ends with the label's object. A null label or
    // image, or one that is not active, starts nothing (an empty handle).
    static constexpr size_t kMaxPrefix = 16;
    static lf::TweenHandle ChangeText(lf::TextGraphic* label, float start, float end, float duration, float delay,
                                      std::string_view prefix = {});
    static lf::TweenHandle ChangeText(UILabel* label, float start, float end, float duration, float delay,
                                      std::string_view prefix = {});
    // The same on the image's fill amount (which the image holds to 0..1); the image is the
    // target and the owner.
    static lf::TweenHandle ChangeImageFill(lf::Image* image, float start, float end, float duration, float delay);
};
