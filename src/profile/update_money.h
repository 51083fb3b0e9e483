#pragma once
// Menu displays of the profile: the coin balance (read from the store every
// frame, so every change shows at the next frame), the display name (read
// once) and the level badge.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class Text;

class UpdateMoney : public Component {
 public:
  Ref<Text> MoneyText;     // optional
  Ref<Text> UsernameText;  // optional

 protected:
  void onStart() override;
  void onFrame() override;
};

}  // namespace arena
