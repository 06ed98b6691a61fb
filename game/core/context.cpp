/*
 * Ties the play flag to the run's play clock and supplies the delayed callbacks as coroutines. The
 * world that is current at the moment of the call decides which clock and which context are used.
 */
#include "game/core/context.h"

#include "engine/audio/play_clock.h"
#include "engine/object/world.h"
#include "game/util/yielders.h"

namespace {

lf::PlayClock* RunPlayClock() {
    lf::World* world = lf::World::Current();
    return world ? world->Get<lf::PlayClock>() : nullptr;
}

}  // namespace

PlayingFlag& PlayingFlag::operator=(bool playing) {
    own_ = playing;
    if (lf::PlayClock* play = RunPlayClock()) play->SetPlaying(playing);
    return *this;
}

PlayingFlag::operator bool() const {
    // The clock's answer wins over the flag's own value, which counts only when no clock is found.
    if (const lf::PlayClock* play = RunPlayClock()) return play->Playing();
    return own_;
}

lf::Task Context::IECallback(float delay, std::function<void()> callback) {
    co_await Yielders::Get(delay);
    if (callback) callback();
}

lf::Task Context::IECallbackLoop(float delay, float count, std::function<void()> callback,
                                 std::function<void()> callbackEnd) {
    while (count > 0) {
        count -= 1;
        if (callback) callback();
        co_await Yielders::Get(delay);
    }
    if (callbackEnd) callbackEnd();
}

Context& Context::Current() {
    if (lf::World* world = lf::World::Current()) return world->State<Context>();
    // Outside a run: a context at its initial values, afresh at every use.
    thread_local Context none;
    // One object per thread is reused, so this also resets what an earlier caller still refers to.
    none = Context{};
    return none;
}
