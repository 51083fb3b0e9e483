#pragma once
// The lobby's way to the profile's name and login operations. The profile
// lives in the first scene's kept-alive object, which a lobby control cannot
// be bound to when the lobby is built, so the controls are bound here and
// each call finds the profile when it is made.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class Text;
class Toggle;

class ProfileLink : public Component {
 public:
  Ref<Text> nameValue;    // mirrors the name input's text
  Ref<Text> nameDisplay;  // the header's name, which the login writes
  Ref<Toggle> autoLogin;

  void GetUsername();
  void OnclickLoginAndroid();
  void CheckUncheck();

 protected:
  // The toggle starts out showing the profile's own choice.
  void onStart() override;
};

}  // namespace arena
