#pragma once
// A notice that stays up for one play of its animator's clip: when the clip
// has run out it hides its object and, if given, shows the page it stood in
// for (a rifle's "equipped" card gives the entry back after its moment).

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;

class ShowForClip : public Component {
 public:
  Ref<GameObject> thenShow;  // optional

 protected:
  void onFrame() override;
};

}  // namespace arena
