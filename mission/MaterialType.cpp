#include "mission/MaterialType.h"

// A marker only: the weapon effects read it, it does nothing of its own.
