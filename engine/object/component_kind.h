// Kinds of components looked up every frame (rectangles, canvases, graphics, buttons): each has
// a bit, and every component carries the bits of the indexed kinds it is, so that finding one on
// an object compares numbers instead of casting each component. A class joins by naming itself
// as its `IndexedKind` and adding its bit to those of its base in `Kinds()`; a subclass that
// does not is found by its base's bit, and as itself by a cast.
#pragma once
#include <atomic>
#include <concepts>
#include <cstdint>

namespace lf {

using KindMask = uint64_t;

namespace detail {
inline KindMask NextKindBit() {
    static std::atomic<unsigned> next{0};
    const unsigned n = next.fetch_add(1);
    return n < 64 ? KindMask{1} << n : 0;  // past 64 kinds: no bit, found by a cast instead
}
}  // namespace detail

// The bit of kind T, the same for the whole program (0 when all 64 are taken).
template <class T>
KindMask KindBit() {
    static const KindMask bit = detail::NextKindBit();
    return bit;
}

// T declares itself a kind (an inherited declaration names the base, not T).
template <class T>
concept IndexedComponent = requires { typename T::IndexedKind; } && std::same_as<typename T::IndexedKind, T>;

}  // namespace lf
