// A saved "sound off" holds in the menu from its first frame, before the options are opened,
// and in the splash that comes before it.
#include <gtest/gtest.h>

#include "behaviours/VolumeHandler.h"
#include "game/MenuWorld.h"
#include "platform/audio/AudioSystem.h"

namespace {

class MenuSound : public MenuWorld {
 protected:
  MenuSound() { world.AddSystem(AudioSystem::Silent()); }
  ~MenuSound() override { VolumeHandler::volumeEnabled = true; }  // as every process starts
  float MasterVolume() const { return world.system<AudioSystem>()->listenerVolume(); }
};

TEST_F(MenuSound, ASavedSoundOffSilencesTheSplashAndTheMenuFromTheirFirstFrame) {
  store->SetInt("Volume", 0);
  for (const char* scene : {"Splash", "MainMenue"}) {
    ASSERT_TRUE(world.LoadScene(scene));
    for (int frame = 0; frame < 30; ++frame) {
      Frame();
      ASSERT_EQ(MasterVolume(), 0.0f) << scene << " frame " << frame;
    }
  }
}

}  // namespace
