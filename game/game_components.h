// Registers every component type of the game by the name its scene data use, and the reset
// of the play context for each new engine.
#pragma once

void RegisterGameComponents();
