#include "game/core/context.h"

#include "engine/app/engine.h"
#include "game/util/yielders.h"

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

void Context::Reset() {
    isPlaying = false;
    isFreePlay = false;
    selectedSong = 0;
    selectedDiff = Difficult::EASY;
}
