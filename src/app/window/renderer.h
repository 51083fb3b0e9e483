#pragma once
// Draws what the game shows into an SDL renderer: the arena seen from above
// when an arena is running, then every UI canvas of the active scenes in
// draw order, scaled from the 1280x720 canvas to the output size. It only
// reads the scene; it never changes the game.

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace arena {
class Engine;
class GameObject;
}  // namespace arena

namespace arena::window {

// What the window knows about the pointer, for hover and pressed looks.
struct PointerState {
  float x = -1;  // canvas units, origin bottom left; negative: outside
  float y = -1;
  bool down = false;
};

class Renderer {
 public:
  // Loads the font from `fontPath`; throws std::runtime_error with a clear
  // message (naming the path and the package that provides it) when missing.
  Renderer(SDL_Renderer* sdl, const std::filesystem::path& fontPath);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void draw(Engine& engine, const PointerState& pointer);

  // Window pixels to canvas units and back, for the current output size.
  void toCanvas(int px, int py, float& cx, float& cy) const;

  // The default font: DejaVu Sans from fonts-dejavu-core.
  static std::filesystem::path defaultFontPath();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes the renderer's current picture to a PNG or BMP file (by extension).
bool saveScreenshot(SDL_Renderer* sdl, const std::filesystem::path& file);

}  // namespace arena::window
