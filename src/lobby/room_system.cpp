#include "lobby/room_system.h"

#include <limits>

#include "lobby/lobby_loading.h"
#include "platform/channel/channel_bridge.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "profile/keys.h"
#include "profile/ownership.h"
#include "profile/play_fab_login.h"
#include "settings/nomoney_panel.h"

namespace arena {
namespace {

// balance - fee without wrapping: a negative fee credits, and not even the
// most negative one can carry the balance round to a negative number.
std::int32_t charged(std::int32_t balance, std::int32_t fee) {
  if (fee == std::numeric_limits<std::int32_t>::min()) {
    return saturatingAdd(saturatingAdd(balance, std::numeric_limits<std::int32_t>::max()), 1);
  }
  return saturatingAdd(balance, -fee);
}

}  // namespace

void RoomSystem::onEnable() { ChannelBridge::instance(engine()).requestInterstitial(kInterstitialDelay); }

void RoomSystem::onStart() { PC = PlayFabLogin::find(engine()); }

void RoomSystem::PlayRoom(std::int32_t roomId) { engine().prefs().setInt(keys::kRoom, roomId); }

void RoomSystem::ChoseCena(std::int32_t num) { Cena->targetScene = num; }

void RoomSystem::PayRoom(std::int32_t valor) {
  PlayFabLogin& profile = *PC;
  if (parseDecimal(profile.coinString) < valor) {
    Nomoney->setActive(true);
    Nomoney->requireComponent<NomoneyPanel>().Valor->setText(decimal(valor));
    return;
  }
  // The fee is charged from the stored balance; the profile mirrors it after.
  prefs::Store& store = engine().prefs();
  store.setInt(keys::kCoins, charged(store.getInt(keys::kCoins), valor));
  profile.coinString = decimal(store.getInt(keys::kCoins));
  if (profile.Loggedin && engine().device().networkReachable()) {
    profile.SaveAcess();
  } else {
    profile.SaveAcessNoNet();
  }
  LoadingScene->setActive(true);
}

}  // namespace arena
