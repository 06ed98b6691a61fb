/*
 * Enters the manager in the component registry under the name "FBManager".
 */
#include "game/social/social_components.h"

#include "engine/data/component_registry.h"
#include "game/social/fb_manager.h"

void RegisterSocialComponents() { lf::ComponentRegistry::Register<FBManager>("FBManager"); }
