/*
 * Passes text, colour and visibility to whichever of the two text components are set, and keeps
 * the last text and colour for the getters.
 */
#include "game/ui/ui_label.h"

void UILabel::text(std::string_view value) {
    myValue.assign(value.data(), value.size());
    if (plainText) plainText->SetText(myValue);
    if (richText) richText->SetText(myValue);
}

void UILabel::color(lf::Color value) {
    myColor = value;
    if (plainText) plainText->SetColor(value);
    if (richText) richText->SetColor(value);
}

void UILabel::Show() {
    if (plainText) plainText->SetEnabled(true);
    if (richText) richText->SetEnabled(true);
}

void UILabel::Hide() {
    if (plainText) plainText->SetEnabled(false);
    if (richText) richText->SetEnabled(false);
}

// Takes over the colour the components already have; with neither set, myColor keeps its value.
void UILabel::Start() {
    // The rich text's colour wins when both are there.
    if (plainText) myColor = plainText->color;
    if (richText) myColor = richText->color;
}
