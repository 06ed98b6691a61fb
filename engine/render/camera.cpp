#include "engine/render/camera.h"

#include "engine/app/engine.h"

namespace lf {

Camera* Camera::Main(Engine& engine) { return engine.Render().MainCamera(); }

float Camera::PixelsPerUnit() const {
    Vec2 screen = GetEngine().GetBackend().ScreenSize();
    return orthographicSize > 0 ? screen.y * 0.5f / orthographicSize : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
    Vec2 screen = GetEngine().GetBackend().ScreenSize();
    float ppu = PixelsPerUnit();
    Vec3 c = GetTransform().Position();
    return {c.x + (s.x - screen.x * 0.5f) / ppu, c.y + (screen.y * 0.5f - s.y) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec2 screen = GetEngine().GetBackend().ScreenSize();
    float ppu = PixelsPerUnit();
    Vec3 c = GetTransform().Position();
    return {screen.x * 0.5f + (w.x - c.x) * ppu, screen.y * 0.5f - (w.y - c.y) * ppu};
}

void Camera::OnEnable() { GetEngine().Render().AddCamera(*this); }
void Camera::OnDisable() { GetEngine().Render().RemoveCamera(*this); }

}  // namespace lf
