#pragma once
// The 3D scene as batches: every solid is an instance of one of the shapes
// (shapes.h) with its own transform and colour, collected per material and
// shape and drawn with one instanced call each. Lists keep their capacity,
// so a steady frame allocates nothing.

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "app/render/gl.h"
#include "app/render/shapes.h"
#include "platform/core/math.h"

namespace arena::render {

// Lit: opaque, the sun and the sky's ambient light, fogged with distance.
// Glow: unlit and see-through (flashes, tracers, blob shadows), drawn after
// every lit thing without writing depth.
enum class Material { Lit, Glow, Count };

struct Lighting {
  glm::vec3 toSun{0.4F, 0.85F, -0.35F};
  glm::vec3 sunColor{1.0F, 0.95F, 0.85F};
  glm::vec3 ambient{0.42F, 0.46F, 0.55F};
  glm::vec3 fogColor{0.62F, 0.72F, 0.84F};
  float fogStart = 35;
  float fogEnd = 140;
};

class WorldBatch {
 public:
  WorldBatch();
  ~WorldBatch();
  WorldBatch(const WorldBatch&) = delete;
  WorldBatch& operator=(const WorldBatch&) = delete;

  void clear();
  void add(Material material, Shape shape, const glm::mat4& model, Color color);
  // Draws every batch, lit first; returns the draw calls it made.
  int draw(const glm::mat4& viewProjection, glm::vec3 eye, const Lighting& light);
  std::size_t instanceCount() const;
  // The box round every instance's unit shape, for framing a picture; empty gives zeros.
  struct Bounds {
    glm::vec3 min{0}, max{0};
  };
  Bounds bounds() const;

 private:
  struct Instance {
    glm::mat4 model;
    Color color;
  };
  struct Batch {
    GLuint vao = 0;
    GLuint instances = 0;
    std::size_t capacity = 0;  // instances the buffer holds
    GLsizei vertices = 0;
    std::vector<Instance> list;
  };
  Batch& batch(Material m, Shape s) {
    return batches_[static_cast<std::size_t>(m) * kShapeCount + static_cast<std::size_t>(s)];
  }

  GLuint program_ = 0;
  GLint viewProjection_ = -1, eye_ = -1, toSun_ = -1, sun_ = -1, ambient_ = -1, fog_ = -1, fogRange_ = -1, lit_ = -1;
  std::array<GLuint, kShapeCount> shapeBuffers_{};
  std::array<Batch, kShapeCount * static_cast<std::size_t>(Material::Count)> batches_{};
};

// A model matrix from a position, a rotation and a scale.
glm::mat4 placement(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace arena::render
