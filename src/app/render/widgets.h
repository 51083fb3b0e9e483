#pragma once
// The UI: every widget of a scene's active objects, parents before children
// and earlier siblings first, one draw function per widget kind.

#include "app/render/font.h"
#include "app/render/ui_batch.h"
#include "app/render/viewport.h"

namespace arena {
class Control;
class InputField;
class GameObject;
class Image;
class Scene;
}  // namespace arena

namespace arena::render {

// What the host knows about the pointer, for hover and pressed looks.
struct PointerState {
  float x = -1;  // canvas units, origin bottom left; negative: outside
  float y = -1;
  bool down = false;
};

// Draws a 3D picture into a widget's rectangle (the lobby's preview, a shop
// card's item) when the walk reaches it, so what is drawn later covers it.
class PictureSlots {
 public:
  virtual ~PictureSlots() = default;
  // True when the image is a picture slot and was drawn as one.
  virtual bool picture(const Image& image, const PixelRect& where) = 0;
};

struct WidgetPass {
  UiBatch& ui;
  Font& font;
  Viewport view;
  PointerState pointer;
  PictureSlots* pictures = nullptr;
  const Control* hovered = nullptr;  // set per canvas tree while it is drawn
  const InputField* typingInto = nullptr;
  double realSeconds = 0;            // the caret blinks in real time
};

void drawScene(WidgetPass& pass, const Scene& scene);
// One object and the active part of its subtree.
void drawTree(WidgetPass& pass, const GameObject& object);

// The rectangle a widget is drawn in: its layout rectangle with its object's
// local scale applied, from the left edge (loading bars grow that way).
Rect drawnRect(const GameObject& object, Rect rect);

}  // namespace arena::render
