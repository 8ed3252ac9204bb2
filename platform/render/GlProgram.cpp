/*
 * Compiles two shader stages, links them into one program object and caches its uniform locations,
 * which hold only for that link, so Build must succeed before Uniform is called.
 */
#include "platform/render/GlProgram.h"

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {
GLuint Compile(const char* name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so a log length of 0 still reads as an empty string.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  Log::Error(std::string("Renderer: shader ") + name + " does not compile: " + text.data());
  glDeleteShader(shader);
  return 0;
}
}  // namespace

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Tested only after both compiles, so one run logs the errors of both stages.
  if (!vs || !fs) {
    // GL ignores a delete of 0, the id of a failed stage.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Still attached, the shaders are only marked here and go with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  char text[1024] = {};
  glGetProgramInfoLog(id_, sizeof text, nullptr, text);
  Log::Error(std::string("Renderer: program ") + name + " does not link: " + text);
  // The unlinked program stays in id_ until the destructor deletes it.
  return false;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GLint GlProgram::Uniform(const char* name) {
  const auto found = uniforms_.find(name);
  if (found != uniforms_.end()) return found->second;
  const GLint location = glGetUniformLocation(id_, name);
  // A -1 is cached too, so an absent name is queried once.
  uniforms_.emplace(name, location);
  return location;
}
