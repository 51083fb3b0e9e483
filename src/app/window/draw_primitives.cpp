/*
 * Turns canvas coordinates into output pixels and paints basic shapes in those pixels through SDL.
 * Callers get a Viewport from fit(), narrow it with forReference() for a canvas of another size,
 * and pass the converted positions to the shape functions. Rectangles use SDL's own fill, while
 * round and slanted shapes are built as triangles on the stack. ClipScope changes the renderer's
 * clip for its lifetime and puts the old one back.
 */
#include "app/window/draw_primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace arena::window {
namespace {

// Enough segments that a full-screen circle still looks round; on the stack,
// so drawing a hundred characters a frame allocates nothing.
constexpr int kSegments = 40;

// Clamping comes before the cast, so an overbright 1.2 becomes 255 instead of wrapping round.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); }

SDL_Color sdlColor(Color c) {
  const Rgba q = toRgba(c);
  return {q.r, q.g, q.b, q.a};
}

// SDL's default draw mode ignores alpha, so the blend mode is set along with the colour.
void setColor(SDL_Renderer* sdl, Color c) {
  const Rgba q = toRgba(c);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl, q.r, q.g, q.b, q.a);
}

SDL_Vertex vertex(float x, float y, SDL_Color color) { return {{x, y}, color, {0, 0}}; }

// With no index list, each run of three vertices is one triangle. The count must not exceed N.
template <std::size_t N>
void triangles(SDL_Renderer* sdl, const std::array<SDL_Vertex, N>& vertices, int count) {
  SDL_RenderGeometry(sdl, nullptr, vertices.data(), count, nullptr, 0);
}

// Passing i = kSegments gives the full turn, which closes the last segment.
float angle(int i) { return 2.0F * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments; }

}  // namespace

