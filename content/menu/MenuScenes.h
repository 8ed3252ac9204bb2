#pragma once
// The scenes a run opens with: "Splash", which shows the game's name and moves on, and
// "MainMenue", the menu over a slowly turning view of one of the game's places.
class ProgressCatalog;
class RecordFiles;
class World;

void RegisterMenuScenes(World& world, ProgressCatalog& catalog, const RecordFiles& files);
