#include "profile/level_update.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "profile/play_fab_login.h"

namespace arena {

void LevelUpdate::onStart() {
  PC = &PlayFabLogin::find(engine());
  showLevelChild();
}

void LevelUpdate::onFrame() {
  if (PC) showLevelChild();
}

void LevelUpdate::showLevelChild() {
  GameObject& row = gameObject();
  if (row.childCount() == 0) return;
  // Levels past the last badge keep showing the last one.
  const int last = static_cast<int>(row.childCount()) - 1;
  const int index = std::clamp(NextLevel ? PC->Level : PC->Level - 1, 0, last);
  row.child(index).setActive(true);
}

}  // namespace arena
