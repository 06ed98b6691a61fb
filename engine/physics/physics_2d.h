// The trigger step: finds pairs of enabled box areas that started to overlap since the last
// step and notifies both objects. Pairs are kept so that a contact is reported once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lf {

class BoxCollider2D;

class Physics2D {
public:
    Physics2D();
    void Add(BoxCollider2D& collider);
    void Remove(BoxCollider2D& collider);
    void Step();
    size_t ColliderCount() const { return colliders_.size() - holes_; }

private:
    // Closes the holes removals left, keeping the order in which the areas were enabled (the
    // order of the step's pairs and notifications).
    void Compact();

    std::vector<BoxCollider2D*> colliders_;  // in enable order; null where one was removed
    size_t holes_ = 0;
    std::vector<std::pair<uint32_t, uint32_t>> touching_;     // serial pairs, smaller first
    std::vector<std::pair<uint32_t, uint32_t>> nowTouching_;  // scratch of the step
    std::vector<std::pair<BoxCollider2D*, BoxCollider2D*>> entered_;
    uint32_t nextSerial_ = 1;
};

}  // namespace lf
