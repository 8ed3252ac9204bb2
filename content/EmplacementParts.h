#pragma once
// A fixed gun on the enemies' side of a later level: a machine gun on sandbags that, once the
// mission runs, fires bursts of pooled rounds towards the player's ground with a gunner's
// spread, paused between runs, and falls silent when the level ends. It has no target of its
// own: it keeps a piece of ground under fire and the player decides whether to stay there.
#include <glm/glm.hpp>

class AIFireBrain;
class EnemyWaveController;
class Transform;
class World;

// A gun standing at `feet`, its muzzle laid on `aimPoint`; it starts firing once its object
// is active (the preset that holds it is the level's).
AIFireBrain* AddEmplacement(World& world, Transform& parent, const glm::vec3& feet, const glm::vec3& aimPoint);

// Every gun of the scene stops when the level-end sequence begins.
void SilenceEmplacementsAtLevelEnd(World& world, EnemyWaveController& waves);
