#include "engine/ui/canvas.h"

#include "engine/object/world.h"
#include "engine/ui/ui_system.h"

namespace lf {

void Canvas::OnEnable() {
    if (UISystem* ui = GetWorld().Get<UISystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = GetWorld().Get<UISystem>()) ui->RemoveCanvas(*this);
}

}  // namespace lf
