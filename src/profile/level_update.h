#pragma once
// Shows the player's level by showing one child of a row of per-level
// children: child 0 is level 1. Children are only ever shown, never hidden.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class PlayFabLogin;

class LevelUpdate : public Component {
 public:
  bool NextLevel = false;  // show the next level's child instead

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void showLevelChild();
  Ref<PlayFabLogin> PC;
};

}  // namespace arena
