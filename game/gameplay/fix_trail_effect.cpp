/*
 * Empties the listed trails on disable, passing over references that give no renderer.
 */
#include "game/gameplay/fix_trail_effect.h"

void FixTrailEffect::OnDisable() {
    for (const lf::Ref<lf::TrailRenderer>& t : trails)
        if (lf::TrailRenderer* trail = t.Get()) trail->Clear();
}
