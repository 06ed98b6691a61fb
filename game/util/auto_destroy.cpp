#include "game/util/auto_destroy.h"

#include "engine/object/world.h"
#include "engine/time/game_clock.h"
#include "game/util/simple_pool.h"

void AutoDestroy::OnEnable() {
    timeStart = Clock().Time();
    startTicks_ = Clock().TimeTicks();
}

void AutoDestroy::Update() {
    // Elapsed time from whole ticks, so that 30 frames of 1/60 s are exactly 0.5 s.
    double elapsed = static_cast<double>(Clock().TimeTicks() - startTicks_) / lf::GameClock::kTicksPerSecond;
    if (elapsed > static_cast<double>(timeOut)) Expire();
}

void AutoDestroy::OnDisable() { Expire(); }

void AutoDestroy::OnDestroy() { Expire(); }

void AutoDestroy::Expire() {
    lf::GameObject& obj = Object();
    if (obj.IsDestroyPending()) return;  // on its way out already: nothing left to do
    switch (typeDestroy) {
        case TYPE_DESTROY::DISABLE: obj.SetActive(false); break;
        case TYPE_DESTROY::DESPAWN: SimplePool::Despawn(&obj); break;
        case TYPE_DESTROY::DESTROY: GetWorld().Destroy(&obj); break;
    }
}
