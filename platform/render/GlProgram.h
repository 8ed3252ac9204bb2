#pragma once
// One linked GLSL ES program and its uniform locations, looked up once by name. Used only
// inside the GL renderer.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

class GlProgram {
 public:
  // False (with the compiler's message in the log) when a stage does not compile or link.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);  // -1 when the shader has no such uniform

 private:
  GLuint id_ = 0;                                     // the linked program
  std::unordered_map<std::string, GLint> uniforms_;   // cached locations
};
