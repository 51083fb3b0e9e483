#pragma once
// The UI: every widget of a scene's active objects, parents before children
// and earlier siblings first, one draw function per widget kind.

#include <SDL.h>

#include "app/window/draw_primitives.h"
#include "app/window/draw_text.h"
#include "app/window/renderer.h"

namespace arena {
class Control;
class GameObject;
class Scene;
}  // namespace arena

namespace arena::window {

struct WidgetPass {
  SDL_Renderer* sdl;
  TextCache& text;
  Viewport view;
  PointerState pointer;
  const Control* hovered = nullptr;  // set per canvas tree while it is drawn
};

void drawScene(WidgetPass& pass, const Scene& scene);
// One object and the active part of its subtree.
void drawTree(WidgetPass& pass, const GameObject& object);

// The rectangle a widget is drawn in: its layout rectangle with its object's
// local scale applied, from the left edge (loading bars grow that way).
Rect drawnRect(const GameObject& object, Rect rect);

}  // namespace arena::window
