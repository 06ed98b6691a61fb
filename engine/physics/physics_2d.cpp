/*
 * Enabled box areas register in one list, and each trigger step tests them pair by pair and calls
 * handlers only for overlaps absent from the step before. Pairs are remembered by serial number,
 * not pointer, and an area gets a new serial each time it is listed, so re-enabling it inside
 * another area counts as a new contact.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>

#include "engine/object/world.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"

namespace lf {

void BoxCollider2D::WorldBounds(Vec2& min, Vec2& max) const {
    const Transform& t = GetTransform();
    Vec3 scale = t.LossyScale();
    Vec3 centre = t.TransformPoint({offset.x, offset.y, 0});
    // The absolute scale keeps min below max on a mirrored object: size.x 2 with scale.x -3 gives
    // hw 3, not -3.
    float hw = 0.5f * size.x * (scale.x < 0 ? -scale.x : scale.x);
    float hh = 0.5f * size.y * (scale.y < 0 ? -scale.y : scale.y);
    min = {centre.x - hw, centre.y - hh};
    max = {centre.x + hw, centre.y + hh};
}

void BoxCollider2D::OnEnable() {
    if (Physics2D* physics = GetWorld().Get<Physics2D>()) physics->Add(*this);
}
void BoxCollider2D::OnDisable() {
    if (Physics2D* physics = GetWorld().Get<Physics2D>()) physics->Remove(*this);
}

Physics2D::Physics2D() {
    colliders_.reserve(256);
    touching_.reserve(256);
    nowTouching_.reserve(256);
    entered_.reserve(64);
}

void Physics2D::Add(BoxCollider2D& c) {
    if (c.listSlot_ >= 0) return;  // listed already
    c.serial_ = nextSerial_++;
    c.listSlot_ = static_cast<int64_t>(colliders_.size());
    colliders_.push_back(&c);
}

void Physics2D::Remove(BoxCollider2D& c) {
    const int64_t slot = c.listSlot_;
    // The slot must still point back at this area, so a second Remove changes nothing and adds no
    // hole.
    if (slot < 0 || static_cast<size_t>(slot) >= colliders_.size() || colliders_[static_cast<size_t>(slot)] != &c) return;
    // A hole, not an erase: removing one of many areas (a pool of notes filled before a run)
    // costs the same however many there are. Half the list in holes is closed at once.
    colliders_[static_cast<size_t>(slot)] = nullptr;
    c.listSlot_ = -1;
    // With 10 slots the fifth hole leaves the list alone (10 > 10 is false) and the sixth compacts
    // it to 4.
    if (++holes_ * 2 > colliders_.size()) Compact();
    uint32_t s = c.serial_;
    std::erase_if(touching_, [s](const auto& p) { return p.first == s || p.second == s; });
}

void Physics2D::Compact() {
    size_t kept = 0;
    for (BoxCollider2D* c : colliders_) {
        if (!c) continue;
        // The slot follows the move, or a later Remove would miss the area. kept never passes the
        // read position, so nothing unread is overwritten.
        c->listSlot_ = static_cast<int64_t>(kept);
        colliders_[kept++] = c;
    }
    colliders_.resize(kept);
    holes_ = 0;
}

void Physics2D::Step() {
    // The loops below dereference every entry, so no null may remain.
    if (holes_ > 0) Compact();
    nowTouching_.clear();
    entered_.clear();
    const size_t n = colliders_.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 amin, amax;
        colliders_[i]->WorldBounds(amin, amax);
        for (size_t j = i + 1; j < n; ++j) {
            if (&colliders_[i]->Object() == &colliders_[j]->Object()) continue;
            Vec2 bmin, bmax;
            colliders_[j]->WorldBounds(bmin, bmax);
            // Edges count: areas spanning x 0 to 1 and 1 to 2 overlap if their y ranges do too.
            bool overlap = amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y;
            if (!overlap) continue;
            uint32_t a = colliders_[i]->serial_, b = colliders_[j]->serial_;
            auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
            nowTouching_.push_back(key);
            if (std::find(touching_.begin(), touching_.end(), key) == touching_.end())
                entered_.emplace_back(colliders_[i], colliders_[j]);
        }
    }
    // Swapped before the handlers run, so that a Remove made by one clears its pairs from the list
    // the next step compares with. A pair that separated is absent from it and is reported again
    // when it next meets.
    touching_.swap(nowTouching_);
    // Notify after the scan: a handler may move, disable or destroy areas.
    for (auto& [a, b] : entered_) {
        Ref<BoxCollider2D> ra(a), rb(b);
        auto notify = [](BoxCollider2D* self, BoxCollider2D* other) {
            const auto& comps = self->Object().Components();
            for (size_t k = 0; k < comps.size(); ++k) {
                Component* c = comps[k].get();
                if (c->IsActiveAndEnabled()) c->OnTriggerEnter2D(*other);
            }
        };
        if (ra && rb && a->IsActiveAndEnabled() && b->IsActiveAndEnabled()) notify(a, b);
        // Tested again because the handlers just called may have disabled either area.
        if (ra && rb && a->IsActiveAndEnabled() && b->IsActiveAndEnabled()) notify(b, a);
    }
}

}  // namespace lf
