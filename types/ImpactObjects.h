#pragma once
// An entry of the impact pool's registry: the surface kinds a bullet can strike, then the
// tracers, flashes, audio objects and enemy bullets the pool also hands out.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class ImpactObjects : int32_t {
  Concrete = 0,
  Dirt = 1,
  Metal = 2,
  Wood = 3,
  Stone = 4,
  Flesh = 5,
  BulletTracers = 6,
  MuzzleFlash = 7,
  AudioSources = 8,
  SpawnBullet = 9,
};

template <>
struct EnumTable<ImpactObjects> {
  static constexpr std::array<std::pair<ImpactObjects, std::string_view>, 10> values{{
      {ImpactObjects::Concrete, "Concrete"},
      {ImpactObjects::Dirt, "Dirt"},
      {ImpactObjects::Metal, "Metal"},
      {ImpactObjects::Wood, "Wood"},
      {ImpactObjects::Stone, "Stone"},
      {ImpactObjects::Flesh, "Flesh"},
      {ImpactObjects::BulletTracers, "BulletTracers"},
      {ImpactObjects::MuzzleFlash, "MuzzleFlash"},
      {ImpactObjects::AudioSources, "AudioSources"},
      {ImpactObjects::SpawnBullet, "SpawnBullet"},
  }};
};
