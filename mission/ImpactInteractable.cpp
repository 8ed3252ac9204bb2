#include "mission/ImpactInteractable.h"

// A marker only: the enemy bullets read it, it does nothing of its own.
