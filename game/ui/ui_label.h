// A label that drives a plain text, a rich text, or both. `text` reads back the last value
// set through it (text placed in the components by other means is not seen).
#pragma once
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

class UILabel : public lf::Component {
public:
    lf::Ref<lf::Text> plainText;
    lf::Ref<lf::RichText> richText;
    std::string myValue;
    lf::Color myColor = lf::Color::White();

    template <class S>
    static void Settings(S& s) {
        s("plainText", &UILabel::plainText);
        s("richText", &UILabel::richText);
    }

    const std::string& text() const { return myValue; }
    void text(std::string_view value);
    lf::Color color() const { return myColor; }
    void color(lf::Color value);
    void Show();
    void Hide();

protected:
    void Start() override;
};
