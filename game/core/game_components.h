// Registers every component type of the game by the name its scene data use.
#pragma once

void RegisterGameComponents();
