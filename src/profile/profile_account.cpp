// The display name and login controls of the profile.

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "profile/keys.h"
#include "profile/play_fab_login.h"

namespace arena {

// Changes only the field; the store gets the name in OnclickLoginAndroid.
void PlayFabLogin::GetUsername(Ref<Text> UsernameIn) { username = UsernameIn->text(); }

void PlayFabLogin::OnclickLoginAndroid() {
  prefs::Store& store = engine().prefs();
  // An empty name is stored as "Player" while the field stays empty; the text then shows what the
  // store returns.
  store.setString(keys::kUsername, username.empty() ? std::string_view("Player") : std::string_view(username));
  UsuarioTexto->setText(store.getString(keys::kUsername));
}

void PlayFabLogin::CheckUncheck(Ref<Toggle> toggle) { AutomaticLogin = toggle->isOn(); }

}  // namespace arena
