#pragma once
// Registers every scene and prefab of the game with the world, under their exact names.
class World;

void RegisterGameScenes(World& world);
