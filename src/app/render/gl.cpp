/*
 * Compiles two shader stages, links them into a program, and turns a failure into an exception
 * carrying the driver's log. A GL context must be current, and the caller owns the program
 * returned.
 */
#include "app/render/gl.h"

#include <stdexcept>
#include <string>

namespace arena::render {
namespace {

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the closing zero; a log of length 0 still gets one byte, so the
  // buffer is never empty.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log;
}

GLuint compile(GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // A string_view need not end in a zero, so its length is passed along.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("a shader did not compile: " + log);
  }
  return shader;
}

}  // namespace

GLuint buildProgram(std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only flagged here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = infoLog(program, true);
    glDeleteProgram(program);
    throw std::runtime_error("a shader program did not link: " + log);
  }
  return program;
}

}  // namespace arena::render
