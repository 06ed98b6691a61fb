// A stream of values of T that may end with an error E or complete, subscribed by a component
// that owns the subscription: it ends when the component stops (see subscription_work.h), when
// it is unsubscribed, or at the stream's own end, and its observer hears nothing after that.
// A stream is a description: each subscription connects to the sources anew (a Subject for
// events as they happen). Operators make new streams of it: Lift (any values, or an error, for
// each value), Select and Where.
#pragma once
#include <memory>
#include <type_traits>
#include <utility>

#include "game/social/observer.h"
#include "game/social/subscription.h"
#include "game/social/subscription_work.h"

template <class T, class E>
class Stream {
public:
    using CorePtr = std::shared_ptr<Subscription::Core>;
    // Connects an observer to the sources, which leave with the core what undoes that.
    using Connector = std::function<void(const Observer<T, E>&, const CorePtr&)>;

    explicit Stream(Connector connect) : connect_(std::move(connect)) {}

    // Completes at once, without a value.
    static Stream Empty() {
        return Stream([](const Observer<T, E>& o, const CorePtr&) {
            if (o.onCompleted) o.onCompleted();
        });
    }
    // Ends at once with `error`.
    static Stream Failed(E error) {
        return Stream([error](const Observer<T, E>& o, const CorePtr&) {
            if (o.onError) o.onError(error);
        });
    }

    // Subscribes `observer` for `owner`. An owner that cannot own work gets an ended
    // subscription and a warning (see SubscriptionWork::Own); nothing is connected.
    Subscription Subscribe(lf::Component& owner, Observer<T, E> observer) const {
        auto core = std::make_shared<Subscription::Core>();
        if (SubscriptionWork::Own(owner, core)) connect_(Guarded(std::move(observer), core), core);
        return Subscription(core);
    }
    Subscription Subscribe(lf::Component& owner, std::function<void(const T&)> onNext) const {
        return Subscribe(owner, Observer<T, E>{std::move(onNext), {}, {}});
    }

    // Each value of this stream goes to `step`, which tells the subscriber what it makes of it:
    // values, an error, or the end. Errors and the end of this stream pass on as they are.
    template <class U>
    Stream<U, E> Lift(std::function<void(const T&, const Observer<U, E>&)> step) const {
        return Stream<U, E>([up = connect_, step = std::move(step)](const Observer<U, E>& down, const CorePtr& core) {
            up(Observer<T, E>{[step, down](const T& value) { step(value, down); }, down.onError, down.onCompleted}, core);
        });
    }
    template <class F>
    auto Select(F map) const {
        using U = std::decay_t<std::invoke_result_t<F, const T&>>;
        return Lift<U>([map](const T& value, const Observer<U, E>& down) {
            if (down.onNext) down.onNext(map(value));
        });
    }
    template <class P>
    Stream Where(P keep) const {
        return Lift<T>([keep](const T& value, const Observer<T, E>& down) {
            if (keep(value) && down.onNext) down.onNext(value);
        });
    }

private:
    // The subscriber's observer as the sources see it: nothing once the subscription has ended,
    // and the subscription ended by its error or completion, before the observer hears of it.
    static Observer<T, E> Guarded(Observer<T, E> observer, const CorePtr& core) {
        auto o = std::make_shared<const Observer<T, E>>(std::move(observer));
        return Observer<T, E>{
            [o, core](const T& value) {
                if (core->Active() && o->onNext) o->onNext(value);
            },
            [o, core](const E& error) {
                if (core->End() && o->onError) o->onError(error);
            },
            [o, core] {
                if (core->End() && o->onCompleted) o->onCompleted();
            }};
    }

    Connector connect_;
};
