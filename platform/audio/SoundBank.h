#pragma once
// Every sound effect of the game, synthesised in code when the bank is made: a shot per weapon
// class, reload, dry fire, interface click, impacts per surface, bullet whoosh, countdown tick,
// footstep, explosion, grenade pin, weapon switch, zombie growl, death cry. Clips are found by
// name and shared; the same bank always holds the same samples, so a process makes it once and
// every world plays from that one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioClip;

class SoundBank {
 public:
  SoundBank();  // makes every clip; about 60 ms on a small device
  explicit SoundBank(std::vector<std::shared_ptr<const AudioClip>> clips);  // clips already made, in the bank's order

  // The process's bank, made the first time anyone asks (or on the thread the program starts
  // for it: a thread that asks meanwhile makes the clips not yet begun, then waits for the
  // rest) and kept to the end.
  static const SoundBank& Shared();
  // The shared bank's clips under the same names, in the same order and of the same lengths to
  // the sample, every sample silent, made in about a millisecond: for a mixer nobody
  // hears, which reads only which clip plays and for how long (a headless run).
  static const SoundBank& Silent();

  // The named clip, or null with an error line naming what was asked for.
  std::shared_ptr<const AudioClip> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<std::string> names() const;  // in the order they were made
  const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }

 private:
  std::shared_ptr<const AudioClip> Find(std::string_view name) const;

  std::vector<std::shared_ptr<const AudioClip>> clips_;  // few enough to search in order
};
