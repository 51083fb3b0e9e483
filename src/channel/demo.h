#pragma once
// The channel's advert test menu: each button makes one channel request.
// A watched rewarded video raises the reward counter "gooditme".

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;
class Text;

class Demo : public Component {
 public:
  static constexpr std::int32_t kRewardNumber = 2;

  Ref<Text> goodnum;
  Ref<GameObject> menu;

  void hide();
  void show();
  void showInsert();
  void showVideo();
  void showBanner();
  void hidNative();
  void showNative();
  void more();
  void yszc();
  void exitgame();
  void enterGameCenter();
  // Grants the menu's reward for reward number 2; any other number is ignored.
  void orderSuccess(std::int32_t id);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void showCount();
};

}  // namespace arena
