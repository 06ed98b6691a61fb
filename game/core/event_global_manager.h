// The relay hub: the ten relays through which screens, notes, the scene loader and the
// gameplay controller talk without knowing each other. Dispatch is synchronous, the most
// recently registered listener first; registering a listener twice changes nothing.
#pragma once
#include <cstdint>

#include "engine/relay/relay.h"
#include "game/core/singleton.h"

class EventGlobalManager : public Singleton<EventGlobalManager> {
public:
    lf::Relay<> OnStartLoadScene;
    lf::Relay<> OnFinishLoadScene;
    lf::Relay<> OnUpdateSetting;
    lf::Relay<> OnStartPlay;
    lf::Relay<bool> OnEndPlay;             // isPause
    lf::Relay<bool> OnActiveTarget;        // isActive
    lf::Relay<> OnActiveEffectScore;
    lf::Relay<> OnContinue;
    lf::Relay<int32_t> OnStartEffectBonus;  // lane 0 to 3
    lf::Relay<> OnEndEffectBonus;
};
