#pragma once
// The daily game-centre button: shown once per day of the month until the
// player enters the channel's game centre, which is rewarded with a toast.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;

class VivoScript : public Component {
 public:
  static constexpr const char* kRewardToast = "恭喜获得奖励";

  Ref<GameObject> gamecenterLayer;
  Ref<GameObject> btn1;  // the daily button
  Ref<GameObject> btn2;

  void clickbtn();
  void open();

 protected:
  void onStart() override;

 private:
  // Runs when the channel reports a successful entry.
  void entered();
};

}  // namespace arena
