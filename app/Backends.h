#pragma once
// Picks the real or the null backend for each of the world's systems and adds them in the
// order the frame needs them: input before anything reads it, the interface after input, the
// renderer last so it draws what everyone else has finished.
#include <memory>

struct CommandLine;
class Renderer;
class Window;
class World;

// The window unless headless; none, with one log line, when no display can be opened, and the
// game then runs headless. It must outlive the world, whose renderer draws into it.
std::unique_ptr<Window> OpenWindow(const CommandLine& line);

class Admob;

// The ad service on the house network, made before the first scene and kept across every load.
// `dataGapSeconds` is the data's gap between full-screen ads; `--ad-gap` overrides it.
Admob& AddAdService(World& world, const CommandLine& line, double dataGapSeconds = 60);

// Adds every system to the world, real ones where there is a window. Returns the renderer
// (owned by the world).
Renderer& AddBackends(World& world, const CommandLine& line, Window* window);
