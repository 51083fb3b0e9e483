#pragma once
// The one GL header the renderer uses: OpenGL ES 3.0, the subset WebGL 2
// also has, so the same code runs in a desktop window and in a browser.

#include <GLES3/gl3.h>

#include <string_view>

namespace arena::render {

// Compiles and links a `#version 300 es` program; throws std::runtime_error
// with the driver's log when either stage or the link fails.
GLuint buildProgram(std::string_view vertexSource, std::string_view fragmentSource);

}  // namespace arena::render
