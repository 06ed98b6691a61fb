/*
 * Enters the ad components in the component registry under their class names, for lookup by
 * string.
 */
#include "game/ads/ads_components.h"

#include "engine/data/component_registry.h"
#include "game/ads/ad_manager.h"
#include "game/ads/max_mediation_controller.h"

void RegisterAdsComponents() {
    lf::ComponentRegistry::Register<AdManager>("AdManager");
    lf::ComponentRegistry::Register<MaxMediationController>("MaxMediationController");
}
