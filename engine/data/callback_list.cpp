/*
 * Reads lists of calls from layout data, copies them between objects, and runs them together with
 * listeners added by code. Read checks the shape of every entry at once but leaves finding the
 * component to a deferred step, which fills in a slot made beforehand. Invoke runs the configured
 * calls first and the listeners after them, passing over those whose target or owner is gone.
 */
#include "engine/data/callback_list.h"

#include <algorithm>

#include "engine/data/component_registry.h"

namespace lf {

void CallbackList::Invoke() const {
    // Copies of the lists: a call may change them (a handler that rewires its own button).
    if (!calls_.empty()) {
        std::vector<Call> calls = calls_;
        for (const Call& c : calls) {
            // The target is looked up right before its own call, so one destroyed by an earlier
            // call in this pass is skipped.
            if (Component* target = c.target.Get()) c.handler->call(*target, c.arg);
        }
    }
    if (!listeners_.empty()) {
        // Copied only after the configured calls have run: a listener that one of them adds
        // already runs in this pass, while one added by another listener waits for the next
        // Invoke.
        std::vector<Listener> listeners = listeners_;
        // Checked before each call: an earlier one may destroy a later one's owner.
        for (const Listener& l : listeners) {
            if (l.owner) l.fn();
        }
    }
}

void CallbackList::AddListener(const Tracked& owner, std::function<void()> fn) {
    // Invoke is const and merely skips listeners without an owner, so this is where they leave the
    // list.
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    listeners_.push_back({&owner, std::move(fn)});
}

size_t CallbackList::ListenerCount() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return bool(l.owner); }));
}

namespace {

// The component of `object` whose type declares `name`, with that declaration.
Component* FindHandlerOn(GameObject& object, std::string_view name, const HandlerField*& field) {
    // Components are tried in the object's order and the first with the operation wins; those of
    // unregistered types are passed over.
    for (const auto& c : object.Components()) {
        const ComponentType* type = ComponentRegistry::Find(typeid(*c));
        if (!type) continue;
        if (const HandlerField* h = type->FindHandler(name)) {
            field = h;
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace

bool SettingCodec<CallbackList>::Read(const Json& in, CallbackList& out, SettingContext& ctx, std::string& error) {
    if (!in.is_array()) return JsonExpected(error, "a list of calls", in);
    out.MutableCalls().clear();
    // Sized once, before any slot's address is taken: the deferred steps keep pointers into this
    // vector, so it must not be resized until they have run.
    out.MutableCalls().resize(in.size());
    GameObject* from = ctx.current;
    for (size_t i = 0; i < in.size(); ++i) {
        const Json& e = in[i];
        if (!e.is_object() || !e.contains("call") || !e["call"].is_string()) {
            error = "expected {\"call\": \"Operation\"}, got " + JsonGot(e);
            JsonErrorAtIndex(error, i);
            return false;
        }
        // Unknown keys are errors, so a slip such as "args" is reported rather than silently
        // losing the argument.
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() != "call" && it.key() != "target" && it.key() != "arg") {
                error = "unknown key '" + it.key() + "' in a call";
                JsonErrorAtIndex(error, i);
                return false;
            }
        }
        if (e.contains("target") && !e["target"].is_string()) {
            error = "target: expected an object path, got " + JsonGot(e["target"]);
            JsonErrorAtIndex(error, i);
            return false;
        }
        std::string name = e["call"].get<std::string>();
        std::string target = e.contains("target") ? e["target"].get<std::string>() : "";
        Json arg = e.contains("arg") ? e["arg"] : Json();
        CallbackList::Call* slot = &out.MutableCalls()[i];
        // Name, target and argument are captured by value because they end with this iteration.
        // The slot, `from` and `ctx` are held by address and must still exist when the step runs.
        // The label is the entry's index, "[2]" for the third call.
        ctx.Defer("[" + std::to_string(i) + "]", [slot, name, target, arg, from, &ctx](std::string& err) {
            const HandlerField* field = nullptr;
            Component* c = nullptr;
            if (!target.empty()) {
                GameObject* o = ctx.ResolvePath(*from, target, err);
                if (!o) return false;
                c = FindHandlerOn(*o, name, field);
                if (!c) {
                    err = "'" + o->Path() + "' has no operation '" + name + "'";
                    return false;
                }
            } else {
                // For a button inside a panel, with the operation on the panel, this looks at the
                // button, then the panel, and stops there. A named target gets no such climb: the
                // operation must be on that very object.
                for (Transform* t = &from->GetTransform(); t && !c; t = t->Parent()) c = FindHandlerOn(t->Object(), name, field);
                if (!c) {
                    err = "no operation '" + name + "' on '" + from->Path() + "' or above it";
                    return false;
                }
            }
            // A missing "arg" and a written null look alike here, and both are refused when the
            // operation needs one. An argument given to an operation that takes none is accepted
            // and passed along.
            if (field->arg != HandlerField::Arg::None && arg.is_null()) {
                err = "the operation '" + name + "' takes an \"arg\"";
                return false;
            }
            // Filled in only after all the checks, so a failed step leaves the slot as it was.
            slot->target = c;
            slot->handler = field;
            slot->arg = arg;
            return true;
        });
    }
    return true;
}

void SettingCodec<CallbackList>::Copy(const CallbackList& from, CallbackList& to, const ComponentRemap& remap) {
    to.MutableCalls() = from.Calls();
    // Handlers describe a component type rather than one object, so they are shared as they are;
    // only the target has to be mapped for the copy.
    for (auto& c : to.MutableCalls()) c.target = remap.Map(c.target.Get());
}

}  // namespace lf
