// A move-only callable with room for a small capture inline (a few pointers, a Ref, a
// std::function), so that tweens started during play allocate nothing. A larger callable
// still works: it is kept on the heap.
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace lf {

template <class Signature, size_t Capacity = 48>
class SmallFunction;

// ops_ is the whole state: null means empty, otherwise it names the table for the type kept in
// buffer_, which holds either the callable itself or one pointer to it on the heap.
template <class R, class... Args, size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
    // A callable whose move may throw goes to the heap, since Ops::move is noexcept and a throw
    // there would end the program. On the heap, moving copies just the pointer.
    template <class F>
    static constexpr bool kInline = sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
                                    std::is_nothrow_move_constructible_v<F>;

public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}

    // Leaves out SmallFunction itself, so that moving one picks the move constructor instead of
    // wrapping it in another.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    SmallFunction(F&& f) {
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;  // a null pointer or an empty std::function
        }
        if constexpr (kInline<D>) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
            ops_ = &kHeapOps<D>;
        }
    }

    SmallFunction(SmallFunction&& o) noexcept { TakeFrom(o); }
    SmallFunction& operator=(SmallFunction&& o) noexcept {
        if (this != &o) {
            // TakeFrom builds over the buffer and leaves ops_ alone when o is empty, so the old
            // callable must be gone first.
            Reset();
            TakeFrom(o);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Whether the callable lives in the inline buffer (false when empty).
    bool IsInline() const { return ops_ != nullptr && ops_->isInline; }

    // Must not be called when empty: ops_ is null then. The const_cast lets a const object call a
    // callable that changes its own captures.
    R operator()(Args... args) const { return ops_->invoke(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...); }

    void Reset() {
        if (ops_) {
            ops_->destroy(buffer_);
            ops_ = nullptr;
        }
    }

private:
    // One constant table per callable type, so an object carries a single pointer besides its
    // buffer.
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* dst, void* src) noexcept;  // move-constructs into dst and destroys src
        void (*destroy)(void*) noexcept;
        bool isInline;
    };

    template <class D>
    static constexpr Ops kInlineOps{
        [](void* p, Args&&... a) -> R { return (*static_cast<D*>(p))(std::forward<Args>(a)...); },
        [](void* dst, void* src) noexcept {
            ::new (dst) D(std::move(*static_cast<D*>(src)));
            static_cast<D*>(src)->~D();
        },
        [](void* p) noexcept { static_cast<D*>(p)->~D(); },
        true,
    };
    template <class D>
    static constexpr Ops kHeapOps{
        [](void* p, Args&&... a) -> R { return (**static_cast<D**>(p))(std::forward<Args>(a)...); },
        [](void* dst, void* src) noexcept { ::new (dst) D*(*static_cast<D**>(src)); },
        [](void* p) noexcept { delete *static_cast<D**>(p); },
        false,
    };

    // Expects this object to be empty. o ends up empty as well, so its destructor does not destroy
    // a callable that has moved away.
    void TakeFrom(SmallFunction& o) noexcept {
        if (o.ops_) {
            o.ops_->move(buffer_, o.buffer_);
            ops_ = std::exchange(o.ops_, nullptr);
        }
    }

    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace lf
