/*
 * Numbers the level presets and pairs each with its name, so NameOf and ParseEnum can go from one
 * to the other.
 */
#pragma once
// Which level preset of a mode scene a level switches on (spawn points, layout).
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

// The numbering is separate from EnvironmenName's: Desert is 0 and Snow 2 here, but Snow is 0 and
// Desert 1 there, so a cast between the two picks a different place.
enum class ControllerScene : int32_t {
  CampaignDesert = 0,
  CampaignIndustry = 1,
  CampaignSnow = 2,
  CampaignOldArea = 3,
  CampaignParkingLot = 4,
  CampaignCity = 5,
  CampaignIsland = 6,
  CampaignVillage = 7,
  CampaignTown = 8,
  CampaignPort = 9,
  CampaignPortNight = 10,
  SniperIndustry = 11,
  Multiplayer = 12,
};

template <>
struct EnumTable<ControllerScene> {
  // Keep the size equal to the number of rows: a spare entry would hold value 0 with an empty
  // name, and ParseEnum("") would then return CampaignDesert.
  static constexpr std::array<std::pair<ControllerScene, std::string_view>, 13> values{{
      {ControllerScene::CampaignDesert, "CampaignDesert"},
      {ControllerScene::CampaignIndustry, "CampaignIndustry"},
      {ControllerScene::CampaignSnow, "CampaignSnow"},
      {ControllerScene::CampaignOldArea, "CampaignOldArea"},
      {ControllerScene::CampaignParkingLot, "CampaignParkingLot"},
      {ControllerScene::CampaignCity, "CampaignCity"},
      {ControllerScene::CampaignIsland, "CampaignIsland"},
      {ControllerScene::CampaignVillage, "CampaignVillage"},
      {ControllerScene::CampaignTown, "CampaignTown"},
      {ControllerScene::CampaignPort, "CampaignPort"},
      {ControllerScene::CampaignPortNight, "CampaignPortNight"},
      {ControllerScene::SniperIndustry, "SniperIndustry"},
      {ControllerScene::Multiplayer, "Multiplayer"},
  }};
};
