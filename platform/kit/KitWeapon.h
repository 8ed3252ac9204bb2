#pragma once
// The weapons the kit's player carries, in slot order: the index is the slot number the
// arsenal uses (0 the empty hand, 1 the backup pistol, 2 the knife, 4 the sniper rifle).
#include <array>
#include <string_view>

enum class KitWeapon { EmptyHand, DesertEagle, Knife, Carbine, KochMS590, FNScar, ShotGun, Grenade, Count };

constexpr int kKitWeaponCount = static_cast<int>(KitWeapon::Count);

// The slot object's name; the game's weapon names where the game has one.
constexpr std::array<std::string_view, kKitWeaponCount> kKitWeaponNames{
    "EmptyHand", "DesertEagle", "Knife", "Carbine", "KochMS590", "FNScar", "ShotGun", "Grenade"};
