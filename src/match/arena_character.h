#pragma once
// The game's character: the shooter layer's character with the fields the
// match needs and the death rule that turns kills into coins, experience,
// replacement bots and, for the player, the end of the match.

#include <string>

#include "platform/core/ref.h"
#include "platform/shooter/character.h"

namespace arena {

class RoomController;
class SpawnBots;

class ArenaCharacter : public Character {
 public:
  static constexpr std::string_view kPlayerName = "Player";

  Ref<SpawnBots> SpawnPoint;         // on a bot: the spawner that made it
  // The match it fights in: its spawner's, or looked up when the death rule
  // finds none playing.
  Ref<RoomController> RoomControler;
  bool AI_Inteligent = false;        // true on every bot

  // Removes a bot that died by any hand but the player's, 5 seconds later.
  Routine Destruir();

 protected:
  bool onDying(const std::string& attacker) override;

 private:
  // The kept match while its object plays on; else the scene's, by name.
  RoomController& match();
};

}  // namespace arena
