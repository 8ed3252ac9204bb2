#pragma once
// Picks the real or the null backend for each of the world's systems and adds them in the
// order the frame needs them: input before anything reads it, the interface after input, the
// renderer last so it draws what everyone else has finished.
#include <memory>

struct CommandLine;
class Renderer;
class Window;
class World;

struct Backends {
  std::unique_ptr<Window> window;  // none when headless
  Renderer* renderer = nullptr;    // owned by the world
};

// Opens the window unless headless (falling back to headless with one log line when no
// display can be opened) and adds every system to the world.
Backends AddBackends(World& world, const CommandLine& line);
