// Marks the catcher: the one trigger area a note can be caught by.
#pragma once
#include "engine/object/component.h"

class ObjectTarget : public lf::Component {};
