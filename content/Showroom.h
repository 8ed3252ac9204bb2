#pragma once
// The "Showroom" scene: the sniper rifle and a soldier on a turntable under an orbiting camera,
// spinning coins, a pulsing lamp and a panel of interface pieces. It is what the game shows
// until the menu exists, and a place to see the small behaviours and the toolkit at work.
class World;

void RegisterShowroomScene(World& world);
