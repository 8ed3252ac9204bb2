#pragma once
// Registers the world the missions are played in: one environment scene per environment name
// and one mode scene per mission mode the levels use, all built from environments.json and the
// level records. Throws a DataError (file, record, field) when the data is broken, before any
// scene is registered.
class ProgressCatalog;
class RecordFiles;
class World;

void RegisterWorldScenes(World& world, ProgressCatalog& progress, const RecordFiles& files);
