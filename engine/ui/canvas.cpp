#include "engine/ui/canvas.h"

#include "engine/app/engine.h"

namespace lf {

void Canvas::OnEnable() {
    if (Engine* engine = GetWorld().GetEngine()) engine->UI().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (Engine* engine = GetWorld().GetEngine()) engine->UI().RemoveCanvas(*this);
}

}  // namespace lf
