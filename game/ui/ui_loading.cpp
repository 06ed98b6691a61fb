#include "game/ui/ui_loading.h"

#include "game/ui/utils.h"

namespace {
constexpr float kWordSeconds = 0.5f;  // between two steps of the word
constexpr float kFillSeconds = 2.0f;  // the bar's run from empty to full
}  // namespace

void UILoading::OnEnable() {
    x = 0;
    InvokeRepeating("ChangeText", kWordSeconds, kWordSeconds, [this] { ChangeText(); });
    if (img) {
        img->SetFillAmount(0);
        // Ends by itself, or is dropped with the overlay's deactivation.
        Utils::ChangeImageFill(img.Get(), 0, 1, kFillSeconds, 0);
    }
}

void UILoading::OnDisable() { CancelInvoke("ChangeText"); }

void UILoading::ChangeText() {
    const char* word = nullptr;
    switch (x) {
        case 0: word = "Loading\n.."; break;
        case 1: word = "Loading\n..."; break;
        case 2: word = "Loading\n."; break;
        default: return;  // a step no one set: nothing to show
    }
    x = (x + 1) % 3;
    if (txt) txt->text(word);
}
