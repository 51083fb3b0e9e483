/*
 * Draws the solids of a 3D scene with instanced OpenGL ES 3 calls. The constructor compiles one
 * shader program, uploads each shape's vertices once, and gives each material and shape pair its
 * own vertex array and instance buffer. Between frames the lists live in ordinary memory: clear
 * empties them, add appends to them, and draw copies each non-empty one to its buffer and draws
 * it. Construction, draw and destruction need a current GL context; the other methods touch only
 * the lists.
 */
#include "app/render/world_batch.h"

#include <cstddef>

#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace arena::render {
namespace {

// A mat4 attribute takes four consecutive locations, so aModel fills 2 to 5 and the colour sits at
// 6; the constructor's attribute setup must match. For the normal, an axis scaled by 2 has squared
// length 4, so a component of 1 becomes 1 / 4 * 2 = 0.5, the inverse of the scale. The result is
// not unit length, and the fragment shader normalizes it.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Models only turn and scale along their axes: dividing by each axis's
  // squared scale gives the inverse-transpose's direction without inverting.
  mat3 m = mat3(aModel);
  vNormal = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Fog never hides a colour fully, as its share stops at 0.85. With the default range of 35 to 140,
// a point 87.5 away gets fog 0.5 and a share of 0.425. The two ends of the range must differ,
// since their difference is the divisor. Sky light runs from 0.5 on a face looking down to 1 on
// one looking up. Glow instances skip the lighting but are still fogged.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec3 uFog;
uniform vec2 uFogRange;
uniform float uLit;
out vec4 outColor;
void main() {
  vec3 colour = vColor.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, normalize(uToSun)), 0.0);
    // Faces turned from the sun still read: the sky lights them from above.
    float sky = 0.75 + 0.25 * n.y;
    colour *= uAmbient * sky + uSun * sun * 0.75;
  }
  float d = distance(uEye, vWorld);
  float fog = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  outColor = vec4(mix(colour, uFog, fog * 0.85), vColor.a);
}
)";

}  // namespace

glm::mat4 placement(Vec3 position, Quat rotation, Vec3 scale) {
  // The columns are the rotated, scaled axes, so the matrix turns exactly as the scene's own rotation does.
  const Vec3 x = rotation.rotate({scale.x, 0, 0});
  const Vec3 y = rotation.rotate({0, scale.y, 0});
  const Vec3 z = rotation.rotate({0, 0, scale.z});
  // glm fills a matrix column by column. The axes carry w = 0 and the position w = 1, so only
  // points are moved by the position, not directions.
  return glm::mat4{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
}

WorldBatch::WorldBatch() {
  program_ = buildProgram(kVertex, kFragment);
  viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
  eye_ = glGetUniformLocation(program_, "uEye");
  toSun_ = glGetUniformLocation(program_, "uToSun");
  sun_ = glGetUniformLocation(program_, "uSun");
  ambient_ = glGetUniformLocation(program_, "uAmbient");
  fog_ = glGetUniformLocation(program_, "uFog");
  fogRange_ = glGetUniformLocation(program_, "uFogRange");
  lit_ = glGetUniformLocation(program_, "uLit");
  glGenBuffers(static_cast<GLsizei>(shapeBuffers_.size()), shapeBuffers_.data());
  // Both materials share a shape's vertex buffer, while the instance buffer and vertex array are
  // separate for each pair.
  for (std::size_t s = 0; s < kShapeCount; ++s) {
    const std::vector<ShapeVertex> triangles = shapeTriangles(static_cast<Shape>(s));
    glBindBuffer(GL_ARRAY_BUFFER, shapeBuffers_[s]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(ShapeVertex)), triangles.data(),
                 GL_STATIC_DRAW);
    for (std::size_t m = 0; m < static_cast<std::size_t>(Material::Count); ++m) {
      Batch& b = batches_[m * kShapeCount + s];
      b.vertices = static_cast<GLsizei>(triangles.size());
      glGenVertexArrays(1, &b.vao);
      glGenBuffers(1, &b.instances);
      glBindVertexArray(b.vao);
      // glVertexAttribPointer records whichever buffer is bound at the time of the call. The shape
      // buffer must therefore be bound for attributes 0 and 1, and the instance buffer for the
      // rest.
      glBindBuffer(GL_ARRAY_BUFFER, shapeBuffers_[s]);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                            reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
      glBindBuffer(GL_ARRAY_BUFFER, b.instances);
      for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + column, 1);
      }
      glEnableVertexAttribArray(6);
      // The colour is read as four floats straight from Instance, so Color must keep that layout.
      glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<const void*>(offsetof(Instance, color)));
      glVertexAttribDivisor(6, 1);
      glBindVertexArray(0);
      b.list.reserve(64);
    }
  }
}

