#pragma once
// Plain-text tables of the player's progress for support and scripts: tab-separated, one header
// line, one row per record in data order.
#include <iosfwd>

class PlayerWallet;
class ProgressCatalog;

class ProgressReport {
 public:
  // id, environment, mode, preset, level number, UID, completion key, free, unlocked, won.
  static void WriteLevels(std::ostream& out, const ProgressCatalog& catalog);
  // name, type, price, owned, equipped and the six effective statistics.
  static void WriteWeapons(std::ostream& out, const ProgressCatalog& catalog);
  // The two balances.
  static void WriteWallet(std::ostream& out, const PlayerWallet& wallet);
};
