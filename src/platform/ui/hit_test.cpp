/*
 * Walks the tree depth first, parents before children and siblings in order, overwriting the
 * result at each hit so that the last match wins.
 */
#include "platform/ui/hit_test.h"

#include "platform/core/game_object.h"
#include "platform/ui/control.h"

namespace arena {
namespace {

void visit(const GameObject& object, float x, float y, Control*& top) {
  // Returning here skips the whole subtree. A parent's rect does not: children outside it are
  // still tested.
  if (!object.activeInHierarchy()) return;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    auto* control = dynamic_cast<Control*>(&object.component(i));
    if (control != nullptr && control->enabled() && control->rect.contains(x, y)) top = control;
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) visit(object.child(i), x, y, top);
}

}  // namespace

Control* controlAt(const GameObject& root, float x, float y) {
  Control* top = nullptr;
  visit(root, x, y, top);
  return top;
}

}  // namespace arena
