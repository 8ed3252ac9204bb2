// The floor under the game's window memory: the smallest program that opens the window the game
// opens (SDL, a 1280x720 OpenGL ES 3 context, no depth buffer, as the game at its default
// quality level) and draws one triangle for 300 frames, then prints its peak resident size.
// Whatever the game's peak is above this figure is the game's own; the figure itself is the
// software renderer, LLVM and the X client. Run it as the game is measured,
// `LP_NUM_THREADS=2 taskset -c 0,1 bench_window_floor`. A benchmark, not a test: it asserts
// nothing, and without a display it prints nothing but why.
//
//   bench_window_floor [--depth] [--frames N]
#include <GLES3/gl3.h>
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  bool depth = false;
  int frames = 300;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--depth") depth = true;
    else if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (a.rfind("--benchmark_", 0) == 0) continue;  // `make bench` passes these to every program
    else {
      std::fprintf(stderr, "usage: bench_window_floor [--depth] [--frames N]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("bench_window_floor: no display, nothing measured\n");
    return 0;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::printf("bench_window_floor: no OpenGL ES 3 window: %s\n", SDL_GetError());
    return 0;
  }
  SDL_GL_SetSwapInterval(0);
  const char* sources[2] = {"#version 300 es\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n",
                            "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0, 0.5, 0.0, 1.0); }\n"};
  const GLuint program = glCreateProgram();
  for (int stage = 0; stage < 2; ++stage) {
    const GLuint shader = glCreateShader(stage ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER);
    glShaderSource(shader, 1, &sources[stage], nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  for (int f = 0; f < frames; ++f) {
    for (SDL_Event e; SDL_PollEvent(&e);) {
    }
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("window floor, %d frames, %s depth buffer: peak %ld MB\n", frames, depth ? "with a" : "no", usage.ru_maxrss / 1024);
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(program);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
