// Component settings, declared once next to the fields and read from scene and layout data:
//
//   static void Settings(lf::SettingsOf<AutoDestroy>& s) {
//       s("timeOut", &AutoDestroy::timeOut);
//       s("typeDestroy", &AutoDestroy::typeDestroy);
//   }
//
// Plain values use their JSON codec; references to objects and components are written as
// paths (or {"prefab": "file"} for a template) and resolved once the whole tree exists;
// data assets are written as asset file paths. Copying a template copies exactly these
// settings, with references inside the copied tree pointing into the copy.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/assets.h"
#include "engine/data/setting_context.h"
#include "engine/json/json_codec.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace lf {

// How one setting type is read from data and copied to a template's copy.
template <class F>
struct SettingCodec {
    static bool Read(const Json& in, F& out, SettingContext&, std::string& error) {
        static_assert(JsonCodable<F>, "this setting's type has no JsonCodec or SettingCodec");
        return JsonCodec<F>::Read(in, out, error);
    }
    static void Copy(const F& from, F& to, const ComponentRemap&) { to = from; }
};

namespace detail {
// Reads a reference value: a path string, null, or {"prefab": "file"}.
GameObject* ReadObjectReference(const Json& in, SettingContext& ctx, std::string& error, bool& isNull);
bool CheckReferenceShape(const Json& in, std::string& error);
}  // namespace detail

template <>
struct SettingCodec<Ref<GameObject>> {
    static bool Read(const Json& in, Ref<GameObject>& out, SettingContext& ctx, std::string& error) {
        if (!detail::CheckReferenceShape(in, error)) return false;
        Json value = in;
        GameObject* from = ctx.current;
        ctx.Defer("", [&out, value, from, &ctx](std::string& err) {
            bool isNull = false;
            ctx.current = from;
            GameObject* o = detail::ReadObjectReference(value, ctx, err, isNull);
            if (!o && !isNull) return false;
            out = o;
            return true;
        });
        return true;
    }
    static void Copy(const Ref<GameObject>& from, Ref<GameObject>& to, const ComponentRemap& remap) {
        to = remap.Map(from.Get());
    }
};

template <class T>
    requires std::is_base_of_v<Component, T>
struct SettingCodec<Ref<T>> {
    static bool Read(const Json& in, Ref<T>& out, SettingContext& ctx, std::string& error) {
        if (!detail::CheckReferenceShape(in, error)) return false;
        Json value = in;
        GameObject* from = ctx.current;
        ctx.Defer("", [&out, value, from, &ctx](std::string& err) {
            bool isNull = false;
            ctx.current = from;
            GameObject* o = detail::ReadObjectReference(value, ctx, err, isNull);
            if (isNull) {
                out = nullptr;
                return true;
            }
            if (!o) return false;
            T* c = o->GetComponent<T>();
            if (!c) {
                err = "'" + o->Path() + "' has no component of the type this setting needs";
                return false;
            }
            out = c;
            return true;
        });
        return true;
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const ComponentRemap& remap) {
        T* original = from.Get();
        to = original ? dynamic_cast<T*>(remap.Map(static_cast<Component*>(original))) : nullptr;
    }
};

// Data assets by file path, shared and read-only; those that may be written in place also as
// an object, the asset itself.
template <class T>
    requires AssetType<T>
struct SettingCodec<const T*> {
    static bool Read(const Json& in, const T*& out, SettingContext& ctx, std::string& error) {
        if (in.is_null()) {
            out = nullptr;
            return true;
        }
        if constexpr (InPlaceAsset<T>) {
            if (in.is_object()) {
                out = ctx.GetAssets().template LoadInPlace<T>(in, error);
                if (!error.empty() && error[0] == '/') error[0] = '.';  // "/region: ..." is a field of it
                return out != nullptr;
            }
            if (!in.is_string()) return JsonExpected(error, "an asset file path or the asset itself", in);
        }
        if (!in.is_string()) return JsonExpected(error, "an asset file path", in);
        out = ctx.GetAssets().template Load<T>(in.get<std::string>(), error);
        return out != nullptr;
    }
    static void Copy(const T* from, const T*& to, const ComponentRemap&) { to = from; }
};

// A sound clip by its asset path; its sound is read when the audio system first needs it.
template <>
struct SettingCodec<const AudioClip*> {
    static bool Read(const Json& in, const AudioClip*& out, SettingContext& ctx, std::string& error) {
        if (in.is_null()) {
            out = nullptr;
            return true;
        }
        if (!in.is_string()) return JsonExpected(error, "a sound file path", in);
        out = ctx.GetAssets().Clip(in.get<std::string>(), error);
        return out != nullptr;
    }
    static void Copy(const AudioClip* from, const AudioClip*& to, const ComponentRemap&) { to = from; }
};

template <class X>
struct SettingCodec<std::vector<X>> {
    static bool Read(const Json& in, std::vector<X>& out, SettingContext& ctx, std::string& error) {
        if (!in.is_array()) return JsonExpected(error, "a list", in);
        out.clear();
        out.resize(in.size());  // sized once: deferred references keep pointing at the elements
        for (size_t i = 0; i < in.size(); ++i) {
            if constexpr (std::is_same_v<X, bool>) {
                bool v = false;
                if (!SettingCodec<bool>::Read(in[i], v, ctx, error)) {
                    JsonErrorAtIndex(error, i);
                    return false;
                }
                out[i] = v;
            } else {
                size_t before = ctx.deferred.size();
                if (!SettingCodec<X>::Read(in[i], out[i], ctx, error)) {
                    JsonErrorAtIndex(error, i);
                    return false;
                }
                for (size_t k = before; k < ctx.deferred.size(); ++k)
                    ctx.deferred[k].where = "[" + std::to_string(i) + "]" + ctx.deferred[k].where;
            }
        }
        return true;
    }
    static void Copy(const std::vector<X>& from, std::vector<X>& to, const ComponentRemap& remap) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) {
            if constexpr (std::is_same_v<X, bool>) {
                to[i] = from[i];
            } else {
                SettingCodec<X>::Copy(from[i], to[i], remap);
            }
        }
    }
};

// One declared setting of a component type, type-erased.
struct SettingField {
    std::string name;
    std::function<bool(Component&, const Json&, SettingContext&, std::string&)> read;
    std::function<void(const Component&, Component&, const ComponentRemap&)> copy;
};

template <class T>
class SettingsOf {
public:
    explicit SettingsOf(std::vector<SettingField>& fields) : fields_(fields) {}

    template <class M, class C>
        requires std::is_base_of_v<C, T>
    void operator()(std::string name, M C::*member) {
        SettingField f;
        f.name = std::move(name);
        f.read = [member](Component& c, const Json& in, SettingContext& ctx, std::string& error) {
            return SettingCodec<M>::Read(in, static_cast<T&>(c).*member, ctx, error);
        };
        f.copy = [member](const Component& from, Component& to, const ComponentRemap& remap) {
            SettingCodec<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, remap);
        };
        fields_.push_back(std::move(f));
    }

private:
    std::vector<SettingField>& fields_;
};

template <class T>
concept HasSettings = requires(SettingsOf<T>& s) { T::Settings(s); };

}  // namespace lf
