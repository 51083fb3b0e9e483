#pragma once
// The few shapes the window draws everything with, and the mapping from the
// 1280x720 canvas (origin bottom left) to the output pixels (origin top left),
// letterboxed so the picture keeps its aspect ratio in any window.

#include <SDL.h>

#include <cstdint>

#include "platform/core/math.h"

namespace arena::window {

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};
Rgba toRgba(Color c);
// Lighter (amount > 0) or darker (amount < 0) by a share of the way to white or black.
Color shade(Color c, float amount);
Color grey(Color c);

// Canvas units to output pixels for one output size.
struct Viewport {
  float originX = 0;  // output pixels of the canvas's top-left corner
  float originY = 0;
  float scale = 1;    // output pixels per canvas unit
  float height = kCanvasHeight;  // canvas units from bottom to top

  static Viewport fit(int outputWidth, int outputHeight);
  // The same picture for a canvas laid out against another reference size.
  Viewport forReference(float width, float referenceHeight) const;
  float x(float canvasX) const { return originX + canvasX * scale; }
  float y(float canvasY) const { return originY + (height - canvasY) * scale; }
  // A canvas rectangle (bottom-left origin) as an output rectangle.
  SDL_FRect rect(Rect r) const { return {x(r.x), y(r.y + r.height), r.width * scale, r.height * scale}; }
  SDL_Rect pixels() const;  // the whole canvas, in output pixels
  void toCanvas(float px, float py, float& cx, float& cy) const;
};

// Every shape blends with the colour's alpha.
void fillRect(SDL_Renderer* sdl, const SDL_FRect& r, Color c);
void outlineRect(SDL_Renderer* sdl, const SDL_FRect& r, Color c, float thickness);
void fillCircle(SDL_Renderer* sdl, float cx, float cy, float radius, Color c);
void ring(SDL_Renderer* sdl, float cx, float cy, float radius, float thickness, Color c);
void thickLine(SDL_Renderer* sdl, float x0, float y0, float x1, float y1, float thickness, Color c);

// Clip rectangles nest: the inner one never reaches outside the outer one.
class ClipScope {
 public:
  ClipScope(SDL_Renderer* sdl, const SDL_FRect& area);
  ~ClipScope();
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  SDL_Renderer* sdl_;
  SDL_Rect saved_{};
  bool hadClip_ = false;
};

}  // namespace arena::window
