/*
 * Numbers the menu screens and pairs each number with its name, the table through which NameOf and
 * ParseEnum convert. The numbers do not group the screens by kind, so code has to compare against
 * named values and not against ranges.
 */
#pragma once
// The screens of the menu scene; `UnKnown` is the no-screen value of a special-screen request.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class MenueScreenType : int32_t {
  GameplayScreen = 0,
  ShopScreen = 1,
  OptionsScreen = 2,
  MainGearScreen = 3,
  WeaponSelectionScreen = 4,
  WeaponUpgradeScreen = 5,
  ItemSelectionScreen = 6,
  ChapterSelectionScreen = 7,
  // The no-screen value is 8, not 0: a zero-initialised MenueScreenType means GameplayScreen, so a
  // request for no screen has to be set to this value explicitly.
  UnKnown = 8,
  SeeAllDinos = 9,
  // The level selection screens come in two runs, 10 to 14 and 19 to 24, with the mode and season
  // screens between them. A test for 10 to 24 would also accept SeasonSelectionScreen, 18.
  LevelSelectionScreenDesert = 10,
  LevelSelectionScreenSnow = 11,
  LevelSelectionScreenIndustry = 12,
  LevelSelectionScreenOldArea = 13,
  LevelSelectionScreenParkingLot = 14,
  ModeSelectionScreenS1 = 15,
  ModeSelectionScreenS2 = 16,
  ModeSelectionScreenS3 = 17,
  SeasonSelectionScreen = 18,
  LevelSelectionScreenCity = 19,
  LevelSelectionScreenIsland = 20,
  LevelSelectionScreenVillage = 21,
  LevelSelectionScreenTown = 22,
  LevelSelectionScreenPort = 23,
  LevelSelectionScreenPortNight = 24,
};

template <>
struct EnumTable<MenueScreenType> {
  // EnumCount returns 25 because UnKnown has a row too. ParseEnum("UnKnown") therefore succeeds
  // with the value 8, while a name without a row, such as "Unknown", gives nullopt.
  static constexpr std::array<std::pair<MenueScreenType, std::string_view>, 25> values{{
      {MenueScreenType::GameplayScreen, "GameplayScreen"},
      {MenueScreenType::ShopScreen, "ShopScreen"},
      {MenueScreenType::OptionsScreen, "OptionsScreen"},
      {MenueScreenType::MainGearScreen, "MainGearScreen"},
      {MenueScreenType::WeaponSelectionScreen, "WeaponSelectionScreen"},
      {MenueScreenType::WeaponUpgradeScreen, "WeaponUpgradeScreen"},
      {MenueScreenType::ItemSelectionScreen, "ItemSelectionScreen"},
      {MenueScreenType::ChapterSelectionScreen, "ChapterSelectionScreen"},
      {MenueScreenType::UnKnown, "UnKnown"},
      {MenueScreenType::SeeAllDinos, "SeeAllDinos"},
      {MenueScreenType::LevelSelectionScreenDesert, "LevelSelectionScreenDesert"},
      {MenueScreenType::LevelSelectionScreenSnow, "LevelSelectionScreenSnow"},
      {MenueScreenType::LevelSelectionScreenIndustry, "LevelSelectionScreenIndustry"},
      {MenueScreenType::LevelSelectionScreenOldArea, "LevelSelectionScreenOldArea"},
      {MenueScreenType::LevelSelectionScreenParkingLot, "LevelSelectionScreenParkingLot"},
      {MenueScreenType::ModeSelectionScreenS1, "ModeSelectionScreenS1"},
      {MenueScreenType::ModeSelectionScreenS2, "ModeSelectionScreenS2"},
      {MenueScreenType::ModeSelectionScreenS3, "ModeSelectionScreenS3"},
      {MenueScreenType::SeasonSelectionScreen, "SeasonSelectionScreen"},
      {MenueScreenType::LevelSelectionScreenCity, "LevelSelectionScreenCity"},
      {MenueScreenType::LevelSelectionScreenIsland, "LevelSelectionScreenIsland"},
      {MenueScreenType::LevelSelectionScreenVillage, "LevelSelectionScreenVillage"},
      {MenueScreenType::LevelSelectionScreenTown, "LevelSelectionScreenTown"},
      {MenueScreenType::LevelSelectionScreenPort, "LevelSelectionScreenPort"},
      {MenueScreenType::LevelSelectionScreenPortNight, "LevelSelectionScreenPortNight"},
  }};
};
