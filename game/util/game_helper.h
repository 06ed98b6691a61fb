// Activation helpers for groups of objects (a whole list at once, or the children of a parent
// with one exception), and the layer rule of panel identifiers.
#pragma once
#include <span>
#include <string_view>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/util/ui_panel_ids.h"

class GameHelper {
public:
    // Sets the activation of each object in order (arrays, std::array, std::vector). Absent
    // (null or destroyed) elements are skipped.
    static void SetActive(std::span<lf::GameObject* const> objects, bool on);
    static void SetActive(std::span<const lf::Ref<lf::GameObject>> objects, bool on);

    // Sets every child of parent to `on`, except the child at index `exception`, which is set
    // to the opposite. An exception outside the children inverts nothing; a null parent does
    // nothing.
    static void SetChildActive(lf::Transform* parent, bool on, int exception);
    static void SetChildActive(lf::GameObject* parent, bool on, int exception);

    // The layer of a panel identifier's name, by case-sensitive parts tested in this order:
    // "Screen" → SCREEN, "Popup" → POPUP, "Noti" → NOTIFICATION, anything else → NONE.
    static PANEL_TYPE GetPanelType(std::string_view name);
};
