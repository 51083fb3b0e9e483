#pragma once
// The 3D renderer: draws one frame of the game into the current GL context
// (OpenGL ES 3.0 / WebGL 2). It only reads the scene; a host (the desktop
// window, the browser page) owns the context, the input and the loop.
//
//   render::Renderer renderer;                 // once the context is current
//   renderer.drawFrame(engine, widthPx, heightPx, {pointer, realSeconds});
//
// A frame: the arena in 3D through the scene's main camera when a match is
// on, else the menus' backdrop; then every UI canvas of the kept-alive and
// the active scene (the lobby's figure and the shops' items as 3D pictures
// in their frames); the fight's HUD; the channel's toasts; the host's overlay
// (touch controls).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "app/render/viewport.h"
#include "app/render/widgets.h"

namespace arena {
class Engine;
class InputField;
}

namespace arena::render {

// A round control the host draws over the fight (the touch stick and fire button).
struct OverlayCircle {
  float x, y, radius;  // canvas units, origin bottom left
  Color color;
  float ring = 0;      // 0: a disc; else a ring of this thickness
};

struct FrameInput {
  PointerState pointer;
  double realSeconds = 0;  // the host's clock: toasts last in real time
  std::span<const OverlayCircle> overlay;
  const InputField* typingInto = nullptr;  // the field that takes typed text: it alone shows a caret
};

struct FrameStats {
  int drawCalls = 0;
  std::size_t instances = 0;
  // The frame's time on the calling thread: all of it, and the part inside
  // the GL draw calls (a software driver shades vertices there; a GPU does
  // that itself). The rest is the renderer's own walk of the scene.
  double frameSeconds = 0;
  double glSeconds = 0;
  int edgeMarkers = 0;  // enemies out of view shown at the screen's edge
};

class Renderer {
 public:
  // Needs a current GL context; throws std::runtime_error when the font or a shader fails.
  explicit Renderer(const std::filesystem::path& font = defaultFontPath());
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void drawFrame(Engine& engine, int widthPx, int heightPx, const FrameInput& input = {});
  const FrameStats& stats() const { return stats_; }

  // Where the canvas sits in a window of this size (for the host's pointer).
  static Viewport viewport(int widthPx, int heightPx) { return Viewport::fit(widthPx, heightPx); }
  // The frame just drawn, top row first, opaque RGBA.
  static bool readPixels(int widthPx, int heightPx, std::vector<std::uint8_t>& rgba);
  static std::filesystem::path defaultFontPath();

  // The font, for tests that check what it rasterised.
  Font& font();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

}  // namespace arena::render
