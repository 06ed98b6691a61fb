/*
 * Converts a set of ad formats to and from JSON through one table of names. Writing gives a list
 * of names, while reading takes either such a list or a number. A failed read leaves the target
 * value untouched.
 */
#include "game/ads/type_ads_max.h"

namespace {
struct Flag {
    const char* name;
    TypeAdsMax value;
};
// The table's order is the order of the written names. A new format needs a row here, and the
// limit of 31 (1 + 2 + 4 + 8 + 16) and the messages have to follow.
constexpr Flag kFlags[] = {{"Inter", TypeAdsMax::Inter},
                           {"Banner", TypeAdsMax::Banner},
                           {"Reward", TypeAdsMax::Reward},
                           {"Inter_Reward", TypeAdsMax::Inter_Reward},
                           {"MRec", TypeAdsMax::MRec}};
constexpr const char* kExpected = "a list of Inter, Banner, Reward, Inter_Reward and MRec, or their sum from 0 to 31";
}  // namespace

void lf::JsonCodec<TypeAdsMax>::Write(const TypeAdsMax& value, Json& out) {
    out = Json::array();
    for (const Flag& f : kFlags)
        if (HasFlag(value, f.value)) out.push_back(f.name);
}

bool lf::JsonCodec<TypeAdsMax>::Read(const Json& in, TypeAdsMax& out, std::string& error) {
    if (in.is_number()) {
        int64_t raw = 0;
        std::string ignored;
        // The range is checked on the 64-bit value, before the cast to 8 bits could turn 256 into
        // 0.
        if (!JsonCodec<int64_t>::Read(in, raw, ignored) || raw < 0 || raw > 31) return JsonExpected(error, kExpected, in);
        out = static_cast<TypeAdsMax>(raw);
        return true;
    }
    if (!in.is_array()) return JsonExpected(error, kExpected, in);
    TypeAdsMax set = TypeAdsMax::None;
    for (size_t i = 0; i < in.size(); ++i) {
        // Stays null both for an entry that is not a string and for an unknown name; the
        // comparison is case-sensitive.
        const Flag* found = nullptr;
        if (in[i].is_string())
            for (const Flag& f : kFlags)
                if (in[i].get_ref<const std::string&>() == f.name) found = &f;
        if (!found) {
            JsonExpected(error, "one of Inter, Banner, Reward, Inter_Reward, MRec", in[i]);
            JsonErrorAtIndex(error, i);
            return false;
        }
        // A name listed twice changes nothing, because the flags are joined with a bitwise or.
        set = set | found->value;
    }
    out = set;
    return true;
}
