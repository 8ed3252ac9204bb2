#pragma once
// The only place that talks to SDL about input: polls the window's event queue, opens and
// closes game controllers as they come and go, and translates every event it knows into ours,
// in drawable pixels so touches and the mouse agree with what the renderer draws.
#include <string>
#include <vector>

#include "platform/input/InputCodes.h"

class Window;
union SDL_Event;

class SdlEventReader {
 public:
  explicit SdlEventReader(Window& window);
  ~SdlEventReader();
  SdlEventReader(const SdlEventReader&) = delete;
  SdlEventReader& operator=(const SdlEventReader&) = delete;

  // Appends every pending event that means something to the game.
  void Poll(std::vector<InputEvent>& out);
  // Our key for one of SDL's key names ("Escape", "Return", "Space", "F11", "A"); Unknown for
  // a name SDL does not know or a key the game does not read.
  static Key KeyNamed(const std::string& name);

 private:
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
  void OpenController(int deviceIndex);
  void CloseController(int instanceId);
  glm::vec2 pixelsPerPoint() const;

  Window& window_;                    // for the drawable size
  std::vector<void*> controllers_;    // SDL_GameController handles we opened
  bool controllersReady_ = false;     // the controller subsystem started
};