Rgba toRgba(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// An amount of 0.22 takes a channel of 0.5 to 0.61, and -0.3 takes it to 0.35. Alpha is kept.
Color shade(Color c, float amount) {
  const float target = amount >= 0 ? 1.0F : 0.0F;
  const float t = std::abs(amount);
  return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

Color grey(Color c) {
  const float y = 0.3F * c.r + 0.59F * c.g + 0.11F * c.b;
  const float g = 0.35F + 0.3F * y;  // flat and mid-toned, so greyed never reads as live
  return {g, g, g, c.a};
}

Viewport Viewport::fit(int outputWidth, int outputHeight) {
  Viewport v;
  const auto w = static_cast<float>(std::max(outputWidth, 1));
  const auto h = static_cast<float>(std::max(outputHeight, 1));
  v.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  v.originX = (w - kCanvasWidth * v.scale) / 2;
  v.originY = (h - kCanvasHeight * v.scale) / 2;
  return v;
}

// The origin stays put and the height changes with the scale, so the top of the new canvas still
// lands on originY. A 1920x1080 reference scales by 2/3. A size that is zero, negative or NaN
// leaves the view as it was.
Viewport Viewport::forReference(float width, float referenceHeight) const {
  if (!(width > 0) || !(referenceHeight > 0)) return *this;
  Viewport v = *this;
  v.scale = scale * std::min(kCanvasWidth / width, kCanvasHeight / referenceHeight);
  v.height = referenceHeight;
  return v;
}

SDL_Rect Viewport::pixels() const {
  return {static_cast<int>(std::lround(originX)), static_cast<int>(std::lround(originY)),
          static_cast<int>(std::lround(kCanvasWidth * scale)), static_cast<int>(std::lround(kCanvasHeight * scale))};
}

// The inverse of x() and y(). Nothing is clamped, so a point in the letterbox bars comes out below
// zero or past the canvas size.
void Viewport::toCanvas(float px, float py, float& cx, float& cy) const {
  cx = (px - originX) / scale;
  cy = height - (py - originY) / scale;
}

void fillRect(SDL_Renderer* sdl, const SDL_FRect& r, Color c) {
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  setColor(sdl, c);
  SDL_RenderFillRectF(sdl, &r);
}

// The side bars fit between the top and bottom ones, so a translucent colour is not blended twice
// at the corners. Capping the thickness at half the size stops opposite edges from overlapping: 8
// on a box 10 high becomes 5, and the sides vanish.
void outlineRect(SDL_Renderer* sdl, const SDL_FRect& r, Color c, float thickness) {
  const float t = std::min({thickness, r.w / 2, r.h / 2});
  fillRect(sdl, {r.x, r.y, r.w, t}, c);
  fillRect(sdl, {r.x, r.y + r.h - t, r.w, t}, c);
  fillRect(sdl, {r.x, r.y + t, t, r.h - 2 * t}, c);
  fillRect(sdl, {r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

// Writing the test as !(radius > 0) also turns away NaN.
void fillCircle(SDL_Renderer* sdl, float cx, float cy, float radius, Color c) {
  if (c.a <= 0 || !(radius > 0)) return;
  const SDL_Color colour = sdlColor(c);
  std::array<SDL_Vertex, 3 * kSegments> v{};
  for (int i = 0; i < kSegments; ++i) {
    const auto at = static_cast<std::size_t>(3 * i);
    v[at] = vertex(cx, cy, colour);
    v[at + 1] = vertex(cx + radius * std::cos(angle(i)), cy + radius * std::sin(angle(i)), colour);
    v[at + 2] = vertex(cx + radius * std::cos(angle(i + 1)), cy + radius * std::sin(angle(i + 1)), colour);
  }
  triangles(sdl, v, 3 * kSegments);
}

void ring(SDL_Renderer* sdl, float cx, float cy, float radius, float thickness, Color c) {
  if (c.a <= 0 || !(radius > 0)) return;
  // The radius is the outer edge and the thickness grows inward. At or beyond the radius, the hole
  // closes and a full disc is drawn.
  const float inner = std::max(radius - thickness, 0.0F);
  const SDL_Color colour = sdlColor(c);
  std::array<SDL_Vertex, 6 * kSegments> v{};
  for (int i = 0; i < kSegments; ++i) {
    const float c0 = std::cos(angle(i)), s0 = std::sin(angle(i));
    const float c1 = std::cos(angle(i + 1)), s1 = std::sin(angle(i + 1));
    const SDL_Vertex o0 = vertex(cx + radius * c0, cy + radius * s0, colour);
    const SDL_Vertex o1 = vertex(cx + radius * c1, cy + radius * s1, colour);
    const SDL_Vertex i0 = vertex(cx + inner * c0, cy + inner * s0, colour);
    const SDL_Vertex i1 = vertex(cx + inner * c1, cy + inner * s1, colour);
    const auto at = static_cast<std::size_t>(6 * i);
    v[at] = o0, v[at + 1] = o1, v[at + 2] = i0;
    v[at + 3] = i0, v[at + 4] = o1, v[at + 5] = i1;
  }
  triangles(sdl, v, 6 * kSegments);
}

void thickLine(SDL_Renderer* sdl, float x0, float y0, float x1, float y1, float thickness, Color c) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::hypot(dx, dy);
  if (c.a <= 0 || length <= 0) return;
  // Half the thickness along the line's normal: from (0,0) to (10,0) at thickness 4 the offset is
  // (0,2), so the band covers y from -2 to 2. The zero-length return above protects this division.
  const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
  const SDL_Color colour = sdlColor(c);
  const std::array<SDL_Vertex, 6> v{vertex(x0 + nx, y0 + ny, colour), vertex(x1 + nx, y1 + ny, colour),
                                    vertex(x0 - nx, y0 - ny, colour), vertex(x0 - nx, y0 - ny, colour),
                                    vertex(x1 + nx, y1 + ny, colour), vertex(x1 - nx, y1 - ny, colour)};
  triangles(sdl, v, 6);
}

ClipScope::ClipScope(SDL_Renderer* sdl, const SDL_FRect& area) : sdl_(sdl) {
  hadClip_ = SDL_RenderIsClipEnabled(sdl) == SDL_TRUE;
  SDL_RenderGetClipRect(sdl, &saved_);
  // Rounding outward keeps partly covered pixels: x 10.4 with width 5.2 becomes 10 to 16.
  const int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
  const int x1 = static_cast<int>(std::ceil(area.x + area.w)), y1 = static_cast<int>(std::ceil(area.y + area.h));
  SDL_Rect clip{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  SDL_Rect both{};
  if (hadClip_ && SDL_IntersectRect(&clip, &saved_, &both) == SDL_FALSE) both = {0, 0, 0, 0};
  // An empty clip rectangle would mean "no clipping" to SDL; a 0x0 one far off screen clips everything.
  const SDL_Rect& use = hadClip_ ? both : clip;
  const SDL_Rect nothing{-10, -10, 1, 1};
  SDL_RenderSetClipRect(sdl, use.w > 0 && use.h > 0 ? &use : &nothing);
}

// Scopes must end in reverse order of creation, as each restores what it found. A null rectangle
// switches clipping off again.
ClipScope::~ClipScope() { SDL_RenderSetClipRect(sdl_, hadClip_ ? &saved_ : nullptr); }

}  // namespace arena::window
