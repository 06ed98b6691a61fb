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
// defaults) unless the field is listed with lf::kRequired, unknown keys are ignored (or kept,
// see FieldsOf::Rest), and a value of the wrong type is an error that names where it is as a
// JSON pointer: "/ListUnlockSong/3: expected true or false, got \"yes\"". FromJson stops at the
// first error, and `out` may then hold the fields read before it: read into a scratch record
// and keep it only when reading succeeded. FromJsonFieldByField reads every field it can.
#pragma once
#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_codec.h"

namespace lf {

template <class T>
class FieldsOf;

// Marks a field that must be in the JSON: a missing one is an error ("missing \"pos\"").
struct RequiredField {};
inline constexpr RequiredField kRequired{};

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
    // Reads every field it can: a field that cannot be read keeps the value it had, and its
    // problem (with its pointer, "/Gold: expected ...") is added to `problems`.
    static FieldsOf FieldByFieldReader(const Json& in, T& record, std::vector<std::string>& problems) {
        FieldsOf f(nullptr, nullptr, &in, &record, nullptr);
        f.problems_ = &problems;
        return f;
    }

    template <class M, class C>
        requires std::derived_from<T, C>
    void operator()(std::string_view name, M C::*member) {
        Field(name, member, false);
    }
    template <class M, class C>
        requires std::derived_from<T, C>
    void operator()(std::string_view name, M C::*member, RequiredField) {
        Field(name, member, true);
    }

    // Keeps the keys no field names, in their order, in a JSON object member: read from the
    // JSON, and written after the fields (a key that a field names is not written twice).
    // Listed last, after every field.
    template <class C>
        requires std::derived_from<T, C>
    void Rest(Json C::*member) {
        if (names_) return;
        std::vector<std::string_view> names;
        FieldsOf collector(nullptr, nullptr, nullptr, nullptr, nullptr);
        collector.names_ = &names;
        T::Fields(collector);
        auto isField = [&](std::string_view key) { return std::find(names.begin(), names.end(), key) != names.end(); };
        if (writeTo_) {
            const Json& rest = writeFrom_->*member;
            if (!rest.is_object()) return;
            for (const auto& [key, value] : rest.template get_ref<const Json::object_t&>()) {
                if (!isField(key)) (*writeTo_)[key] = value;
            }
            return;
        }
        Json rest = Json::object();
        for (const auto& [key, value] : readFrom_->template get_ref<const Json::object_t&>()) {
            if (!isField(key)) rest[key] = value;
        }
        readInto_->*member = std::move(rest);
    }

    // False once a field failed to read (never for a field-by-field reader).
    bool Ok() const { return ok_; }

private:
    FieldsOf(const T* writeFrom, Json* writeTo, const Json* readFrom, T* readInto, std::string* error)
        : writeFrom_(writeFrom), writeTo_(writeTo), readFrom_(readFrom), readInto_(readInto), error_(error) {}

    template <class M, class C>
    void Field(std::string_view name, M C::*member, bool required) {
        static_assert(JsonCodable<M>, "this field's type has no JsonCodec");
        if (names_) {
            names_->push_back(name);
            return;
        }
        if (!ok_) return;
        if (writeTo_) {
            Json value;
            JsonCodec<M>::Write(writeFrom_->*member, value);
            (*writeTo_)[std::string(name)] = std::move(value);
            return;
        }
        const Json* value = Find(name);
        std::string problem;
        bool read = true;
        if (!value) {
            if (!required) return;
            problem = "missing \"" + std::string(name) + "\"";
            read = false;
        } else if (problems_) {
            M scratch = readInto_->*member;  // a value read in part is not kept
            read = JsonCodec<M>::Read(*value, scratch, problem);
            if (read) readInto_->*member = std::move(scratch);
        } else {
            read = JsonCodec<M>::Read(*value, readInto_->*member, problem);
        }
        if (read) return;
        if (value) JsonErrorInField(problem, name);
        if (problems_) {
            problems_->push_back(JsonErrorPointerText(std::move(problem)));
        } else {
            *error_ = std::move(problem);
            ok_ = false;
        }
    }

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
    std::vector<std::string>* problems_ = nullptr;
    std::vector<std::string_view>* names_ = nullptr;  // only collecting the fields' names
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
    error = JsonErrorPointerText(std::move(error));
    return false;
}

// Reads every field of the record that can be read; each field that cannot keeps its value
// in `out` and gives one line in `problems` ("/Gold: expected ..."). False, with `error`,
// only when `in` is not an object at all.
template <JsonRecord T>
bool FromJsonFieldByField(const Json& in, T& out, std::vector<std::string>& problems, std::string& error) {
    if (!in.is_object()) return JsonExpected(error, "an object", in);
    auto fields = FieldsOf<T>::FieldByFieldReader(in, out, problems);
    T::Fields(fields);
    return true;
}

}  // namespace lf
