// The flash a caught note leaves: it swells and fades while its object is out (its pool takes it
// back through AutoDestroy), and sends a streak flying up the lane.
#pragma once
#include "engine/object/component.h"
#include "engine/object/ref.h"

class CatchSpark : public lf::Component {
public:
    float duration = 0.35f;
    lf::Ref<lf::GameObject> streak;  // flies `rise` units up while the flash lasts
    float rise = 1.6f;

    template <class S>
    static void Settings(S& s) {
        s("duration", &CatchSpark::duration);
        s("streak", &CatchSpark::streak);
        s("rise", &CatchSpark::rise);
    }

protected:
    void OnEnable() override;
};
