// Push messaging on a device with no network: no token and no message ever arrive, unless the
// services script's "push" section (or a test) raises them, each on its frame. A token reaches
// the handlers only while registration at start is enabled (as the service makes one only then).
// Tokens are never recorded or shown.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/firebase/messaging.h"
#include "sdk/local/handler_list.h"
#include "sdk/local/local_services.h"

namespace sdk {

class LocalMessaging : public Messaging {
public:
    struct ScriptedToken {
        int64_t frame = 1;
        std::string token;
    };
    struct ScriptedMessage {
        int64_t frame = 1;
        PushMessage message;
    };
    struct Options {
        std::vector<ScriptedToken> tokens;
        std::vector<ScriptedMessage> messages;
    };
    // The "push" section: {"tokens": [{"frame": N, "token": "..."}],
    // "messages": [{"frame": N, "from": "...", "data": {"key": "text"}}]}.
    static bool ReadOptions(const ServicesScript& script, Options& out, std::string& error);

    LocalMessaging(LocalServices& services, Options options);
    explicit LocalMessaging(LocalServices& services) : LocalMessaging(services, Options{}) {}

    void SetTokenRegistrationOnInitEnabled(bool enabled) override;
    MessagingHandlerId OnTokenReceived(std::function<void(const std::string& token)> handler) override;
    MessagingHandlerId OnMessageReceived(std::function<void(const PushMessage& message)> handler) override;
    bool Unsubscribe(MessagingHandlerId id) override;

    // What a test raises, from any thread: it reaches the handlers `frames` frames later.
    void RaiseToken(std::string token, int frames = 1);
    void RaiseMessage(PushMessage message, int frames = 1);
    size_t Handlers() const { return tokenHandlers_.Count() + messageHandlers_.Count(); }

private:
    LocalServices& services_;
    std::atomic<bool> registration_{false};
    std::atomic<MessagingHandlerId> nextId_{1};
    HandlerList<std::string> tokenHandlers_;
    HandlerList<PushMessage> messageHandlers_;
};

}  // namespace sdk
