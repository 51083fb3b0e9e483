#pragma once
// The few solid shapes every 3D thing is built from, made in code: a unit
// box, sphere, cylinder, cone and a flat disc (the blob shadow). Each is
// one vertex buffer; every model is instances of these, scaled and tinted.

#include <array>
#include <cstddef>
#include <vector>

namespace arena::render {

enum class Shape { Box, Sphere, Cylinder, Cone, Disc, Count };
inline constexpr std::size_t kShapeCount = static_cast<std::size_t>(Shape::Count);

struct ShapeVertex {
  std::array<float, 3> position;
  std::array<float, 3> normal;
};

// Triangles of the shape, centred on the origin, one unit across (the disc
// and the sphere have radius 0.5; the cylinder and cone stand along y).
std::vector<ShapeVertex> shapeTriangles(Shape shape);

}  // namespace arena::render
