// The ad formats the mediation controller sets up, as flags. In data, a list of their names
// (["Inter", "Reward"]) or the sum of their values (5).
#pragma once
#include <cstdint>
#include <string>

#include "engine/json/json_codec.h"

enum class TypeAdsMax : uint8_t {
    None = 0,
    Inter = 1,
    Banner = 2,
    Reward = 4,
    Inter_Reward = 8,
    MRec = 16,
};

constexpr TypeAdsMax operator|(TypeAdsMax a, TypeAdsMax b) {
    return static_cast<TypeAdsMax>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(TypeAdsMax set, TypeAdsMax flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

template <>
struct lf::JsonCodec<TypeAdsMax> {
    static void Write(const TypeAdsMax& value, Json& out);
    static bool Read(const Json& in, TypeAdsMax& out, std::string& error);
};
