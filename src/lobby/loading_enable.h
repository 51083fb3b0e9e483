#pragma once
// An overlay that hides itself two seconds after it first runs. Showing it
// again later does not hide it again: the start runs once.

#include "platform/core/component.h"

namespace arena {

class loadingEnable : public Component {
 public:
  static constexpr double kShownSeconds = 2.0;

  void dispear();

 protected:
  void onStart() override;
};

}  // namespace arena
