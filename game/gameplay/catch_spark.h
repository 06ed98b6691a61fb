// The flash a caught note leaves: it swells and fades while its object is out (its pool takes it
// back through AutoDestroy).
#pragma once
#include "engine/object/component.h"

class CatchSpark : public lf::Component {
public:
    float duration = 0.35f;

    template <class S>
    static void Settings(S& s) {
        s("duration", &CatchSpark::duration);
    }

protected:
    void OnEnable() override;
};
