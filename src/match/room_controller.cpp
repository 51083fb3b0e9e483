#include "match/room_controller.h"

#include <string>
#include <utility>

#include "match/number_format.h"
#include "platform/core/engine.h"
#include "platform/shooter/character.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "profile/keys.h"
#include "profile/play_fab_login.h"

namespace arena {

namespace {

[[noreturn, gnu::cold]] void missingController() {
  throw SceneLayoutError("no active \"" + std::string(RoomController::kObjectName) + "\" object");
}

}  // namespace

RoomController& RoomController::find(Engine& engine) {
  // Looked up at every kill: the object and its controller are remembered,
  // and the find by name checks that the object is still the one it names.
  struct Last {
    Ref<GameObject> object;
    Ref<RoomController> controller;
  };
  static thread_local Last last;
  GameObject* object = engine.find(kObjectName, last.object);
  if (object == nullptr) missingController();
  RoomController* known = last.controller.get();
  if (known != nullptr && &known->gameObject() == object) return *known;
  RoomController& found = object->requireComponent<RoomController>();
  last.controller = found;
  return found;
}

const RoomList& RoomController::chosenRoom() {
  if (RoomsList.empty()) throw SceneLayoutError("the room table of \"" + gameObject().path() + "\" is empty");
  const std::int32_t index = engine().prefs().getInt(keys::kRoom);
  if (index < 0 || static_cast<std::size_t>(index) >= RoomsList.size()) {
    engine().log().write("room " + decimal(index) + " is not in the room table; playing room 0");
    return RoomsList.front();
  }
  return RoomsList[static_cast<std::size_t>(index)];
}

void RoomController::onStart() { startMatch(); }

void RoomController::startMatch() {
  if (PC) return;  // started already: by its first run, or by an early kill
  PC = &PlayFabLogin::find(engine());
  levelProgress = PC->XP;
  XPGain = PC->XP;
  Level = PC->Level;
  XptoNext = xpToLeave(Level);
  Barprogress->setValue(static_cast<float>(PC->XP) / static_cast<float>(xpToLeave(PC->Level)));
  Barupto->setValue(Barprogress->value());
  // A first match ever has no stored room: the first room applies.
  const RoomList& room = engine().prefs().hasKey(keys::kRoom) ? chosenRoom() : RoomsList.at(0);
  RoomMoney = room.GoldGain;
  XPRate = room.XPRate;
  room.BotSpawn->setActive(true);
}

void RoomController::GiveCoinXP(std::int32_t exp, std::int32_t Coin) {
  // Checked once: nothing below can destroy the profile.
  PlayFabLogin& pc = *PC;
  Log& log = engine().log();
  log.write("Coin", Coin);
  log.write("String", pc.coinString);
  // Credits stop at the largest balance instead of wrapping negative.
  const std::int32_t n = saturatingAdd(parseDecimal(pc.coinString), Coin);
  assignDecimal(pc.coinString, n);
  pc.XP = saturatingAdd(pc.XP, exp);
  log.write("Coin", Coin);
  log.write("String", pc.coinString);
  log.write("XP", pc.XP);
  log.write("Level", pc.XPNextLevel);
  // At most one level per kill; a surplus waits for the next kill.
  if (pc.XP >= pc.XPNextLevel) {
    pc.Level = nextLevel(pc.Level);
    pc.XP -= pc.XPNextLevel;
    pc.XPNextLevel = xpToLeave(pc.Level);
  }
  engine().prefs().setInt(coins_, n);
  pc.SaveHairNoNet();
}

void RoomController::EndGame() {
  DeadPanel->setActive(true);
  std::string fee = "-";  // appended: GCC 12 at -O3 warns falsely on "-" + a temporary
  fee += decimal(chosenRoom().GoldWaste);
  PlayAgainText->setText(std::move(fee));
  Barprogress->setValue(static_cast<float>(levelProgress) / static_cast<float>(XptoNext));
  Barupto->setValue(Barprogress->value());
  End = true;
  KillText->setText(decimal(Kills));
  CoinsText->setText(decimal(Golds));
  PC->SaveHairNoNet();
}

void RoomController::onFrame() {
  if (!End) return;
  const float target = static_cast<float>(XPGain) / static_cast<float>(XptoNext);
  engine().log().write(formatGeneral(target));
  engine().log().write(formatGeneral(Barupto->value()));
  if (Barupto->value() != 1.0F && Barupto->value() < target) {
    startRoutine(TempoUpto());
    return;
  }
  End = false;
  if (XPGain < XptoNext) return;
  XPGain -= XptoNext;
  if (XPGain > 0) {
    // Count the rest after the pause, from an empty bar.
    Barupto->setValue(0);
    Barprogress->setValue(0);
    startRoutine(TempoUpto());
  }
  Level = nextLevel(Level);
  engine().log().write("UPOU");
  XptoNext = xpToLeave(Level);
  LevelUpPanel->setActive(true);
  engine().time().setTimeScale(0);
}

Routine RoomController::TempoUpto() {
  End = false;
  co_await waitSeconds(0.009);
  End = true;
  Barupto->setValue(Barupto->value() + 0.1F);
}

void RoomController::RestartGame() {
  const std::int32_t c = parseDecimal(PC->coinString);
  const std::int32_t fee = chosenRoom().GoldWaste;
  if (c < fee) {
    NoCoin->setActive(true);
    return;
  }
  PC->coinString = decimal(saturatingAdd(c, -fee));
  prefs::Store& store = engine().prefs();
  store.setInt(keys::kCoins, saturatingAdd(store.getInt(keys::kCoins), -fee));
  engine().loadScene(engine().activeSceneIndex());
}

void RoomController::OnHome() { engine().loadScene(1); }

void RoomController::Play() { engine().time().setTimeScale(1); }

void RoomController::OnQuit() {
  Player->die("");
  EndGame();
}

void RoomController::onDestroy() {
  // Leaving during a level-up pause must not carry stopped time into the
  // next scene, where nothing would set it going again.
  engine().time().setTimeScale(1);
}

}  // namespace arena
