#include "scenes/lobby_profile_link.h"

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "profile/play_fab_login.h"

namespace arena {

void ProfileLink::onStart() { autoLogin->setIsOn(PlayFabLogin::find(engine()).AutomaticLogin); }

void ProfileLink::GetUsername() { PlayFabLogin::find(engine()).GetUsername(nameValue); }

void ProfileLink::OnclickLoginAndroid() {
  PlayFabLogin& profile = PlayFabLogin::find(engine());
  // The first scene's name text is gone by now; the lobby's header takes its place.
  profile.UsuarioTexto = nameDisplay;
  profile.OnclickLoginAndroid();
}

void ProfileLink::CheckUncheck() { PlayFabLogin::find(engine()).CheckUncheck(autoLogin); }

}  // namespace arena
