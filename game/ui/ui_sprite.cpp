/*
 * Passes picture, colour, size and visibility to one image, which Start looks for on the same
 * object when none is set. Without an image these calls do nothing.
 */
#include "game/ui/ui_sprite.h"

void UISprite::Start() {
    if (!image) image = Object().GetComponent<lf::Image>();
}

void UISprite::SetSprite(std::string_view spriteName) {
    // Without an atlas the image keeps its present picture.
    if (Atlas && image) image->sprite = Atlas->GetSprite(spriteName);
}

void UISprite::SetAlpha(float alpha) {
    if (image) image->color.a = alpha;
}

void UISprite::SetColor(lf::Color c) {
    if (image) image->color = c;
}

void UISprite::MakePixelPerfect() {
    if (image) image->SetNativeSize();
}

// These two need the image, as the layout promises one.
void UISprite::Show() {
    if (image) image->SetEnabled(true);
}

void UISprite::Hide() {
    if (image) image->SetEnabled(false);
}
