// Push messaging, as the game calls it: registration of the device's token as the service
// starts, and the events of a new token and of a message received. Handlers may be subscribed
// from any thread; the events reach them on the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace sdk {

struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

// The id of a subscribed handler (never 0), for Unsubscribe.
using MessagingHandlerId = uint64_t;

class Messaging {
public:
    virtual ~Messaging() = default;
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    virtual MessagingHandlerId OnTokenReceived(std::function<void(const std::string& token)> handler) = 0;
    virtual MessagingHandlerId OnMessageReceived(std::function<void(const PushMessage& message)> handler) = 0;
    // False when no handler has that id.
    virtual bool Unsubscribe(MessagingHandlerId id) = 0;
};

}  // namespace sdk
