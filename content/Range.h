#pragma once
// The "Range" scene: a desert shooting range where a person walks, looks, zooms through the
// scope and shoots practice targets standing at 15 to 200 metres among crates and walls.
#include <vector>

class CustomGunsDetail;
class World;

// The weapons carry the numbers of `weaponRecords`, as in a mission.
void RegisterRangeScene(World& world, const std::vector<CustomGunsDetail*>& weaponRecords);
