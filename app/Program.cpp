#include "app/Program.h"

#include "content/GameScenes.h"
#include "platform/engine/Engine.h"

int RunProgram(int, char**) {
  World world;
  RegisterGameScenes(world);
  world.LoadScene("Empty");
  for (int i = 0; i < 600; ++i) world.Frame(1.0 / 60.0);
  return 0;
}
