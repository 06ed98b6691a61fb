#include "engine/ui/canvas.h"

#include "engine/object/world.h"
#include "engine/ui/ui_system.h"

namespace lf {

void Canvas::OnEnable() {
    if (UISystem* ui = GetWorld().Get<UISystem>()) ui->AddCanvas(*this);
}

void Canvas::SetRoot(bool root) {
    if (isRoot_ == root) return;
    isRoot_ = root;
    // Its rectangle, those under it, and which tree draws them all follow from this.
    GetTransform().MarkPlacementChanged();
    GetWorld().MarkStructureChanged(Object());
}

void Canvas::OnDisable() {
    if (UISystem* ui = GetWorld().Get<UISystem>()) ui->RemoveCanvas(*this);
}

}  // namespace lf
