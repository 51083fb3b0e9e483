#pragma once
// The account panel: an edit form whose inputs are only checked for being
// empty. Nothing typed here is stored, and the password is never kept.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;
class InputField;
class PlayFabLogin;
class Text;

class UserController : public Component {
 public:
  static constexpr std::string_view kEmailMissing = "Email is obligatory";
  static constexpr std::string_view kPasswordMissing = "Password is obligatory";
  static constexpr std::string_view kUsernameMissing = "Username is obligatory";

  Ref<PlayFabLogin> PC;
  Ref<InputField> Email;
  Ref<InputField> Password;
  Ref<InputField> Username;
  Ref<GameObject> Edit;
  Ref<Text> EmailError;
  Ref<Text> UsernameError;
  Ref<Text> PasswordError;

  void OnClickEdit();
  void ChengeUsername(Ref<Text> username);
  void ChengePassword(Ref<Text> password);
  void ChengeEmail(Ref<Text> email);

 protected:
  void onStart() override;
};

}  // namespace arena
