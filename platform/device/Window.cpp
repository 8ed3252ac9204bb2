/*
 * Opens SDL's video, a window and its OpenGL ES 3 context in that order, and hands out a Window
 * only when all three succeed. A failure on the way undoes the steps before it, logs SDL's reason
 * and gives null. From then on the Window owns the SDL window and context, and its fullscreen flag
 * follows what SDL accepted.
 */
#include "platform/device/Window.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace {
// Must run before SDL_CreateWindow, since SDL picks the window's pixel format from these
// attributes at creation.
void AskForGles3(bool depth) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

Uint32 WindowFlags(const WindowOptions& options) {
  // High DPI lets the drawable have more pixels than the window's nominal size, which is why
  // drawableSize asks SDL and not the options.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return flags;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  // Losing focus must not pause or minimise the game; a sniper often alt-tabs mid-mission.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Window: no video: ") + SDL_GetError());
    return nullptr;
  }
  AskForGles3(options.depthBuffer);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, WindowFlags(options));
  if (!window) {
    Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Log::Error(std::string("Window: no OpenGL ES 3 context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Needs a current context, which SDL_GL_CreateContext has just made this one.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  int depthBits = 0;  // what the driver gave, which may be more than was asked for
  if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) != 0) depthBits = options.depthBuffer ? 24 : 0;
  return std::make_unique<Window>(Key{}, window, context, options.fullscreen, depthBits > 0);
}

Window::Window(Key, SDL_Window* window, void* context, bool fullscreen, bool depth)
    : window_(window), context_(context), fullscreen_(fullscreen), depth_(depth) {}

// Video stays initialised: input may still poll events, and unloading the GL driver mid-run
// only hides its own bookkeeping from the leak checker. The app's SDL_Quit ends it.
Window::~Window() {
  // The context goes first, as it was made for this window.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {width, height};
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error(std::string("Window: cannot change fullscreen: ") + SDL_GetError());
    return;
  }
  // Changed only after SDL agreed, so after a failure the flag keeps its old value and another
  // ToggleFullscreen tries the same switch again.
  fullscreen_ = fullscreen;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }
