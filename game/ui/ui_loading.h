// The loading overlay shown while a scene loads. The panel manager shows it when a load
// starts; the scene loader hides it once the load has finished.
#pragma once
#include "engine/object/component.h"

class UILoading : public lf::Component {};
