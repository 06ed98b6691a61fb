// The run's one ad manager: the first created keeps its object across scene loads and starts
// its mediation controller; a later one (its scene loaded again) destroys its own object and
// starts nothing.
#pragma once
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "game/ads/max_mediation_controller.h"

class AdManager : public lf::Component {
public:
    lf::Ref<MaxMediationController> MaxMediation;

    template <class S>
    static void Settings(S& s) {
        s("MaxMediation", &AdManager::MaxMediation);
    }

    // The run's live instance; null before the first is created.
    static AdManager* Instance();
    // Starts the controller again (its handlers stay subscribed once).
    void Init();

protected:
    void Awake() override;
};
