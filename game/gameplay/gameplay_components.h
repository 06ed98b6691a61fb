// Registers the component types of play (the controller, notes, judgements, the play screen) by
// the names their scene and template data use.
#pragma once

void RegisterGameplayComponents();
