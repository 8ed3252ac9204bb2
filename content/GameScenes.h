#pragma once
// Registers every scene and prefab of the game with the world, under their exact names.
// Throws a DataError when designer data is broken, before the first frame.
class ProgressCatalog;
class RecordFiles;
class World;

void RegisterGameScenes(World& world, ProgressCatalog& catalog, const RecordFiles& files);
