#pragma once
// Which control a pointer is over, the same answer for every front end.

namespace arena {

class Control;
class GameObject;

// The control drawn last (so on top) among those under the point, in the
// active part of the tree from `root`. Disabled components and inactive
// objects are skipped; a control that is not interactable still counts, so
// a greyed-out button on top swallows the press instead of passing it on.
Control* controlAt(const GameObject& root, float x, float y);

}  // namespace arena
