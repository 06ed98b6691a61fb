/*
 * Turns parser events into a tree under the caller's root. Place puts each value at the root, at
 * the end of the innermost open array, or in the slot key() last chose, so inside an object key()
 * must come before each value.
 */
#include "engine/io/json_builder.h"

namespace lf {

// The returned pointer stays good while a new container is open: its parent gains nothing until it
// closes.
Json* JsonBuilder::Place(Json&& value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return &root_;
    }
    Json& top = *open_.back().value;
    if (top.is_array()) {
        auto& items = top.get_ref<Json::array_t&>();
        items.push_back(std::move(value));
        return &items.back();
    }
    *slot_ = std::move(value);
    return slot_;
}

bool JsonBuilder::Put(Json&& value) {
    Place(std::move(value));
    return true;
}

bool JsonBuilder::start_object(std::size_t) {
    open_.push_back({Place(Json::object()), nullptr});
    return true;
}

bool JsonBuilder::key(std::string& k) {
    Open& top = open_.back();
    auto& members = top.value->get_ref<Json::object_t&>();
    if (top.keys) {
        // Positions are indexed, not pointers, because appending can move the members.
        auto [it, added] = top.keys->try_emplace(k, members.size());
        if (!added) return slot_ = &(members.begin() + static_cast<std::ptrdiff_t>(it->second))->second, true;
    } else {
        for (auto& member : members)
            if (member.first == k) return slot_ = &member.second, true;
        // The 17th distinct key builds the index; k goes in before it is moved from below.
        if (members.size() + 1 > kIndexFrom) {
            top.keys = std::make_unique<std::unordered_map<std::string, size_t>>();
            top.keys->reserve(2 * kIndexFrom);
            for (size_t i = 0; i < members.size(); ++i) top.keys->emplace((members.begin() + static_cast<std::ptrdiff_t>(i))->first, i);
            top.keys->emplace(k, members.size());
        }
    }
    // Straight onto the end of the object's list: the key is known to be new.
    members.emplace_back(std::move(k), nullptr);
    slot_ = &members.back().second;
    return true;
}

bool JsonBuilder::end_object() {
    open_.pop_back();
    return true;
}

bool JsonBuilder::start_array(std::size_t) {
    open_.push_back({Place(Json::array()), nullptr});
    return true;
}

bool JsonBuilder::end_array() {
    open_.pop_back();
    return true;
}

bool JsonBuilder::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    // Id 101 gives 1 and 302 gives 3; throwing the concrete type lets a handler for parse_error
    // match.
    switch ((ex.id / 100) % 100) {
        case 1: throw *static_cast<const Json::parse_error*>(&ex);
        case 2: throw *static_cast<const Json::invalid_iterator*>(&ex);
        case 3: throw *static_cast<const Json::type_error*>(&ex);
        case 4: throw *static_cast<const Json::out_of_range*>(&ex);
        default: throw *static_cast<const Json::other_error*>(&ex);
    }
}

}  // namespace lf
