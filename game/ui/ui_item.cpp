/*
 * Shows an item by its formatted quantity and the picture named by its code name; either part may
 * be absent.
 */
#include "game/ui/ui_item.h"

#include "game/util/number_format.h"

void UIItem::Init(const std::string& codeName, int64_t quantity) {
    CodeName = codeName;
    if (QuantityLb) QuantityLb->text(FormatNumber(quantity));
    if (ItemIcon) {
        ItemIcon->SetSprite(codeName);
        if (PixelPerfect) ItemIcon->MakePixelPerfect();
    }
}
