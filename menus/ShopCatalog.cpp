/*
 * Turns the JSON records of the shop, the offers and the calendar into typed lists, stopping at
 * the first bad record. The constructor reads the lists in turn; each list function makes a
 * RecordReader per record, carrying the name that errors report, and a record is checked for
 * unknown fields before its values are read. Shared helpers hold the rules for amounts, weapons
 * and levels. The code after a check counts on Fail not returning: it goes on to use the value as
 * good.
 */
#include "menus/ShopCatalog.h"

#include <set>
#include <string>

#include "platform/engine/Records.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

namespace {
using Json = nlohmann::json;

// A misspelt field would otherwise be ignored and its value silently left at the default.
void RefuseUnknownFields(const RecordReader& reader, const Json& object, const std::set<std::string>& known) {
  // An array also has items, with its indexes as keys, so without this check a record of the wrong
  // shape would be reported as an unknown field "0".
  if (!object.is_object()) reader.Fail("", "a record must be an object");
  for (const auto& [name, value] : object.items())
    if (!known.count(name)) reader.Fail(name, "unknown field");
}

// Names a record for error messages, by its identity field if that is readable and otherwise by
// list and position. With the list "day", a rewardedID of 3 gives "day 3", while a fourth record
// without one gives "day[3]", as the index counts from 0. It runs before the record is checked, so
// it has to cope with a value of any shape.
std::string RecordName(const Json& object, const char* identity, const char* list, size_t index) {
  if (object.is_object()) {
    const auto it = object.find(identity);
    if (it != object.end() && it->is_string()) return it->get<std::string>();
    if (it != object.end() && it->is_number_integer()) return std::string(list) + " " + std::to_string(it->get<int>());
  }
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// Amounts and prices are counts: a negative one would take from the player instead of giving,
// and one near the top of the range fills a stock to its end at once.
constexpr int32_t kLargestAmount = 1000000000;

// An optional amount that is left out reads as 0. A written 0 passes here in both cases;
// FlaggedAmount is what refuses it where a grant depends on it.
int32_t Amount(const RecordReader& reader, const char* field, bool required = true) {
  const int32_t value = required ? reader.Int(field) : reader.Int(field, 0);
  if (value < 0) reader.Fail(field, "cannot be negative");
  // Both ends are allowed: 1000000000 passes and 1000000001 fails.
  if (value > kLargestAmount) reader.Fail(field, std::to_string(value) + " is out of range: 0 to 1000000000");
  return value;
}

// A flag that grants something needs the amount it grants: `"isGold": true` without
// `rewardedGold` is surely a slip, not a wish to grant nothing.
int32_t FlaggedAmount(const RecordReader& reader, bool flag, const char* field) {
  // With the flag off the amount may be left out, but one that is written is still range-checked
  // and returned.
  if (!flag) return Amount(reader, field, false);
  const int32_t value = Amount(reader, field);
  if (value == 0) reader.Fail(field, "is 0, so the flag that grants it grants nothing");
  return value;
}

// Resolves weapon names to the progress catalogue's own records. The pointers are borrowed, so the
// catalogue must outlive whatever keeps them.
std::vector<CustomGunsDetail*> Weapons(const RecordReader& reader, bool flag, const char* field,
                                       const ProgressCatalog& progress) {
  std::vector<CustomGunsDetail*> weapons;
  // With the flag off a missing list is fine, but a list that is present still has its names
  // checked.
  if (!flag && !reader.Has(field)) return weapons;
  for (const Json& name : reader.Array(field)) {
    // A name must be a WeaponName value and also have a record. A value that is not a string takes
    // the same path to a null weapon, so all three slips end in the one error below, which quotes
    // the value.
    const auto weaponName = name.is_string() ? ParseEnum<WeaponName>(name.get<std::string>()) : std::nullopt;
    CustomGunsDetail* weapon = weaponName ? progress.FindWeapon(*weaponName) : nullptr;
    if (!weapon) reader.Fail(field, "no weapon record is named " + name.dump());
    weapons.push_back(weapon);
  }
  if (flag && weapons.empty()) reader.Fail(field, "is empty, so the flag that grants it grants nothing");
  return weapons;
}

// A list of level ids, or "all" for every level of the game.
std::vector<LevelDataFile*> Levels(const RecordReader& reader, bool flag, const char* field, const Json& object,
                                   const ProgressCatalog& progress) {
  if (!flag && !reader.Has(field)) return {};
  if (object[field].is_string()) {
    if (reader.String(field) != "all") reader.Fail(field, "a list of level ids, or \"all\"");
    return progress.levels();
  }
  std::vector<LevelDataFile*> levels;
  for (const Json& id : reader.Array(field)) {
    // An id that is not a string is treated like an unknown one, so both are reported with the
    // offending value.
    LevelDataFile* level = id.is_string() ? progress.FindLevel(id.get<std::string>()) : nullptr;
    if (!level) reader.Fail(field, "no level has the id " + id.dump());
    levels.push_back(level);
  }
  if (flag && levels.empty()) reader.Fail(field, "is empty, so the flag that grants it grants nothing");
  return levels;
}

// One record per value of the enumeration, in the enumeration's order.
template <class Bundle, class Type>
std::vector<Bundle> ReadBundles(const Json& top, const char* list) {
  const char* file = ShopCatalog::ShopFile;
  const Json& records = RecordReader(file, "", top).Array(list);
  // One default bundle stands in each slot until its record is read; the check after the loop
  // makes sure that none is left that way.
  std::vector<Bundle> bundles(EnumCount<Type>());
  std::set<Type> seen;
  for (size_t i = 0; i < records.size(); ++i) {
    const RecordReader reader(file, RecordName(records[i], "bundleType", list, i), records[i]);
    RefuseUnknownFields(reader, records[i], {"bundleType", "rewardedGold", "price"});
    Bundle bundle;
    bundle.bundleType = reader.Enum<Type>("bundleType");
    bundle.rewardedGold = Amount(reader, "rewardedGold");
    bundle.price = Amount(reader, "price");
    // Checked before the bundle is stored, so a repeated type cannot overwrite the first record.
    if (!seen.insert(bundle.bundleType).second) reader.Fail("bundleType", "another bundle already has this type");
    // The enumeration value is the slot: a type of value 2 lands in bundles[2] wherever it stands
    // in the file. This needs the enumeration to count up from 0 without gaps; a gap would index
    // past the end.
    bundles[static_cast<size_t>(bundle.bundleType)] = bundle;
  }
  // Together with the duplicate check this leaves exactly one record per type, which lets a bundle
  // be found by using its type as the index.
  for (const auto& [type, name] : EnumTable<Type>::values)
    if (!seen.count(type)) RecordReader(file, list, top).Fail(list, "no bundle of type " + std::string(name));
  return bundles;
}

ItemPackContents ReadItemPack(const RecordReader& reader, const Json& object) {
  RefuseUnknownFields(reader, object, {"id", "requiredGold", "isGernade", "purchasedGerandes", "isMedicKit", "purchasedMedics"});
  ItemPackContents pack;
  pack.id = reader.String("id");
  pack.requiredGold = Amount(reader, "requiredGold");
  pack.isGernade = reader.Bool("isGernade", false);
  pack.purchasedGerandes = FlaggedAmount(reader, pack.isGernade, "purchasedGerandes");
  pack.isMedicKit = reader.Bool("isMedicKit", false);
  pack.purchasedMedics = FlaggedAmount(reader, pack.isMedicKit, "purchasedMedics");
  // A pack may hold both kinds, but one with neither would have a price and nothing to give.
  if (!pack.isGernade && !pack.isMedicKit) reader.Fail("isGernade", "a pack holds grenades or medical kits");
  return pack;
}

FreeRewardContents ReadFreeReward(const RecordReader& reader, const Json& object) {
  RefuseUnknownFields(reader, object, {"id", "isFreeCoin", "freeCoins", "isFreeDiamond", "freeDiamonds"});
  FreeRewardContents reward;
  reward.id = reader.String("id");
  // Read without a default, because false has a meaning of its own here: it selects diamonds, so a
  // forgotten field must not pass for a choice.
  reward.isFreeCoin = reader.Bool("isFreeCoin");
  reward.freeCoins = FlaggedAmount(reader, reward.isFreeCoin, "freeCoins");
  reward.isFreeDiamond = reader.Bool("isFreeDiamond", false);
  // The condition is the opposite of isFreeCoin, not isFreeDiamond, to match how the reward is
  // granted: a record with isFreeCoin false needs a freeDiamonds above 0 even if isFreeDiamond is
  // left out.
  reward.freeDiamonds = FlaggedAmount(reader, !reward.isFreeCoin, "freeDiamonds");
  return reward;
}

// Reads a list whose records are told apart by a free-form id, in file order. The read function
// parses one record and must fill in its id, which the duplicate check then uses. There is no
// enumeration to compare with, so an empty list is accepted.
template <class Contents, class Read>
std::vector<Contents> ReadNamedList(const Json& top, const char* file, const char* list, Read read) {
  const Json& records = RecordReader(file, "", top).Array(list);
  std::vector<Contents> out;
  std::set<std::string> ids;
  for (size_t i = 0; i < records.size(); ++i) {
    const RecordReader reader(file, RecordName(records[i], "id", list, i), records[i]);
    out.push_back(read(reader, records[i]));
    if (!ids.insert(out.back().id).second) reader.Fail("id", "another record already has this id");
  }
  return out;
}

OfferContents ReadOffer(const RecordReader& reader, const Json& object, const ProgressCatalog& progress) {
  RefuseUnknownFields(reader, object,
                      {"offerId", "title", "isWeaponOffer", "weaponsToUnlock", "isLevelOffer", "levelsToUnlock",
                       "isCoinOffer", "coinsToAllocate", "isDiamondOffer", "diamondsToAllocate", "isRemoveAdd"});
  OfferContents offer;
  offer.offerId = reader.Enum<OfferId>("offerId");
  offer.title = reader.String("title");
  // The flags do not exclude each other, so one offer can combine several kinds of contents. Lists
  // and amounts are read whatever their flag says: what stands under a false flag is still checked
  // and kept, and it is the flag that decides at claim time.
  offer.isWeaponOffer = reader.Bool("isWeaponOffer", false);
  offer.weaponsToUnlock = Weapons(reader, offer.isWeaponOffer, "weaponsToUnlock", progress);
  offer.isLevelOffer = reader.Bool("isLevelOffer", false);
  offer.levelsToUnlock = Levels(reader, offer.isLevelOffer, "levelsToUnlock", object, progress);
  offer.isCoinOffer = reader.Bool("isCoinOffer", false);
  offer.coinsToAllocate = FlaggedAmount(reader, offer.isCoinOffer, "coinsToAllocate");
  offer.isDiamondOffer = reader.Bool("isDiamondOffer", false);
  offer.diamondsToAllocate = FlaggedAmount(reader, offer.isDiamondOffer, "diamondsToAllocate");
  offer.isRemoveAdd = reader.Bool("isRemoveAdd", false);
  return offer;
}

std::vector<OfferContents> ReadOffers(const RecordFiles& files, const ProgressCatalog& progress) {
  const char* file = ShopCatalog::OffersFile;
  const Json& top = files.Get(file);
  const Json& records = RecordReader(file, "", top).Array("offers");
  std::vector<OfferContents> offers;
  std::set<OfferId> seen;
  for (size_t i = 0; i < records.size(); ++i) {
    const RecordReader reader(file, RecordName(records[i], "offerId", "offers", i), records[i]);
    offers.push_back(ReadOffer(reader, records[i], progress));
    // The record is parsed first, so the id compared here is already known to be a valid OfferId.
    if (!seen.insert(offers.back().offerId).second) reader.Fail("offerId", "another offer already has this id");
  }
  // Each offer id has to appear, as with the bundle types, but here the list keeps the file's
  // order instead of being sorted by value.
  for (const auto& [id, name] : EnumTable<OfferId>::values)
    if (!seen.count(id)) RecordReader(file, "offers", top).Fail("offers", "no offer " + std::string(name));
  return offers;
}

DailyRewardContents ReadDay(const RecordReader& reader, const Json& object, const ProgressCatalog& progress) {
  RefuseUnknownFields(reader, object,
                      {"rewardedID", "isGold", "rewardedGold", "isDiamond", "rewardedDiamond", "isGrenade",
                       "rewardedGrenades", "isMedicKit", "rewardedMedicKits", "isWeapon", "rewardedGuns", "isLevel",
                       "levels"});
  DailyRewardContents day;
  day.rewardedID = reader.Int("rewardedID");
  day.isGold = reader.Bool("isGold", false);
  day.rewardedGold = FlaggedAmount(reader, day.isGold, "rewardedGold");
  day.isDiamond = reader.Bool("isDiamond", false);
  // Not tied to isDiamond, as neither field is acted on: a true flag without an amount passes, and
  // a written amount is only range-checked.
  day.rewardedDiamond = Amount(reader, "rewardedDiamond", false);
  day.isGrenade = reader.Bool("isGrenade", false);
  day.rewardedGrenades = FlaggedAmount(reader, day.isGrenade, "rewardedGrenades");
  day.isMedicKit = reader.Bool("isMedicKit", false);
  day.rewardedMedicKits = FlaggedAmount(reader, day.isMedicKit, "rewardedMedicKits");
  day.isWeapon = reader.Bool("isWeapon", false);
  day.rewardedGuns = Weapons(reader, day.isWeapon, "rewardedGuns", progress);
  day.isLevel = reader.Bool("isLevel", false);
  day.levels = Levels(reader, day.isLevel, "levels", object, progress);
  return day;
}

std::vector<DailyRewardContents> ReadDays(const RecordFiles& files, const ProgressCatalog& progress) {
  const char* file = ShopCatalog::RewardsFile;
  const Json& records = RecordReader(file, "", files.Get(file)).Array("dailyRewards");
  // The count is checked before the days are parsed, so a calendar of 6 records is reported as
  // such, with "the data 6", rather than by a fault inside one of them.
  if (records.size() != ShopCatalog::kCalendarDays)
    RecordReader(file, "dailyRewards", files.Get(file))
        .Fail("dailyRewards", "the calendar has 7 days, the data " + std::to_string(records.size()));
  std::vector<DailyRewardContents> days;
  // A day's place comes from the order in the file, not from rewardedID: the first record becomes
  // days[0] whatever number it carries.
  for (size_t i = 0; i < records.size(); ++i)
    days.push_back(ReadDay(RecordReader(file, RecordName(records[i], "rewardedID", "day", i), records[i]), records[i], progress));
  return days;
}
}  // namespace

// Each list fills its own member and uses none of the others, so the order only settles which
// error is met first. Offers and calendar days look up weapons and levels while they are read, so
// the progress catalogue must be loaded before this runs, and it must outlive this object, which
// keeps pointers to its records.
ShopCatalog::ShopCatalog(const RecordFiles& files, const ProgressCatalog& progress) {
  const Json& shop = files.Get(ShopFile);
  goldBundles = ReadBundles<GoldBundle, CoinsBundleType>(shop, "goldBundles");
  diamondBundles = ReadBundles<DiamondBundle, DiamondBundleType>(shop, "diamondBundles");
  itemPacks = ReadNamedList<ItemPackContents>(shop, ShopFile, "itemPacks", ReadItemPack);
  freeRewards = ReadNamedList<FreeRewardContents>(shop, ShopFile, "freeRewards", ReadFreeReward);
  offers = ReadOffers(files, progress);
  dailyRewards = ReadDays(files, progress);
}
