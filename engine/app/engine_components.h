// Registers the engine's own component types (colliders, cameras, sprites, the UI's), by the
// names scene and layout data use. Every engine does it once at its start; registering again
// changes nothing.
#pragma once

namespace lf {

void RegisterEngineComponents();

}  // namespace lf
