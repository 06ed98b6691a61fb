/*
 * Registers the component types of play under their data names, as one of the steps of
 * RegisterGameComponents.
 */
#include "game/gameplay/gameplay_components.h"

#include "engine/data/component_registry.h"
#include "game/gameplay/catch_spark.h"
#include "game/gameplay/fix_trail_effect.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/object_move.h"
#include "game/gameplay/object_perfect.h"
#include "game/gameplay/object_target.h"
#include "game/gameplay/play_screen.h"
#include "game/gameplay/text_tut.h"

void RegisterGameplayComponents() {
    using lf::ComponentRegistry;
    // A new component type of this folder needs its own line here before scene or template data
    // can name it; the class and the string are given separately, so the two must be kept paired
    // by hand.
    ComponentRegistry::Register<CatchSpark>("CatchSpark");
    ComponentRegistry::Register<FixTrailEffect>("FixTrailEffect");
    ComponentRegistry::Register<GameplayController>("GameplayController");
    ComponentRegistry::Register<ObjectMove>("ObjectMove");
    ComponentRegistry::Register<ObjectPerfect>("ObjectPerfect");
    ComponentRegistry::Register<ObjectTarget>("ObjectTarget");
    ComponentRegistry::Register<TextTut>("TextTut");
    ComponentRegistry::Register<PlayScreen>("PlayScreen");
}
