// Registers the component types of the screens and popups by the names their panel data use,
// and wires play to the screens it shows (the count-down, the pause popup, the win and lose
// screens) and the panel manager to the main menu.
#pragma once

void RegisterScreenComponents();
