#pragma once
// The game's one window and its OpenGL ES 3 context. It opens SDL's video, owns the context
// and presents finished frames. It never reads events: the input system polls them, and the
// renderer asks for the drawable size each frame, so resizes need no message from here.
#include <glm/glm.hpp>
#include <memory>

#include "platform/device/WindowOptions.h"

struct SDL_Window;

class Window {
 public:
  // Nothing (with an error line in the log) when there is no display or no GLES 3 context.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  struct Key {  // only Open can make one, yet make_unique still works
   private:
    friend class Window;
    Key() = default;
  };
  Window(Key, SDL_Window* window, void* context, bool fullscreen, bool depth);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 drawableSize() const;  // pixels the renderer draws into
  bool fullscreen() const { return fullscreen_; }
  bool hasDepth() const { return depth_; }  // the window's own framebuffer has a depth buffer
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  void Present();                   // shows the frame just drawn
  SDL_Window* handle() const { return window_; }  // for input (mouse capture) only

 private:
  SDL_Window* window_;   // the SDL window
  void* context_;        // its SDL_GLContext
  bool fullscreen_;      // desktop fullscreen right now
  bool depth_;           // its framebuffer has depth bits
};
