// Retires its object a while after each activation: deactivates it, returns it to its pool or
// destroys it. Put on effect and popup templates in scene data.
#pragma once
#include <cstdint>

#include "engine/json/enum_traits.h"
#include "engine/object/component.h"

// What AutoDestroy does when the lifetime ends.
enum class TYPE_DESTROY : int32_t {
    DISABLE = 0,  // deactivate the object
    DESPAWN = 1,  // return it to its pool (SimplePool::Despawn)
    DESTROY = 2,  // destroy it
};

template <>
struct lf::EnumTraits<TYPE_DESTROY> {
    static constexpr EnumEntry<TYPE_DESTROY> entries[] = {
        {"DISABLE", TYPE_DESTROY::DISABLE}, {"DESPAWN", TYPE_DESTROY::DESPAWN}, {"DESTROY", TYPE_DESTROY::DESTROY}};
};

class AutoDestroy : public lf::Component {
public:
    float timeOut = 0.5f;                              // seconds of game time after activation
    TYPE_DESTROY typeDestroy = TYPE_DESTROY::DISABLE;  // what to do then
    float timeStart = 0;                               // game clock at the last activation

    template <class S>
    static void Settings(S& s) {
        s("timeOut", &AutoDestroy::timeOut);
        s("typeDestroy", &AutoDestroy::typeDestroy);
    }

    // The timer restarts at every activation.
    void OnEnable() override;
    // Expires on the first frame more than timeOut game seconds after activation.
    void Update() override;
    // Deactivation and destruction run the expiry action too; repeats have no further effect.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Expire();

    int64_t startTicks_ = 0;  // the same instant as timeStart, in whole clock ticks
};
