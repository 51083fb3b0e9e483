#pragma once
// Runs one match: reads the room, activates its spawners, credits every kill
// to the profile, and at the player's death shows the results with an
// experience bar that counts up and pauses the game at each level-up.

#include <cstdint>
#include <vector>

#include "match/room_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/prefs/store.h"
#include "profile/keys.h"

namespace arena {

class Character;
class GameObject;
class PlayFabLogin;
class Slider;
class Text;

class RoomController : public Component {
 public:
  static constexpr std::string_view kObjectName = "RoomController";

  bool End = false;
  std::int32_t Golds = 0;
  std::int32_t Kills = 0;
  std::int32_t RoomMoney = 0;
  std::int32_t levelProgress = 0;
  std::int32_t Level = 0;
  std::int32_t XptoNext = 0;
  std::int32_t XPGain = 0;
  Ref<GameObject> DeadPanel;
  Ref<GameObject> LevelUpPanel;
  Ref<GameObject> NoCoin;
  Ref<Text> KillText;
  Ref<Text> CoinsText;
  Ref<Text> PlayAgainText;
  Ref<Slider> Barprogress;
  Ref<Slider> Barupto;
  std::int32_t XPRate = 0;
  Ref<PlayFabLogin> PC;
  Ref<Character> Player;
  std::vector<RoomList> RoomsList;

  // The active "RoomController" object's controller; missing is a scene-layout error.
  static RoomController& find(Engine& engine);

  void GiveCoinXP(std::int32_t exp, std::int32_t Coin);
  void EndGame();
  void RestartGame();
  void OnHome();
  void OnQuit();
  void Play();
  Routine TempoUpto();

  // The match start, once: its first run does it, or the first kill counted
  // before that run, so a kill never meets a level of 0 and no profile.
  void startMatch();

  // The record at the stored room index; an index outside the table plays room 0.
  const RoomList& chosenRoom();

 protected:
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  prefs::Store::Key coins_{keys::kCoins};  // written at every kill
};

}  // namespace arena
