/*
 * Binds the GameServices class to the name "GameServices" in the component registry.
 */
#include "game/services/services_components.h"

#include "engine/data/component_registry.h"
#include "game/services/game_services.h"

void RegisterServicesComponents() { lf::ComponentRegistry::Register<GameServices>("GameServices"); }
