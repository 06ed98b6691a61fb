// Registers the UI widgets that layouts name: the tweeners and tween players, the progress
// bar and the loading overlay.
#pragma once

void RegisterUiWidgetComponents();
