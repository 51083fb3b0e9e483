#pragma once
// Draws the game without a display: SDL's offscreen video driver gives a
// window with a real OpenGL ES 3 context (Mesa's software rasteriser), so
// the tests render the renderer's own frames and read their pixels.
//
//   GlScreen screen(1280, 720);
//   render::Renderer renderer;
//   renderer.drawFrame(engine, screen.width(), screen.height());
//   EXPECT_TRUE(near(screen.canvasPixel(100, 100), want));

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host/sdl/png_writer.h"
#include "app/host/sdl/window_app.h"
#include "app/render/renderer.h"
#include "platform/core/math.h"
#include "support/engine_fixture.h"

namespace arena::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// Mesa's driver, unloaded when SDL lets go of it, leaves behind allocations
// it still pointed to, which the sanitizer build's leak check then reports.
// Kept loaded to the end, it still points to them and nothing is reported.
inline void keepGlDriverLoaded() {
  // With them the libraries that keep thread-local state: unloaded, they leave
  // the leak check's thread scan a dangling record of it.
  for (const char* lib : {"libEGL.so.1", "libGLdispatch.so.0", "libglapi.so.0", "libEGL_mesa.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
}

class GlScreen {
 public:
  GlScreen(int width, int height) {
    keepGlDriverLoaded();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    resize(width, height);
  }
  ~GlScreen() {
    release();
    SDL_Quit();
  }
  GlScreen(const GlScreen&) = delete;
  GlScreen& operator=(const GlScreen&) = delete;

  // A new window and context; a renderer made on the old one must be remade.
  void resize(int width, int height) {
    release();
    window::requestGlesContext();
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) throw std::runtime_error(std::string("GL context: ") + SDL_GetError());
    width_ = width;
    height_ = height;
  }

  SDL_Window* window() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Reads the frame just drawn (call after drawing, before the next one).
  void grab() {
    if (!render::Renderer::readPixels(width_, height_, pixels_)) throw std::runtime_error("glReadPixels failed");
  }
  Rgb pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel off the screen");
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  render::Viewport view() const { return render::Viewport::fit(width_, height_); }
  // The pixel under a canvas point (canvas units, origin bottom left).
  Rgb canvasPixel(float cx, float cy) const {
    const render::Viewport v = view();
    return pixel(static_cast<int>(v.x(cx)), static_cast<int>(v.y(cy)));
  }
  bool save(const std::filesystem::path& file) const { return window::writePng(file, pixels_, width_, height_); }

 private:
  void release() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
  }
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

inline int channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255)); }

// Within `tolerance` per channel of the colour.
inline ::testing::AssertionResult near(Rgb got, Color want, int tolerance = 6) {
  const Rgb w{channel(want.r), channel(want.g), channel(want.b)};
  if (std::abs(got.r - w.r) > tolerance || std::abs(got.g - w.g) > tolerance || std::abs(got.b - w.b) > tolerance) {
    return ::testing::AssertionFailure() << "got rgb(" << got.r << "," << got.g << "," << got.b << ") want rgb(" << w.r
                                         << "," << w.g << "," << w.b << ")";
  }
  return ::testing::AssertionSuccess();
}

// Where screenshots go: ARENA_SCREENSHOT_DIR when set, else the tests' scratch folder.
inline std::filesystem::path screenshotPath(const std::string& name) {
  const char* dir = std::getenv("ARENA_SCREENSHOT_DIR");
  const char* tmp = std::getenv("ARENA_TEST_TMP");
  std::filesystem::path folder = dir != nullptr ? dir : (tmp != nullptr ? tmp : std::filesystem::temp_directory_path().string());
  std::filesystem::create_directories(folder);
  return folder / name;
}

// An engine, a 1280x720 offscreen GL screen and the renderer on it, with the
// desktop's font or another.
class RenderTest : public EngineTest {
 protected:
  explicit RenderTest(std::filesystem::path fontFile = render::Renderer::defaultFontPath())
      : screen(1280, 720), font(std::move(fontFile)), renderer(std::make_unique<render::Renderer>(font)) {}

  void draw(render::PointerState pointer = {}) {
    renderer->drawFrame(engine, screen.width(), screen.height(), {pointer, 0, {}});
    screen.grab();
  }

  GlScreen screen;
  std::filesystem::path font;
  std::unique_ptr<render::Renderer> renderer;
};

}  // namespace arena::testing
