// What a stream tells one subscriber: each value, then at most one end, an error or the
// completion. Any of the three may be left empty.
#pragma once
#include <functional>

template <class T, class E>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void(const E&)> onError;
    std::function<void()> onCompleted;
};

// The value of a stream whose values say only that something happened.
struct Unit {
    bool operator==(const Unit&) const = default;
};
