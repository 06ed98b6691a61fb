/*
 * Converts between screen pixels, with y growing downward from the top, and world units, with y
 * growing upward, the camera's position being the centre of the screen. Enabling and disabling add
 * the camera to the world's Renderer and remove it, and Main asks that same Renderer.
 */
#include "engine/render/camera.h"

#include "engine/backend/backend.h"
#include "engine/object/world.h"
#include "engine/render/renderer.h"

namespace lf {
namespace {
Vec2 ScreenOf(const World& world) {
    const Backend* backend = world.Get<Backend>();
    return backend ? backend->ScreenSize() : Vec2{1080, 1920};
}
}  // namespace

Camera* Camera::Main(World& world) {
    Renderer* r = world.Get<Renderer>();
    return r ? r->MainCamera() : nullptr;
}

float Camera::PixelsPerUnit() const {
    Vec2 screen = ScreenOf(GetWorld());
    // A size of zero or less gives 1, which avoids dividing by zero.
    return orthographicSize > 0 ? screen.y * 0.5f / orthographicSize : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
    Vec2 screen = ScreenOf(GetWorld());
    float ppu = PixelsPerUnit();
    Vec3 c = GetTransform().Position();
    // On a 1080x1920 screen with size 5, a unit is 192 pixels; with the camera at the origin,
    // pixel (540, 0) becomes (0, 5).
    return {c.x + (s.x - screen.x * 0.5f) / ppu, c.y + (screen.y * 0.5f - s.y) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec2 screen = ScreenOf(GetWorld());
    float ppu = PixelsPerUnit();
    Vec3 c = GetTransform().Position();
    return {screen.x * 0.5f + (w.x - c.x) * ppu, screen.y * 0.5f - (w.y - c.y) * ppu};
}

void Camera::OnEnable() {
    if (Renderer* r = GetWorld().Get<Renderer>()) r->AddCamera(*this);
}
void Camera::OnDisable() {
    if (Renderer* r = GetWorld().Get<Renderer>()) r->RemoveCamera(*this);
}

}  // namespace lf
