/*
 * Writes the catalogue's levels and weapons, and the wallet, as tab-separated text to a stream the
 * caller supplies. Each writer sends its header line first and then its rows, and keeps nothing
 * between calls. An empty catalogue still yields the header line.
 */
#include "progress/ProgressReport.h"

#include <ostream>

#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/PlayerWallet.h"
#include "progress/ProgressCatalog.h"

namespace {
const char* YesNo(const bool value) { return value ? "yes" : "no"; }
}  // namespace

void ProgressReport::WriteLevels(std::ostream& out, const ProgressCatalog& catalog) {
  // Ten names in the order the rows stream their values; a column added here must go in at the
  // same place below. The won column is filled from HasAlreadyPlayed and preset from
  // controllerScene.
  out << "id\tenvironment\tmode\tpreset\tlevelNo\tUID\tcompletionKey\tfree\tunlocked\twon\n";
  for (const LevelDataFile* level : catalog.levels()) {
    out << level->id << '\t' << NameOf(level->environment) << '\t' << NameOf(level->modeType) << '\t'
        << NameOf(level->controllerScene) << '\t' << level->levelNo << '\t' << level->UID << '\t'
        << level->CompletionKey() << '\t' << YesNo(level->isFree) << '\t' << YesNo(level->IsUnlocked()) << '\t'
        << YesNo(level->HasAlreadyPlayed()) << '\n';
  }
}

void ProgressReport::WriteWeapons(std::ostream& out, const ProgressCatalog& catalog) {
  out << "name\ttype\tprice\towned\tequipped\tammo\tzoom\tdamage\tbulletsPerClip\tfireRate\tstability\n";
  for (const CustomGunsDetail* weapon : catalog.weapons()) {
    // The price is the record's own field, while ownership and the six statistics come through its
    // getters.
    out << NameOf(weapon->weaponName) << '\t' << NameOf(weapon->weaponType) << '\t' << weapon->weaponPrice << '\t'
        << YesNo(weapon->HasGun()) << '\t' << YesNo(weapon->isEquipped()) << '\t' << weapon->GetAmmo() << '\t'
        << weapon->GetZoom() << '\t' << weapon->Getdamage() << '\t' << weapon->GetBuleltsPerClip() << '\t'
        << weapon->GetFireRate() << '\t' << weapon->GetStability() << '\n';
  }
}

void ProgressReport::WriteWallet(std::ostream& out, const PlayerWallet& wallet) {
  out << "Coins\tDiamonds\n" << wallet.GetCoins() << '\t' << wallet.GetDiamonds() << '\n';
}
