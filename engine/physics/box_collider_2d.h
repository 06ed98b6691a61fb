// A 2D box trigger area on an object. When two enabled areas start to overlap, every
// component of both objects is told (OnTriggerEnter2D) on the next trigger step.
#pragma once
#include "engine/math/vec.h"
#include "engine/object/component.h"

namespace lf {

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    template <class S>
    static void Settings(S& s) {
        s("size", &BoxCollider2D::size);
        s("offset", &BoxCollider2D::offset);
    }

    // The area in world units, centred on the object's position (rotation is ignored).
    void WorldBounds(Vec2& min, Vec2& max) const;
    uint32_t Serial() const { return serial_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    uint32_t serial_ = 0;
    int64_t listSlot_ = -1;  // its place in the trigger step's list while enabled; -1 when not listed
};

}  // namespace lf
