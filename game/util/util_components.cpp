/*
 * Ties two component types to their registry names; PoolMember goes by its bare name although it
 * is nested in SimplePool.
 */
#include "game/util/util_components.h"

#include "engine/data/component_registry.h"
#include "game/util/auto_destroy.h"
#include "game/util/simple_pool.h"

void RegisterUtilComponents() {
    lf::ComponentRegistry::Register<AutoDestroy>("AutoDestroy");
    lf::ComponentRegistry::Register<SimplePool::PoolMember>("PoolMember");
}
