// Plain records to JSON and back. A record lists its fields once, in order, in a static
// Fields; its JSON object has those keys in that order.
//
//   struct GameData {
//       int Gold = 0;
//       std::vector<bool> ListUnlockSong;
//       static void Fields(lf::FieldsOf<GameData>& f) {
//           f("Gold", &GameData::Gold);
//           f("ListUnlockSong", &GameData::ListUnlockSong);
//       }
//   };
//   std::string text = lf::ToJsonText(data);   // {"Gold":0,"ListUnlockSong":[true]}
//
// Reading: a key missing from the JSON leaves its field as it was in `out` (pre-fill the
// defaults), unknown keys are ignored, and a value of the wrong type is an error that names
// where it is: "ListUnlockSong[3]: expected true or false, got \"yes\"". Reading stops at the
// first error, and `out` may then hold the fields read before it: read into a scratch record
// and keep it only when reading succeeded.
#pragma once
#include <concepts>
#include <string>
#include <string_view>

#include "engine/json/json_codec.h"

namespace lf {

template <class T>
class FieldsOf;

// A record: a class with `static void Fields(FieldsOf<T>&)`.
template <class T>
concept JsonRecord = std::is_class_v<T> && requires(FieldsOf<T>& f) { T::Fields(f); };

// What a record's Fields is handed: each call `f("Name", &T::member)` writes or reads that
// field. Members of a base class may be listed too.
template <class T>
class FieldsOf {
public:
    static FieldsOf Writer(const T& record, Json& out) { return FieldsOf(&record, &out, nullptr, nullptr, nullptr); }
    static FieldsOf Reader(const Json& in, T& record, std::string& error) {
        return FieldsOf(nullptr, nullptr, &in, &record, &error);
    }

    template <class M, class C>
        requires std::derived_from<T, C>
    void operator()(std::string_view name, M C::*member) {
        static_assert(JsonCodable<M>, "this field's type has no JsonCodec");
        if (!ok_) return;
        if (writeTo_) {
            Json value;
            JsonCodec<M>::Write(writeFrom_->*member, value);
            (*writeTo_)[std::string(name)] = std::move(value);
            return;
        }
        const Json* value = Find(name);
        if (!value) return;
        if (!JsonCodec<M>::Read(*value, readInto_->*member, *error_)) {
            JsonErrorInField(*error_, name);
            ok_ = false;
        }
    }

    // False once a field failed to read.
    bool Ok() const { return ok_; }

private:
    FieldsOf(const T* writeFrom, Json* writeTo, const Json* readFrom, T* readInto, std::string* error)
        : writeFrom_(writeFrom), writeTo_(writeTo), readFrom_(readFrom), readInto_(readInto), error_(error) {}

    const Json* Find(std::string_view name) const {
        for (const auto& [key, value] : readFrom_->template get_ref<const Json::object_t&>()) {
            if (key == name) return &value;
        }
        return nullptr;
    }

    const T* writeFrom_;
    Json* writeTo_;
    const Json* readFrom_;
    T* readInto_;
    std::string* error_;
    bool ok_ = true;
};

template <JsonRecord T>
struct JsonCodec<T> {
    static void Write(const T& record, Json& out) {
        out = Json::object();
        auto fields = FieldsOf<T>::Writer(record, out);
        T::Fields(fields);
    }
    static bool Read(const Json& in, T& record, std::string& error) {
        if (!in.is_object()) return JsonExpected(error, "an object", in);
        auto fields = FieldsOf<T>::Reader(in, record, error);
        T::Fields(fields);
        return fields.Ok();
    }
};

template <JsonCodable T>
Json ToJson(const T& value) {
    Json out;
    JsonCodec<T>::Write(value, out);
    return out;
}

// Compact: no white space at all.
template <JsonCodable T>
std::string ToJsonText(const T& value) {
    return JsonDump(ToJson(value));
}

// False with a message in `error` when `in` does not fit T; see the top of this file.
template <JsonCodable T>
bool FromJson(const Json& in, T& out, std::string& error) {
    error.clear();
    if (JsonCodec<T>::Read(in, out, error)) return true;
    error = JsonErrorText(std::move(error));
    return false;
}

// As FromJson; text that is not JSON is "not valid JSON at byte N: ...".
template <JsonCodable T>
bool FromJsonText(std::string_view text, T& out, std::string& error) {
    Json json;
    if (!JsonParse(text, json, error)) return false;
    return FromJson(json, out, error);
}

}  // namespace lf
