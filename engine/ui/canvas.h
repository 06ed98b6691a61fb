// A canvas: the root of a UI tree (`isRoot`), or a sub-canvas inside one (the layer canvases of
// the panel manager, a panel's own root). Disabling the component hides everything under it,
// from drawing and from touches, in one switch.
#pragma once
#include <cstdint>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"

namespace lf {

class Canvas : public Component {
public:
    // A root canvas covers the whole 1080 x 1920 reference view; a sub-canvas is laid out
    // like any other element of its tree.
    bool isRoot = false;
    // The camera the canvas is bound to. Kept for the panel manager: the UI is drawn in
    // screen space whatever camera it names.
    Ref<Camera> worldCamera;
    // Root canvases draw in this order (lower first, so higher is on top), then in the order
    // they were enabled. Not used by sub-canvases.
    int sortingOrder = 0;

    template <class S>
    static void Settings(S& s) {
        s("isRoot", &Canvas::isRoot);
        s("worldCamera", &Canvas::worldCamera);
        s("sortingOrder", &Canvas::sortingOrder);
    }

    // The order in which root canvases were enabled (for canvases of equal sortingOrder).
    uint64_t EnableOrder() const { return enableOrder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    uint64_t enableOrder_ = 0;
    bool registered_ = false;  // in the UI system's list of root canvases
};

}  // namespace lf
