// Weak handles across objects: a Ref reads as absent from the moment the object or component
// it names is destroyed (World::Destroy, not the removal at the end of the frame), so nothing
// dangles and nothing checks lifetimes by hand.
#pragma once
#include <cassert>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace lf {

// Shared between an engine object and the handles to it; freed with the last of them.
struct LifeBlock {
    int refs = 1;
    bool alive = true;  // false from the object's destruction on
    // Work of other owners aimed at this object or at its components (tweens), kept by the
    // schedulers that hold it, so that the world asks them to end it only when there is some.
    uint32_t aimedWork = 0;
};

// Base of everything a Ref can name: engine objects and components.
class Tracked {
public:
    Tracked() : life_(new LifeBlock) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { MarkDead(); Release(life_); }

    // False from the destruction on (the memory stays until the removal at the end of the frame).
    bool IsAlive() const { return life_->alive; }
    LifeBlock* Life() const { return life_; }

    static void Retain(LifeBlock* b) { if (b) ++b->refs; }
    static void Release(LifeBlock* b) {
        if (b && --b->refs == 0) delete b;
    }

protected:
    void MarkDead() { life_->alive = false; }

private:
    LifeBlock* life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? static_cast<const Tracked*>(p)->Life() : nullptr) { Tracked::Retain(life_); }
    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) { Tracked::Retain(life_); }
    Ref(Ref&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)), life_(std::exchange(o.life_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.RawUnchecked()), life_(o.LifeUnchecked()) { Tracked::Retain(life_); }
    ~Ref() { Tracked::Release(life_); }

    Ref& operator=(const Ref& o) {
        if (this != &o) {
            Tracked::Retain(o.life_);
            Tracked::Release(life_);
            ptr_ = o.ptr_;
            life_ = o.life_;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            Tracked::Release(life_);
            ptr_ = std::exchange(o.ptr_, nullptr);
            life_ = std::exchange(o.life_, nullptr);
        }
        return *this;
    }

    // The object, or null from its destruction on.
    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        assert(Get() && "Ref used after its object was destroyed");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    T* RawUnchecked() const { return ptr_; }
    LifeBlock* LifeUnchecked() const { return life_; }

private:
    T* ptr_ = nullptr;
    LifeBlock* life_ = nullptr;
};

}  // namespace lf
