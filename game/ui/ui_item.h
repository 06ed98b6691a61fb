// An item icon with a quantity: the icon's picture is the item's name in the atlas.
#pragma once
#include <cstdint>
#include <string>

#include "engine/object/component.h"
#include "game/ui/ui_label.h"
#include "game/ui/ui_sprite.h"

class UIItem : public lf::Component {
public:
    lf::Ref<UISprite> ItemIcon;
    lf::Ref<UILabel> QuantityLb;
    std::string CodeName;
    bool PixelPerfect = false;

    template <class S>
    static void Settings(S& s) {
        s("ItemIcon", &UIItem::ItemIcon);
        s("QuantityLb", &UIItem::QuantityLb);
        s("CodeName", &UIItem::CodeName);
        s("PixelPerfect", &UIItem::PixelPerfect);
    }

    void Init(const std::string& codeName, int64_t quantity);
};
