#pragma once
// The "Range" scene: a desert shooting range where a person walks, looks, zooms through the
// scope and shoots practice targets standing at 15 to 200 metres among crates and walls.
class World;

void RegisterRangeScene(World& world);