WorldBatch::~WorldBatch() {
  for (Batch& b : batches_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.instances);
  }
  glDeleteBuffers(static_cast<GLsizei>(shapeBuffers_.size()), shapeBuffers_.data());
  glDeleteProgram(program_);
}

void WorldBatch::clear() {
  for (Batch& b : batches_) b.list.clear();
}

void WorldBatch::add(Material material, Shape shape, const glm::mat4& model, Color color) {
  // The material must be Lit or Glow: Count would index past the array.
  batch(material, shape).list.push_back({model, color});
}

std::size_t WorldBatch::instanceCount() const {
  std::size_t n = 0;
  for (const Batch& b : batches_) n += b.list.size();
  return n;
}

WorldBatch::Bounds WorldBatch::bounds() const {
  // The box starts inside out, so the first corner replaces both ends.
  Bounds box{glm::vec3(1e9F), glm::vec3(-1e9F)};
  bool any = false;
  for (const Batch& b : batches_) {
    for (const Instance& it : b.list) {
      for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner pick the sign on x, y and z: 5 is binary 101 and gives (0.5,
        // -0.5, 0.5). All eight corners are needed because a rotation can make any of them the
        // outermost.
        const glm::vec4 unit{corner & 1 ? 0.5F : -0.5F, corner & 2 ? 0.5F : -0.5F, corner & 4 ? 0.5F : -0.5F, 1};
        const glm::vec3 at{it.model * unit};
        box.min = glm::min(box.min, at);
        box.max = glm::max(box.max, at);
      }
      any = true;
    }
  }
  return any ? box : Bounds{};
}

int WorldBatch::draw(const glm::mat4& viewProjection, glm::vec3 eye, const Lighting& light) {
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(eye_, 1, glm::value_ptr(eye));
  glUniform3fv(toSun_, 1, glm::value_ptr(light.toSun));
  glUniform3fv(sun_, 1, glm::value_ptr(light.sunColor));
  glUniform3fv(ambient_, 1, glm::value_ptr(light.ambient));
  glUniform3fv(fog_, 1, glm::value_ptr(light.fogColor));
  glUniform2f(fogRange_, light.fogStart, light.fogEnd);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  int calls = 0;
  for (std::size_t m = 0; m < static_cast<std::size_t>(Material::Count); ++m) {
    const bool lit = static_cast<Material>(m) == Material::Lit;
    glUniform1f(lit_, lit ? 1.0F : 0.0F);
    // Glow instances are still tested against depth, so solids in front hide them, but they don't
    // write it and so can't cut holes in one another.
    glDepthMask(lit ? GL_TRUE : GL_FALSE);
    if (lit) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    for (std::size_t s = 0; s < kShapeCount; ++s) {
      Batch& b = batches_[m * kShapeCount + s];
      if (b.list.empty()) continue;
      glBindBuffer(GL_ARRAY_BUFFER, b.instances);
      const auto bytes = static_cast<GLsizeiptr>(b.list.size() * sizeof(Instance));
      // The buffer grows to the list's capacity, not its size, so it is reallocated no more often
      // than the list itself. The capacity starts at 0, which makes the first draw of a batch
      // allocate room for at least the 64 reserved instances.
      if (b.list.size() > b.capacity) {
        b.capacity = b.list.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity * sizeof(Instance)), nullptr,
                     GL_DYNAMIC_DRAW);
      }
      glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, b.list.data());
      glBindVertexArray(b.vao);
      glDrawArraysInstanced(GL_TRIANGLES, 0, b.vertices, static_cast<GLsizei>(b.list.size()));
      ++calls;
    }
  }
  glBindVertexArray(0);
  // Depth writes go back on because glClear leaves the depth buffer untouched while they are
  // masked off.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  return calls;
}

}  // namespace arena::render
