#pragma once
// The lobby's room panel: the room controls store the chosen room, choose
// the scene the lobby's loading screen loads, and pay the room's entry fee.
// Every showing of the panel asks for an interstitial a moment later.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;
class LobbyLoading;
class PlayFabLogin;

class RoomSystem : public Component {
 public:
  static constexpr double kInterstitialDelay = 1.5;

  Ref<PlayFabLogin> PC;  // found at start
  Ref<GameObject> LoadingScene;
  Ref<GameObject> Nomoney;  // carries a NomoneyPanel
  Ref<LobbyLoading> Cena;

  void PlayRoom(std::int32_t roomId);
  void ChoseCena(std::int32_t num);
  // Charges the fee and shows the loading screen, or opens the
  // not-enough-coins panel with the fee in it.
  void PayRoom(std::int32_t valor);

 protected:
  void onEnable() override;
  void onStart() override;
};

}  // namespace arena
