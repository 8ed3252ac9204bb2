#include "mission/MultiDimensionalWeapons.h"

// Only values: the third-person weapon display reads them.
