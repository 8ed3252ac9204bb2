#include "mission/CamAndWeapAnims.h"

// Only values: the clips write them and the camera and the sights read them.
