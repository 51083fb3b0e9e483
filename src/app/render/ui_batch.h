#pragma once
// Flat 2D drawing in window pixels (origin top left): rectangles, circles,
// rings, lines and glyphs, all triangles of one vertex list drawn with one
// texture (the glyph atlas, whose first texel is white for solid shapes).
// A clip rectangle change or a flush draws what is queued.

#include <cstdint>
#include <vector>

#include "app/render/gl.h"
#include "platform/core/math.h"

namespace arena::render {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;  // window pixels, origin top left
};

class UiBatch {
 public:
  UiBatch();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Starts a frame on a window of this size, with `atlas` the glyph texture.
  void begin(int widthPx, int heightPx, GLuint atlas);
  void rect(const PixelRect& r, Color c);
  void outline(const PixelRect& r, Color c, float thickness);
  void circle(float cx, float cy, float radius, Color c);
  void ring(float cx, float cy, float radius, float thickness, Color c);
  void line(float x0, float y0, float x1, float y1, float thickness, Color c);
  void triangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c);
  // A textured quad from the atlas (u, v in 0..1), tinted.
  void glyph(const PixelRect& r, float u0, float v0, float u1, float v1, Color c);
  // Only this window-pixel rectangle is drawn into until the clip is reset.
  void clip(const PixelRect& r);
  void noClip();
  const PixelRect* clipRect() const { return clipped_ ? &clip_ : nullptr; }
  // Draws what is queued; returns the draw calls made (0 or 1).
  int flush();
  int drawCalls() const { return calls_; }

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint32_t rgba;
  };
  void push(float x, float y, float u, float v, std::uint32_t rgba) { vertices_.push_back({x, y, u, v, rgba}); }

  GLuint program_ = 0, vao_ = 0, buffer_ = 0;
  GLint screen_ = -1;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  GLuint atlas_ = 0;
  int width_ = 1, height_ = 1;
  bool clipped_ = false;
  PixelRect clip_;
  int calls_ = 0;
};

std::uint32_t packColor(Color c);
Color shade(Color c, float amount);  // lighter (> 0) or darker (< 0) by a share of the way
Color grey(Color c);

}  // namespace arena::render
