#include "game/gameplay/text_tut.h"

#include "engine/tween/tweens.h"

void TextTut::SetActive(bool active) {
    lf::TextGraphic* text = txt.Get();
    if (!text) return;
    // Killed, not paused: a paused fade would pile up on the hint with every touch.
    lf::KillTweensOf(text);
    const lf::Color clear{1, 1, 1, 0};
    auto get = [text] { return text->color; };
    auto set = [text](lf::Color c) { text->color = c; };
    if (active) {
        text->color = clear;
        lf::Tween(*this).Colour(text, clear, lf::Color::White(), 0.5f, set).SetDelay(1.0f);
    } else {
        lf::Tween(*this).Colour(text, get, clear, 0.2f, set);
    }
}
