/*
 * Collects 2D shapes as tinted triangles in vertices_ and draws them through OpenGL in batches.
 * After begin, the shape methods only append; nothing reaches the screen until flush uploads and
 * draws the list. Later triangles blend over earlier ones, so call order decides what is in front.
 * The caller must flush at the end of a frame, because begin throws away what is still queued. The
 * constructor, destructor, begin and flush call GL directly and need its context current.
 */
#include "app/render/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace arena::render {
namespace {

constexpr int kSegments = 40;  // round enough for a full-screen circle
// The atlas's white corner: solid shapes sample it.
constexpr float kWhiteU = 0.5F / 1024.0F;

// Maps window pixels to clip space and flips y: on an 800 wide window x 400 becomes 0, and y 0,
// the top row, becomes +1.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The atlas's red channel is coverage: it scales alpha only, so the tint keeps its colour at soft
// glyph edges.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
  outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

float angle(int i) { return 2.0F * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments; }

}  // namespace

std::uint32_t packColor(Color c) {
  // Clamping first keeps an out-of-range channel from spilling into its neighbour's byte; 0.5
  // becomes 128.
  const auto q = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); };
  return q(c.r) | (q(c.g) << 8U) | (q(c.b) << 16U) | (q(c.a) << 24U);
}

Color shade(Color c, float amount) {
  const float target = amount >= 0 ? 1.0F : 0.0F;
  // The share of the way to white or black: a channel of 0.2 becomes 0.376 with amount 0.22, and
  // 0.14 with -0.3.
  const float t = std::abs(amount);
  return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

Color grey(Color c) {
  const float y = 0.3F * c.r + 0.59F * c.g + 0.11F * c.b;
  const float g = 0.35F + 0.3F * y;  // flat and mid-toned, so greyed never reads as live
  return {g, g, g, c.a};
}

UiBatch::UiBatch() {
  program_ = buildProgram(kVertex, kFragment);
  screen_ = glGetUniformLocation(program_, "uScreen");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  // Four bytes read as 0..1, placed after the four floats; this layout must change together with
  // Vertex.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  vertices_.reserve(1 << 14);
}

UiBatch::~UiBatch() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void UiBatch::begin(int widthPx, int heightPx, GLuint atlas) {
  // At least 1, since the vertex shader divides by the size.
  width_ = std::max(widthPx, 1);
  height_ = std::max(heightPx, 1);
  atlas_ = atlas;
  vertices_.clear();
  clipped_ = false;
  calls_ = 0;
  glDisable(GL_SCISSOR_TEST);
}

void UiBatch::rect(const PixelRect& r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  // All four corners sample the same white texel, so the texture leaves the colour unchanged.
  glyph(r, kWhiteU, kWhiteU, kWhiteU, kWhiteU, c);
}

void UiBatch::outline(const PixelRect& r, Color c, float t) {
  // At most half the shorter side, but never under one pixel, which wins on tiny rectangles.
  t = std::max(1.0F, std::min(t, std::min(r.w, r.h) / 2));
  rect({r.x, r.y, r.w, t}, c);
  rect({r.x, r.y + r.h - t, r.w, t}, c);
  // The side bars fit between the top and bottom ones, so a translucent colour is not blended
  // twice at the corners.
  rect({r.x, r.y + t, t, r.h - 2 * t}, c);
  rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void UiBatch::triangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c) {
  if (c.a <= 0) return;
  const std::uint32_t k = packColor(c);
  push(x0, y0, kWhiteU, kWhiteU, k);
  push(x1, y1, kWhiteU, kWhiteU, k);
  push(x2, y2, kWhiteU, kWhiteU, k);
}

void UiBatch::circle(float cx, float cy, float radius, Color c) {
  if (radius <= 0) return;
  for (int i = 0; i < kSegments; ++i) {
    triangle(cx, cy, cx + radius * std::cos(angle(i)), cy + radius * std::sin(angle(i)),
             cx + radius * std::cos(angle(i + 1)), cy + radius * std::sin(angle(i + 1)), c);
  }
}

void UiBatch::ring(float cx, float cy, float radius, float thickness, Color c) {
  // A thickness of radius or more gives a filled disc.
  const float inner = std::max(radius - thickness, 0.0F);
  for (int i = 0; i < kSegments; ++i) {
    const float c0 = std::cos(angle(i)), s0 = std::sin(angle(i)), c1 = std::cos(angle(i + 1)),
                s1 = std::sin(angle(i + 1));
    triangle(cx + radius * c0, cy + radius * s0, cx + radius * c1, cy + radius * s1, cx + inner * c1, cy + inner * s1,
             c);
    triangle(cx + radius * c0, cy + radius * s0, cx + inner * c1, cy + inner * s1, cx + inner * c0, cy + inner * s0,
             c);
  }
}

void UiBatch::line(float x0, float y0, float x1, float y1, float thickness, Color c) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float len = std::hypot(dx, dy);
  if (len <= 0) return;
  // Half the thickness, at right angles to the line: for dx 30, dy 40 and thickness 10 the offset
  // is (-4, 3), which is 5 long.
  const float nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
  triangle(x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, c);
  triangle(x0 + nx, y0 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny, c);
}

void UiBatch::glyph(const PixelRect& r, float u0, float v0, float u1, float v1, Color c) {
  const std::uint32_t k = packColor(c);
  push(r.x, r.y, u0, v0, k);
  push(r.x + r.w, r.y, u1, v0, k);
  push(r.x + r.w, r.y + r.h, u1, v1, k);
  push(r.x, r.y, u0, v0, k);
  push(r.x + r.w, r.y + r.h, u1, v1, k);
  push(r.x, r.y + r.h, u0, v1, k);
}

void UiBatch::clip(const PixelRect& r) {
  // The scissor applies to a whole draw, so triangles queued under the old clip must go out before
  // it changes.
  flush();
  clipped_ = true;
  clip_ = r;
}

void UiBatch::noClip() {
  flush();
  clipped_ = false;
}

int UiBatch::flush() {
  if (vertices_.empty()) return 0;
  glUseProgram(program_);
  glUniform2f(screen_, static_cast<float>(width_), static_cast<float>(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  if (clipped_) {
    glEnable(GL_SCISSOR_TEST);
    // GL counts scissor rows from the bottom.
    const auto x = static_cast<GLint>(std::floor(clip_.x));
    // In a window 720 high, a clip at y 100 and 200 tall starts at GL row 420.
    const auto y = static_cast<GLint>(std::floor(static_cast<float>(height_) - clip_.y - clip_.h));
    glScissor(x, y, static_cast<GLsizei>(std::max(std::ceil(clip_.w), 0.0F)),
              static_cast<GLsizei>(std::max(std::ceil(clip_.h), 0.0F)));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  if (vertices_.size() > capacity_) {
    // Sized to the vector's capacity, not its size, so the GL buffer is reallocated only when the
    // queue outgrows that.
    capacity_ = vertices_.capacity();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  // Keeps the clip from cutting other GL drawing; clipped_ stays set, so the next flush turns it
  // on again.
  glDisable(GL_SCISSOR_TEST);
  vertices_.clear();
  ++calls_;
  return 1;
}

}  // namespace arena::render
