// A canvas: the root of a UI tree (IsRoot; "isRoot" in layout data), or a sub-canvas inside one
// (the layer canvases of the panel manager, a panel's own root). Disabling the component hides
// everything under it, from drawing and from touches, in one switch.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"

namespace lf {

class CanvasGroup;
class Graphic;
class ScrollRect;

class Canvas : public Component {
public:
    using IndexedKind = Canvas;
    KindMask Kinds() const override { return Component::Kinds() | KindBit<Canvas>(); }

    // The camera the canvas is bound to. Kept for the panel manager: the UI is drawn in
    // screen space whatever camera it names.
    Ref<Camera> worldCamera;
    // Root canvases draw in this order (lower first, so higher is on top), then in the order
    // they were enabled. Not used by sub-canvases.
    int sortingOrder = 0;

    template <class S>
    static void Settings(S& s) {
        s("isRoot", &Canvas::isRoot_);
        s("worldCamera", &Canvas::worldCamera);
        s("sortingOrder", &Canvas::sortingOrder);
    }

    // A root canvas covers the whole 1080 x 1920 reference view and is drawn in its own turn;
    // a sub-canvas is laid out like any other element of its tree.
    bool IsRoot() const { return isRoot_; }
    void SetRoot(bool root);

    // The order in which root canvases were enabled (for canvases of equal sortingOrder).
    uint64_t EnableOrder() const { return enableOrder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;

    // What a root canvas draws, in order, kept by the UI system until something in its
    // hierarchy changes (its subtree stamp moves on). The alpha groups form a tree: each one
    // names the group above it (-1: none), and each graphic the group it is under. The scroll
    // views' viewports that clip what is under them form a tree the same way.
    struct DrawGroup {
        const CanvasGroup* group;
        int parent;
    };
    struct DrawClip {
        const ScrollRect* scroll;
        int parent;
    };
    struct DrawItem {
        Graphic* graphic;
        int group;
        int clip = -1;
    };
    struct DrawList {
        bool built = false;
        uint64_t stamp = 0;
        std::vector<DrawGroup> groups;
        std::vector<DrawClip> clips;
        std::vector<DrawItem> items;
    };

    bool isRoot_ = false;
    uint64_t enableOrder_ = 0;
    bool registered_ = false;  // in the UI system's list of root canvases
    DrawList drawList_;
};

}  // namespace lf
