// Types of the ads layer that no flow uses yet: the units of another mediation network, a
// blacklist entry, and the components of two other networks, which do nothing.
#pragma once
#include <cstdint>
#include <string>

#include "engine/object/component.h"

struct AdMobUnit {
    std::string appId;
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedAdUnit;
};

struct BlacklistData {
    std::string url;
    int32_t impressions = 0;
};

// Where the ads layer's enumerations are gathered.
struct AdEnums {};

class AdMobController : public lf::Component {};
class MoPubController : public lf::Component {};
