#include "profile/user_controller.h"

#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "profile/keys.h"
#include "profile/play_fab_login.h"

namespace arena {

void UserController::onStart() {
  PC = &PlayFabLogin::find(engine());
  // With a network the stored choice decides; offline the scene's own
  // visibility stays. Nothing writes "AUTAND", so online hides the panel.
  if (engine().device().networkReachable()) Edit->setActive(engine().prefs().getInt(keys::kAutand) == 1);
}

void UserController::OnClickEdit() {
  const bool emailEmpty = Email->text().empty();
  const bool passwordEmpty = Password->text().empty();
  const bool usernameEmpty = Username->text().empty();
  if (!emailEmpty && !passwordEmpty && !usernameEmpty) return;
  // Messages are only ever written: one stays after its input is filled in.
  if (emailEmpty) EmailError->setText(std::string(kEmailMissing));
  if (passwordEmpty) PasswordError->setText(std::string(kPasswordMissing));
  if (usernameEmpty) UsernameError->setText(std::string(kUsernameMissing));
}

void UserController::ChengeUsername(Ref<Text> username) { PC->username = username->text(); }

void UserController::ChengePassword(Ref<Text> /*password*/) {}

void UserController::ChengeEmail(Ref<Text> /*email*/) {}

}  // namespace arena
