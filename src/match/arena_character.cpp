#include "match/arena_character.h"

#include "match/room_controller.h"
#include "match/spawn_bots.h"
#include "platform/core/engine.h"
#include "profile/ownership.h"

namespace arena {

bool ArenaCharacter::onDying(const std::string& attacker) {
  if (!alive) return false;  // a second report of the same death changes nothing
  alive = false;
  if (AI_Inteligent && attacker == kPlayerName) {
    RoomController& rc = match();
    rc.startMatch();
    rc.Golds = saturatingAdd(rc.Golds, rc.RoomMoney);
    rc.Kills = saturatingAdd(rc.Kills, 1);
    const std::int32_t q = rc.XPRate * 50 / rc.Level;
    if (q > 0) {
      rc.XPGain = saturatingAdd(rc.XPGain, q);
      rc.GiveCoinXP(q, rc.RoomMoney);
    } else {
      rc.XPGain = saturatingAdd(rc.XPGain, 1);
      rc.GiveCoinXP(1, rc.RoomMoney);
    }
    // A bot that no spawner made is credited but not replaced.
    if (SpawnBots* spawner = SpawnPoint.get()) spawner->Spawn();
  } else if (AI_Inteligent) {
    startRoutine(Destruir());
  } else {
    match().EndGame();
  }
  return true;
}

RoomController& ArenaCharacter::match() {
  // A bot's spawner hands it the match when it is made, so a kill needs no
  // search by name: the scene has one such object, and only a match that
  // has gone, or stopped, is looked up again.
  RoomController* kept = RoomControler.get();
  if (kept != nullptr && kept->gameObject().activeInHierarchy() && !kept->gameObject().markedForDestruction()) {
    return *kept;
  }
  RoomController& found = RoomController::find(engine());
  RoomControler = &found;
  return found;
}

Routine ArenaCharacter::Destruir() {
  co_await waitSeconds(5);
  engine().destroy(gameObject());
}

}  // namespace arena
