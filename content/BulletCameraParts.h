#pragma once
// The kill-shot replay of a mode scene: the bullet and its streak, the camera rig that rides
// with it on three paths (behind, beside and ahead of the bullet), the impact view, blood and
// the sounds, the letterbox, and the scene's bindings (the launch zooms the bullet camera, the
// impact starts the final look). Also the aim assist that turns the view onto the nearest enemy.
class AutoAssistController;
class GameObject;
class SlowMoBulletController;
class World;

SlowMoBulletController* AddSlowMoBullet(World& world, GameObject& player);
AutoAssistController* AddAimAssist(World& world, GameObject& player);
// The aim-assist and auto-fire toggles as two small round buttons in `box` (the HUD's spot for
// them), each with its on (green ring) and off (red cross) image; tapped by "AutoAssist" and
// "AutoShoot".
void AddAidToggles(GameObject& box);
