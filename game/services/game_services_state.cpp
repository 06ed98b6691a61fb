/*
 * Keeps the last push token and the handler ids behind one lock, so that subscribing, closing and
 * an arriving token can come from different threads.
 */
#include "game/services/game_services_state.h"

void GameServicesState::SubscribeMessaging() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || !messaging_) return;
    // The handler holds the state weakly, so it does not keep it alive, and a token that comes
    // after it is gone is dropped.
    std::weak_ptr<GameServicesState> self = weak_from_this();
    handlers_.push_back(messaging_->OnTokenReceived([self](const std::string& token) {
        if (auto state = self.lock()) {
            std::lock_guard<std::mutex> lock(state->mutex_);
            state->token_ = token;
        }
    }));
    handlers_.push_back(messaging_->OnMessageReceived([](const sdk::PushMessage&) {}));
}

void GameServicesState::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    if (messaging_)
        for (sdk::MessagingHandlerId id : handlers_) messaging_->Unsubscribe(id);
    handlers_.clear();
}

std::string GameServicesState::Token() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return token_;
}
