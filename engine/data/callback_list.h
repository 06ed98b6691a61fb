// A list of calls configured in layout data (button clicks, "animation finished" callbacks):
//   [{"call": "OnClickFreePlay"}, {"target": "/Panel/Row2", "call": "Select", "arg": 2}]
// Each call names an operation that a component declares in its Handlers; without a target,
// the nearest object upwards (from the one holding the list) that has such an operation is
// used. An operation that cannot be found is an error when the layout is read. Code can add
// listeners of its own too, each tied to the life of an owner (the component whose `this` it
// captures): from the owner's destruction on it is skipped. RemoveAllListeners removes those,
// never the configured calls. A configured call whose component is destroyed is skipped too.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/data/handlers.h"
#include "engine/data/settings.h"
#include "engine/object/ref.h"

namespace lf {

class CallbackList {
public:
    struct Call {
        Ref<Component> target;
        const HandlerField* handler = nullptr;
        Json arg;
    };

    void Invoke() const;
    // `fn` runs on every Invoke while `owner` is not destroyed.
    void AddListener(const Tracked& owner, std::function<void()> fn);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ConfiguredCount() const { return calls_.size(); }
    // Code listeners whose owner is not destroyed.
    size_t ListenerCount() const;
    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call>& MutableCalls() { return calls_; }

private:
    struct Listener {
        Ref<const Tracked> owner;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
    std::vector<Listener> listeners_;  // those whose owner is gone are dropped by the next AddListener
};

template <>
struct SettingCodec<CallbackList> {
    static bool Read(const Json& in, CallbackList& out, SettingContext& ctx, std::string& error);
    static void Copy(const CallbackList& from, CallbackList& to, const ComponentRemap& remap);
};

}  // namespace lf
