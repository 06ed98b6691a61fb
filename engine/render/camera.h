// An orthographic camera: `orthographicSize` is half the visible height in world units;
// the visible width follows the screen's aspect. Converts between screen and world.
#pragma once
#include "engine/math/vec.h"
#include "engine/object/component.h"

namespace lf {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.06f, 0.05f, 0.1f, 1};
    bool isMain = true;

    template <class S>
    static void Settings(S& s) {
        s("orthographicSize", &Camera::orthographicSize);
        s("backgroundColor", &Camera::backgroundColor);
        s("isMain", &Camera::isMain);
    }

    // The first enabled main camera, or null.
    static Camera* Main(World& world);

    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lf
