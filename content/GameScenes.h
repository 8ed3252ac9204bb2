#pragma once
// Registers every scene and prefab of the game with the world, under their exact names.
class ProgressCatalog;
class World;

void RegisterGameScenes(World& world, ProgressCatalog& catalog);
