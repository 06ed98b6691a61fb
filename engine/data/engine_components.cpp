// The engine's own component types, by the names scene data uses.
#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace lf {

void RegisterEngineComponents() {
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
}

}  // namespace lf
