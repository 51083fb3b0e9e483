#include "scenes/lobby_first_show.h"

#include "platform/core/engine.h"

namespace arena::scenes {

// The copy is built standing nowhere and then joins the panel, which is
// active by now, so its components are created and activated in hierarchy
// order once it is whole, as they would be in a panel built with the scene.
void BuildOnFirstShow::onCreate() {
  if (content.build) engine().instantiate(content, &gameObject());
}

}  // namespace arena::scenes
