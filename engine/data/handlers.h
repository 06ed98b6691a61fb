// Operations of a component that layout data can call by name (button handlers, callbacks
// run when an animation ends), declared once next to the operations:
//
//   static void Handlers(lf::HandlersOf<MainScreen>& h) {
//       h("OnClickFreePlay", &MainScreen::OnClickFreePlay);
//       h("ButtonSelect", &MainScreen::ButtonSelect);   // void ButtonSelect(int) takes "arg"
//   }
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json/json_codec.h"
#include "engine/object/component.h"

namespace lf {

// One named operation, type-erased: called on a component with the entry's argument
// (null when the operation takes none).
struct HandlerField {
    std::string name;
    enum class Arg { None, Int, Float, Bool, String } arg = Arg::None;
    std::function<void(Component&, const Json& arg)> call;
};

template <class T>
class HandlersOf {
public:
    explicit HandlersOf(std::vector<HandlerField>& out) : out_(out) {}

    template <class C>
        requires std::is_base_of_v<C, T>
    void operator()(std::string name, void (C::*op)()) {
        out_.push_back({std::move(name), HandlerField::Arg::None,
                        [op](Component& c, const Json&) { (static_cast<T&>(c).*op)(); }});
    }
    template <class C, class A>
        requires std::is_base_of_v<C, T>
    void operator()(std::string name, void (C::*op)(A)) {
        using V = std::remove_cvref_t<A>;
        HandlerField::Arg kind = std::is_same_v<V, bool>              ? HandlerField::Arg::Bool
                                 : std::is_integral_v<V>              ? HandlerField::Arg::Int
                                 : std::is_floating_point_v<V>        ? HandlerField::Arg::Float
                                                                      : HandlerField::Arg::String;
        out_.push_back({std::move(name), kind, [op](Component& c, const Json& arg) {
                            V value{};
                            std::string ignored;
                            if (!arg.is_null()) JsonCodec<V>::Read(arg, value, ignored);
                            (static_cast<T&>(c).*op)(value);
                        }});
    }

private:
    std::vector<HandlerField>& out_;
};

template <class T>
concept HasHandlers = requires(HandlersOf<T>& h) { T::Handlers(h); };

}  // namespace lf
