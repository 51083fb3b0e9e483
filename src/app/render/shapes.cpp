/*
 * Builds the triangle lists for the solid shapes, a fresh vector per call with no state kept
 * between calls. shapeTriangles picks a builder, which walks its faces, bands or segments and
 * appends three vertices per triangle through add. Corners are repeated rather than indexed, so
 * each copy can carry its own normal: flat ones on the box, caps and disc, smooth ones round the
 * sphere and the tube's side.
 */
#include "app/render/shapes.h"

#include <cmath>
#include <numbers>

namespace arena::render {
namespace {

constexpr int kSides = 12;     // round shapes' segments: round enough at a character's size
constexpr int kRings = 8;      // the sphere's latitude bands
constexpr float kTau = 2 * std::numbers::pi_v<float>;

using V3 = std::array<float, 3>;

void add(std::vector<ShapeVertex>& out, V3 p, V3 n) { out.push_back({p, n}); }

std::vector<ShapeVertex> box() {
  std::vector<ShapeVertex> out;
  // Each face: its normal axis, sign, and two in-plane axes.
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {-1.0F, 1.0F}) {
      // The in-plane axes wrap round: axis 1 (y) gives u = 2 (z) and v = 0 (x).
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      V3 n{0, 0, 0};
      n[static_cast<std::size_t>(axis)] = sign;
      const auto corner = [&](float a, float b) {
        V3 p{0, 0, 0};
        p[static_cast<std::size_t>(axis)] = 0.5F * sign;
        p[static_cast<std::size_t>(u)] = a;
        p[static_cast<std::size_t>(v)] = b;
        return p;
      };
      for (const auto [a, b] : {std::array{-0.5F, -0.5F}, {0.5F, -0.5F}, {0.5F, 0.5F}, {-0.5F, -0.5F}, {0.5F, 0.5F},
                                {-0.5F, 0.5F}}) {
        add(out, corner(a, b), n);
      }
    }
  }
  return out;
}

V3 spherePoint(int ring, int side) {
  // Ring 0 is the pole at -90 degrees and ring 8 the one at +90, in steps of 22.5 degrees.
  const float lat = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings - std::numbers::pi_v<float> / 2;
  const float lon = kTau * static_cast<float>(side) / kSides;
  return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

std::vector<ShapeVertex> sphere() {
  std::vector<ShapeVertex> out;
  for (int r = 0; r < kRings; ++r) {
    for (int s = 0; s < kSides; ++s) {
      const V3 a = spherePoint(r, s), b = spherePoint(r, s + 1), c = spherePoint(r + 1, s + 1),
               d = spherePoint(r + 1, s);
      // The point lies on a unit sphere, so it is its own normal; only the position is halved, to
      // radius 0.5. At each pole one of the quad's two triangles has no area.
      for (const V3& p : {a, b, c, a, c, d}) add(out, {p[0] * 0.5F, p[1] * 0.5F, p[2] * 0.5F}, p);
    }
  }
  return out;
}

// A cylinder from radius `bottom` at y -0.5 to `top` at y 0.5, capped.
std::vector<ShapeVertex> tube(float bottom, float top) {
  std::vector<ShapeVertex> out;
  const float slope = bottom - top;  // the side normal leans up by this much
  for (int s = 0; s < kSides; ++s) {
    const float a0 = kTau * static_cast<float>(s) / kSides, a1 = kTau * static_cast<float>(s + 1) / kSides;
    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    const auto normal = [slope](float c, float sn) {
      // The side runs (top - bottom, 1) in radius and height, and (1, slope) is at right angles to
      // that. For the cone, slope is 0.5 and len about 1.118, so the normal is about 0.894
      // outwards and 0.447 up.
      const float len = std::sqrt(1 + slope * slope);
      return V3{c / len, slope / len, sn / len};
    };
    const V3 p0{c0 * bottom, -0.5F, s0 * bottom}, p1{c1 * bottom, -0.5F, s1 * bottom};
    const V3 q0{c0 * top, 0.5F, s0 * top}, q1{c1 * top, 0.5F, s1 * top};
    add(out, p0, normal(c0, s0));
    add(out, p1, normal(c1, s1));
    add(out, q1, normal(c1, s1));
    add(out, p0, normal(c0, s0));
    add(out, q1, normal(c1, s1));
    add(out, q0, normal(c0, s0));
    // Caps: a fan round the axis.
    add(out, {0, -0.5F, 0}, {0, -1, 0});
    add(out, p1, {0, -1, 0});
    add(out, p0, {0, -1, 0});
    // With top 0, q0 and q1 meet in one point and a cap would have no area.
    if (top > 0) {
      add(out, {0, 0.5F, 0}, {0, 1, 0});
      add(out, q0, {0, 1, 0});
      add(out, q1, {0, 1, 0});
    }
  }
  return out;
}

std::vector<ShapeVertex> disc() {
  std::vector<ShapeVertex> out;
  for (int s = 0; s < kSides; ++s) {
    const float a0 = kTau * static_cast<float>(s) / kSides, a1 = kTau * static_cast<float>(s + 1) / kSides;
    add(out, {0, 0, 0}, {0, 1, 0});
    add(out, {0.5F * std::cos(a0), 0, 0.5F * std::sin(a0)}, {0, 1, 0});
    add(out, {0.5F * std::cos(a1), 0, 0.5F * std::sin(a1)}, {0, 1, 0});
  }
  return out;
}

}  // namespace

std::vector<ShapeVertex> shapeTriangles(Shape shape) {
  switch (shape) {
    case Shape::Box:
      return box();
    case Shape::Sphere:
      return sphere();
    case Shape::Cylinder:
      return tube(0.5F, 0.5F);
    case Shape::Cone:
      return tube(0.5F, 0);
    case Shape::Disc:
    case Shape::Count:
      break;
  }
  // Disc and Count both end here, so even Count yields triangles rather than an empty list.
  return disc();
}

}  // namespace arena::render
