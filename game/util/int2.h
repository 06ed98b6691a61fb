// A pair of 32-bit whole numbers that data files can hold, e.g. a grid cell or a size.
#pragma once
#include <cstdint>

#include "engine/json/json_record.h"

struct Int2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Int2() = default;
    constexpr Int2(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Int2&) const = default;

    static void Fields(lf::FieldsOf<Int2>& f) {
        f("x", &Int2::x);
        f("y", &Int2::y);
    }
};
