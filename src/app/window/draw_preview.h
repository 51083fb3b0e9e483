#pragma once
// The lobby's character preview: the model the appliers and the weapons
// controller dress, drawn large in the preview frame with the equipped
// cosmetics' colours and the names of the holstered weapons.

struct SDL_Renderer;

namespace arena {
class Engine;
}

namespace arena::window {

class TextCache;
struct Viewport;

void drawPreview(SDL_Renderer* sdl, TextCache& text, const Viewport& view, Engine& engine);

}  // namespace arena::window
