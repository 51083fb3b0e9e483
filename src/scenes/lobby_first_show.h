#pragma once
// A panel whose contents are built the first time it shows rather than with
// its scene. The shops hold most of the lobby's objects, and most
// visits to the lobby never open them; a shop that is opened gets the same
// tree, and its components the same first activation, as if it had been
// built with the lobby, since nothing in a hidden panel has started yet.

#include "platform/core/component.h"
#include "platform/scene/template.h"

namespace arena::scenes {

class BuildOnFirstShow : public Component {
 public:
  // Made under the panel as its last child when the panel first shows.
  Template content;

 protected:
  void onCreate() override;
};

}  // namespace arena::scenes
