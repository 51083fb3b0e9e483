#pragma once
// For controls that only make sense with advertising: shortly after each
// showing, the object hides itself when the channel has advertising off.

#include "platform/core/component.h"

namespace arena {

class ADGGType : public Component {
 public:
  static constexpr double kCheckDelay = 0.01;

  // The advertising check: hides this object when the type is 0.
  void iv();

 protected:
  void onEnable() override;
};

}  // namespace arena
