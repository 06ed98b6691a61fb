// Turns the social layer's events into typed streams: Raise gives an event to every subscriber
// of the moment, and the stream of one kind keeps the events of that kind, each a value when
// it is a success, else the stream's end with a FacebookException.
#pragma once
#include <variant>

#include "game/social/facebook_events.h"
#include "game/social/subject.h"

class FacebookWrapper {
public:
    Subject<IFacebookEvent, FacebookException> eventStream;

    void Raise(const IFacebookEvent& event) { eventStream.Emit(event); }

    template <class K>
    FBStream<K> Observable() const {
        return eventStream.AsStream().template Lift<K>([](const IFacebookEvent& e, const Observer<K, FacebookException>& down) {
            const K* event = std::get_if<K>(&e);
            if (!event) return;
            if (event->IsSuccess) {
                if (down.onNext) down.onNext(*event);
            } else if (down.onError) {
                down.onError(FacebookException{event->Result.error});
            }
        });
    }

    FBStream<LoginEvent> LoginObservable() const { return Observable<LoginEvent>(); }
    FBStream<Unit> LoginFBObservable() const {
        return Observable<LoginFBEvent>().Select([](const LoginFBEvent&) { return Unit{}; });
    }
    FBStream<Unit> LogoutObservable() const {
        return Observable<LogoutEvent>().Select([](const LogoutEvent&) { return Unit{}; });
    }
};
