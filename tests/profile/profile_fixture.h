#pragma once
// A first scene with the profile object and its "Username" text.

#include "platform/ui/text.h"
#include "profile/play_fab_login.h"
#include "support/engine_fixture.h"

namespace arena::testing {

class ProfileTest : public EngineTest {
 protected:
  // Builds the profile and its name text; the profile starts at the next frame.
  PlayFabLogin& makeProfile(bool withNameText = true) {
    if (withNameText) nameText = &add<Text>("Username");
    return add<PlayFabLogin>(std::string(PlayFabLogin::kObjectName));
  }
  // Builds the profile and runs its start-up.
  PlayFabLogin& startProfile() {
    PlayFabLogin& p = makeProfile();
    frames(1);
    return p;
  }

  Text* nameText = nullptr;
};

}  // namespace arena::testing
