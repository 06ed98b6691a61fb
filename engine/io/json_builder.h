// Builds the JSON value of a text as the parser reads it (the parser's event interface), in the
// time the text's length takes: the library's own builder finds each key of an object among the
// keys before it, one by one (the order-keeping object is a list), so an object of a hundred
// thousand keys (a figure's animated parts) took minutes. Here an object of more than a few keys
// keeps an index of them. The value is the same: keys in the order first met, a key met again
// taking the later value in the first one's place.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/json/json_codec.h"

namespace lf {

class JsonBuilder {
public:
    explicit JsonBuilder(Json& root) : root_(root) {}

    // The parser's events (nlohmann's SAX interface).
    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return Put(Json(v)); }
    bool string(std::string& v) { return Put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t);
    bool key(std::string& k);
    bool end_object();
    bool start_array(std::size_t);
    bool end_array();
    // Throws the library's own exception, as its builder does.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex);

private:
    // Objects of up to this many keys are searched key by key; larger ones keep an index.
    static constexpr size_t kIndexFrom = 16;

    struct Open {
        Json* value = nullptr;
        std::unique_ptr<std::unordered_map<std::string, size_t>> keys;  // key to place, past kIndexFrom
    };

    bool Put(Json&& value);
    Json* Place(Json&& value);

    Json& root_;
    std::vector<Open> open_;
    Json* slot_ = nullptr;  // where the next value of the innermost object goes (set by key)
};

}  // namespace lf
