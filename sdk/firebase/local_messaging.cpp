/*
 * Delivers push tokens and messages through the shared event queue. The constructor posts those
 * read from the script, and RaiseToken and RaiseMessage post them in the same way for other
 * callers. When an event falls due, it goes to the handlers subscribed at that moment. The posted
 * events hold `this`, so the object must still exist when they run.
 */
#include "sdk/firebase/local_messaging.h"

#include <algorithm>

#include "sdk/local/script_reader.h"

namespace sdk {

namespace {
// Frames to wait from `now` until the absolute `frame`: 5 at frame 2 gives 3, while 1 at frame 3
// gives -2, raised to 1, so a late item arrives on the next run of the queue.
int FramesUntil(int64_t frame, uint64_t now) {
    return static_cast<int>(std::clamp<int64_t>(frame - static_cast<int64_t>(now), 1, 1'000'000'000));
}
}  // namespace

bool LocalMessaging::ReadOptions(const ServicesScript& script, Options& out, std::string& error) {
    ScriptReader r(script, "push");
    if (!r.OnlyKeys({"tokens", "messages"}, error)) return false;
    out = Options{};
    // Both lists have the same shape, so one loop reads them and `tokens` picks the fields. When
    // this returns false, `out` may already hold the items before the bad one.
    for (const char* key : {"tokens", "messages"}) {
        if (!r.Has(key)) continue;
        const lf::Json& list = r.At(key);
        if (!list.is_array()) return r.Fail(r.Where(key), "expected a list, got " + lf::JsonGot(list), error);
        const bool tokens = std::string_view(key) == "tokens";
        for (size_t i = 0; i < list.size(); ++i) {
            const lf::Json& item = list[i];
            const std::string where = r.Where(key, i);
            if (!item.is_object()) return r.Fail(where, "expected an object, got " + lf::JsonGot(item), error);
            // Stays 1 for an item without a "frame".
            int64_t frame = 1;
            for (const auto& [k, v] : item.items()) {
                const std::string at = where + "/" + lf::JsonPointerStep(k);
                // An unknown field is an error, and so is a message's field in a token or a
                // token's in a message, so a misspelt name is reported instead of ignored.
                const bool known = k == "frame" || (tokens ? k == "token" : (k == "from" || k == "data"));
                if (!known)
                    return r.Fail(at, tokens ? "not a field of a token (frame, token)" : "not a field of a message (frame, from, data)",
                                  error);
                if (k == "frame" && !r.WholeNumber(v, at, 1, frame, error)) return false;
            }
            if (tokens) {
                ScriptedToken t{frame, {}};
                if (!item.contains("token")) return r.Fail(where, "a token needs its \"token\"", error);
                if (!r.String(item["token"], where + "/token", t.token, error)) return false;
                out.tokens.push_back(std::move(t));
                continue;
            }
            ScriptedMessage m{frame, {}};
            // Unlike a token's text, both fields of a message are optional; a missing one arrives
            // empty.
            if (item.contains("from") && !r.String(item["from"], where + "/from", m.message.from, error)) return false;
            if (item.contains("data")) {
                const lf::Json& data = item["data"];
                if (!data.is_object()) return r.Fail(where + "/data", "expected an object of texts, got " + lf::JsonGot(data), error);
                for (const auto& [dk, dv] : data.items()) {
                    if (!r.String(dv, where + "/data/" + lf::JsonPointerStep(dk), m.message.data[dk], error)) return false;
                }
            }
            out.messages.push_back(std::move(m));
        }
    }
    return true;
}

LocalMessaging::LocalMessaging(LocalServices& services, Options options) : services_(services) {
    const uint64_t now = services_.events.Frame();
    // Tokens are posted before messages, and the queue keeps posting order within a frame, so a
    // token and a message for the same frame arrive in that order however the script lists them.
    for (ScriptedToken& t : options.tokens) RaiseToken(std::move(t.token), FramesUntil(t.frame, now));
    for (ScriptedMessage& m : options.messages) RaiseMessage(std::move(m.message), FramesUntil(m.frame, now));
}

void LocalMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
    services_.calls.Add(std::string("Messaging.SetTokenRegistrationOnInitEnabled ") + (enabled ? "true" : "false"));
    registration_ = enabled;
}

MessagingHandlerId LocalMessaging::OnTokenReceived(std::function<void(const std::string& token)> handler) {
    services_.calls.Add("Messaging.OnTokenReceived");
    // Both kinds of handler draw from this one counter, which starts at 1, so an id is found in at
    // most one list and Unsubscribe can try them in turn.
    const MessagingHandlerId id = nextId_++;
    tokenHandlers_.Add(id, std::move(handler));
    return id;
}

MessagingHandlerId LocalMessaging::OnMessageReceived(std::function<void(const PushMessage& message)> handler) {
    services_.calls.Add("Messaging.OnMessageReceived");
    const MessagingHandlerId id = nextId_++;
    messageHandlers_.Add(id, std::move(handler));
    return id;
}

bool LocalMessaging::Unsubscribe(MessagingHandlerId id) { return tokenHandlers_.Remove(id) || messageHandlers_.Remove(id); }

void LocalMessaging::RaiseToken(std::string token, int frames) {
    services_.events.Post(frames, [this, token = std::move(token)] {
        // Checked when the event falls due, not when it is posted: enabling registration before
        // that frame is enough, and a token that falls due while it is off is dropped, not held
        // back. Messages have no such check.
        if (registration_) tokenHandlers_.Raise(token);
    });
}

void LocalMessaging::RaiseMessage(PushMessage message, int frames) {
    services_.events.Post(frames, [this, message = std::move(message)] { messageHandlers_.Raise(message); });
}

}  // namespace sdk
