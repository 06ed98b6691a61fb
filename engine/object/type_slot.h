// A small dense number for each type, the same for the whole program: the index of a type in
// the world's tables of services and run state. Type facts, not state of a run.
#pragma once
#include <atomic>
#include <cstddef>

namespace lf {

namespace detail {
inline size_t NextTypeSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}
}  // namespace detail

template <class T>
size_t TypeSlot() {
    static const size_t slot = detail::NextTypeSlot();
    return slot;
}

}  // namespace lf
