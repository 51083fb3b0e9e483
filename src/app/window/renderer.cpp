/*
 * Composes each frame back to front: black clear, backdrop, arena, kept-alive scene, active scene,
 * preview, then toasts. One viewport, fitted to the current output size, places them all. The
 * glyph cache and toast board live in Impl and carry over between frames, while a screenshot needs
 * only the SDL renderer.
 */
#include "app/window/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/window/draw_arena.h"
#include "app/window/draw_preview.h"
#include "app/window/draw_primitives.h"
#include "app/window/draw_text.h"
#include "app/window/draw_toasts.h"
#include "app/window/draw_widgets.h"
#include "app/window/png_writer.h"
#include "platform/core/engine.h"

namespace arena::window {
namespace {

constexpr Color kBackdrop{0.09F, 0.10F, 0.13F, 1};  // behind menus that leave parts of the canvas open

// Measured anew on each call, so a resize takes effect at the next frame or pointer conversion
// with no stored size to refresh.
Viewport currentView(SDL_Renderer* sdl) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl, &w, &h);
  return Viewport::fit(w, h);
}

}  // namespace

struct Renderer::Impl {
  Impl(SDL_Renderer* renderer, const std::filesystem::path& fontPath) : sdl(renderer), text(renderer, fontPath) {}
  // Borrowed: the destructor leaves it alone, so the caller must keep it alive while this object
  // draws.
  SDL_Renderer* sdl;
  TextCache text;
  ToastBoard toasts;
};

Renderer::Renderer(SDL_Renderer* sdl, const std::filesystem::path& fontPath)
    : impl_(std::make_unique<Impl>(sdl, fontPath)) {}

// Defined here, where Impl is complete, because unique_ptr cannot delete the type the header only
// declares.
Renderer::~Renderer() = default;

void Renderer::draw(Engine& engine, const PointerState& pointer) {
  SDL_Renderer* sdl = impl_->sdl;
  const Viewport view = currentView(sdl);
  // A clip rectangle left on the renderer would cut the backdrop fill below.
  SDL_RenderSetClipRect(sdl, nullptr);
  // Black bars round the canvas when the window's shape differs from 16:9.
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  const SDL_Rect px = view.pixels();
  fillRect(sdl, {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
                 static_cast<float>(px.h)}, kBackdrop);
  drawArena(sdl, view, engine);
  WidgetPass pass{sdl, impl_->text, view, pointer};
  drawScene(pass, engine.keptAlive());
  // There may be no active scene; the kept-alive one is drawn regardless, and beneath it.
  if (const Scene* active = engine.activeScene()) drawScene(pass, *active);
  drawPreview(sdl, impl_->text, view, engine);
  // Toasts count real time, so they also fade while the game is paused.
  impl_->toasts.update(engine, static_cast<double>(SDL_GetTicks64()) / 1000.0);
  impl_->toasts.draw(sdl, impl_->text, view);
}

void Renderer::toCanvas(int px, int py, float& cx, float& cy) const {
  currentView(impl_->sdl).toCanvas(static_cast<float>(px), static_cast<float>(py), cx, cy);
}

std::filesystem::path Renderer::defaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

bool saveScreenshot(SDL_Renderer* sdl, const std::filesystem::path& file) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // RGBA32 fixes the byte order as R, G, B, A on any machine, so alpha is at indices 3, 7, 11.
  // Rows are packed: a width of 1280 gives a pitch of 5120 bytes.
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) return false;
  // A screenshot is what the player saw: opaque, whatever the target's alpha holds.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".bmp") {
    // The surface borrows the pixels of rgba, which must outlive it; freeing the surface does not
    // free them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool saved = SDL_SaveBMP(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
  }
  // Every other extension, or none, ends up as PNG.
  return writePng(file, rgba, w, h);
}

}  // namespace arena::window
