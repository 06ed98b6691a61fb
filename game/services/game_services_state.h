// What the game services share with the completion of their start, which runs on the thread
// that completes the dependency check and may outlive the object: the analytics gate (the
// readiness flag and the analytics service), the last push token, and the push handlers it
// subscribes. The token and the subscriptions are under a lock; the flag is atomic. Closing
// (when the run's last game-services object goes) removes the handlers and keeps any later
// completion from subscribing.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/services/analytics_gate.h"
#include "sdk/firebase/messaging.h"

class GameServicesState : public std::enable_shared_from_this<GameServicesState> {
public:
    GameServicesState(sdk::Analytics* analytics, sdk::Messaging* messaging) : gate(analytics), messaging_(messaging) {}

    AnalyticsGate gate;

    // Subscribes the token handler (the token kept, replacing the one before) and the message
    // handler (nothing to do); from any thread. Nothing once closed.
    void SubscribeMessaging();
    void Close();
    std::string Token() const;

private:
    sdk::Messaging* const messaging_;
    mutable std::mutex mutex_;
    std::string token_;
    std::vector<sdk::MessagingHandlerId> handlers_;
    bool closed_ = false;
};
