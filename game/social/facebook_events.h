// The events of the social layer's stream: a log-in's outcome (LoginEvent, a success or not,
// with the network's result), a log-in reported by the game (LoginFBEvent) and a log-out
// (LogoutEvent), the last two always successes with an empty result. A stream that hears an
// event that is not a success ends with a FacebookException carrying the result's error text.
#pragma once
#include <string>
#include <variant>

#include "game/social/stream.h"
#include "sdk/social/social_network.h"

struct LoginEvent {
    bool IsSuccess = false;
    sdk::SocialResult Result;
};

struct LoginFBEvent {
    bool IsSuccess = true;
    sdk::SocialResult Result;
};

struct LogoutEvent {
    bool IsSuccess = true;
    sdk::SocialResult Result;
};

using IFacebookEvent = std::variant<LoginEvent, LoginFBEvent, LogoutEvent>;

struct FacebookException {
    std::string Message;
};

template <class T>
using FBStream = Stream<T, FacebookException>;
