#pragma once
// Draws the game without a display: SDL's dummy video driver and the
// software renderer into a plain surface, whose pixels the tests read.
//
//   SoftwareScreen screen(1280, 720);
//   Renderer renderer(screen.sdl(), Renderer::defaultFontPath());
//   renderer.draw(engine, {});
//   EXPECT_NEAR(screen.canvasPixel(100, 100).r, 200, 4);

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/window/draw_primitives.h"
#include "app/window/renderer.h"
#include "platform/core/math.h"
#include "support/engine_fixture.h"

namespace arena::testing {

class SoftwareScreen {
 public:
  SoftwareScreen(int width, int height) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    resize(width, height);
  }
  ~SoftwareScreen() {
    release();
    SDL_Quit();
  }
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;

  // A new surface and renderer; a Renderer made on the old one must be remade.
  void resize(int width, int height) {
    release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) throw std::runtime_error(std::string("surface: ") + SDL_GetError());
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (sdl_ == nullptr) throw std::runtime_error(std::string("renderer: ") + SDL_GetError());
  }

  SDL_Renderer* sdl() const { return sdl_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

  window::Rgba pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
      throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y) + " off the surface");
    }
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    window::Rgba out;
    SDL_GetRGBA(value, surface_->format, &out.r, &out.g, &out.b, &out.a);
    return out;
  }
  window::Viewport view() const { return window::Viewport::fit(surface_->w, surface_->h); }
  // The pixel under a canvas point (canvas units, origin bottom left).
  window::Rgba canvasPixel(float cx, float cy) const {
    const window::Viewport v = view();
    return pixel(static_cast<int>(v.x(cx)), static_cast<int>(v.y(cy)));
  }

 private:
  void release() {
    if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    sdl_ = nullptr;
    surface_ = nullptr;
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

// Within `tolerance` per channel of the colour (alpha ignored: the target is opaque).
inline ::testing::AssertionResult near(window::Rgba got, Color want, int tolerance = 6) {
  const window::Rgba w = window::toRgba(want);
  const auto off = [tolerance](std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}) > tolerance; };
  if (off(got.r, w.r) || off(got.g, w.g) || off(got.b, w.b)) {
    return ::testing::AssertionFailure() << "got rgb(" << int{got.r} << "," << int{got.g} << "," << int{got.b}
                                         << ") want rgb(" << int{w.r} << "," << int{w.g} << "," << int{w.b} << ")";
  }
  return ::testing::AssertionSuccess();
}

// Where screenshots go: ARENA_SCREENSHOT_DIR when set (docs/screenshots to
// refresh the committed ones), else the tests' scratch folder.
inline std::filesystem::path screenshotPath(const std::string& name) {
  const char* dir = std::getenv("ARENA_SCREENSHOT_DIR");
  const char* tmp = std::getenv("ARENA_TEST_TMP");
  std::filesystem::path folder = dir != nullptr ? dir : (tmp != nullptr ? tmp : std::filesystem::temp_directory_path().string());
  std::filesystem::create_directories(folder);
  return folder / name;
}

// An engine, a 1280x720 software screen and the renderer on it.
class WindowTest : public EngineTest {
 protected:
  WindowTest() : screen(1280, 720), renderer(std::make_unique<window::Renderer>(screen.sdl(), window::Renderer::defaultFontPath())) {}

  void draw(window::PointerState pointer = {}) { renderer->draw(engine, pointer); }
  void resize(int width, int height) {
    renderer.reset();
    screen.resize(width, height);
    renderer = std::make_unique<window::Renderer>(screen.sdl(), window::Renderer::defaultFontPath());
  }

  SoftwareScreen screen;
  std::unique_ptr<window::Renderer> renderer;
};

}  // namespace arena::testing
