#include "app/autopilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

#include "match/arena_character.h"
#include "match/room_controller.h"
#include "platform/core/deterministic_math.h"
#include "platform/core/engine.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/third_person_input.h"
#include "platform/shooter/weapon.h"
#include "platform/ui/button.h"
#include "platform/ui/carousel.h"
#include "profile/keys.h"
#include "profile/play_fab_login.h"
#include "scenes/catalogue.h"
#include "scenes/scene_names.h"

namespace arena {
namespace {

namespace names = scene_names;

constexpr float kRadToDeg = 180.0F / std::numbers::pi_v<float>;
// Where the autopilot puts the crosshair on a bot: its chest, over the torso's middle.
constexpr float kChestHeight = 1.25F;
constexpr double kThinkPause = 0.4;  // game seconds between a person's clicks

GameObject* findDeep(GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    if (GameObject* found = findDeep(root.child(i), name)) return found;
  }
  return nullptr;
}

// Each shop list: its tab button, its carousel and what it sells.
struct WeaponList {
  std::string_view tab;
  std::string_view carousel;
  std::span<const catalogue::WeaponItem> items;
  Category category;
};

const WeaponList kWeaponLists[] = {
    {names::kPistolTab, names::kPistolCarousel, catalogue::pistols(), Category::Pistol},
    {names::kRifleTab, names::kRifleCarousel, catalogue::rifles(), Category::Rifle},
    {names::kKnifeTab, names::kKnifeCarousel, catalogue::knives(), Category::Knife},
};

struct CosmeticList {
  std::string_view tab;
  std::string_view carousel;
  std::span<const catalogue::CosmeticItem> items;
};

const CosmeticList kCosmeticLists[] = {
    {names::kSkinTab, names::kSkinCarousel, catalogue::skins()},
    {names::kHairTab, names::kHairCarousel, catalogue::hairs()},
    {names::kBeardTab, names::kBeardCarousel, catalogue::beards()},
    {names::kHelmetTab, names::kHelmetCarousel, catalogue::helmets()},
    {names::kAccessoryTab, names::kAccessoryCarousel, catalogue::accessories()},
};

}  // namespace

std::string MatchSummary::line() const {
  return "match=" + std::to_string(match) + " room=" + std::to_string(room) + " fee=" + std::to_string(fee) +
         " kills=" + std::to_string(kills) + " coins=" + std::to_string(coins) + " xp=" + std::to_string(xp) +
         " level=" + std::to_string(level) + (finished ? "" : " unfinished");
}

PlayFabLogin& Autopilot::profile() const { return PlayFabLogin::find(engine()); }

int Autopilot::coins() const { return engine().prefs().getInt(keys::kCoins); }

void Autopilot::sayKill(int kills, int coins, int xp) {
  // "  kill 3: +4 coins, +50 xp", put together in kept storage: a kill's frame allocates nothing.
  killLine_.clear();
  const auto number = [this](int v) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    killLine_.append(digits, static_cast<std::size_t>(end - digits));
  };
  killLine_ += "  kill ";
  number(kills);
  killLine_ += ": +";
  number(coins);
  killLine_ += " coins, +";
  number(xp);
  killLine_ += " xp";
  say(killLine_);
}

void Autopilot::fail(const std::string& why) {
  say("autopilot stopped: " + why);
  outcome_ = Outcome::Stuck;
}

bool Autopilot::press(GameObject* root, std::string_view name) {
  if (root == nullptr) return false;
  GameObject* object = findDeep(*root, name);
  Button* button = object != nullptr ? object->getComponent<Button>() : nullptr;
  if (button == nullptr || !button->acceptsInput()) return false;
  button->press();
  return true;
}

bool Autopilot::openPanel(std::string_view button) {
  GameObject* object = engine().find(button);
  return object != nullptr && press(object, button);
}

Routine Autopilot::run() {
  random_.reseed(plan.seed ^ 0x5EEDULL);
  killLine_.reserve(64);  // the longest kill line, so that it never grows in a fight
  // Boot: the loading screen takes us to the lobby.
  for (int f = 0; engine().activeSceneIndex() != names::kLobby; ++f) {
    if (f > 60 * 60) {
      fail("the lobby never loaded");
      co_return;
    }
    co_await nextFrame();
  }
  // Said in the lobby's first frame: this line is how a watcher knows start-up is over.
  say("lobby: " + std::to_string(coins()) + " coins, level " + std::to_string(profile().Level));
  if (plan.matches == 0) {
    outcome_ = Outcome::Done;
    co_return;
  }
  co_await waitSeconds(kThinkPause);

  while (matchesPlayed_ < plan.matches) {
    // The first match is played with what a new player has; after the last
    // match nothing is bought.
    if (matchesPlayed_ > 0) {
      if (const auto weapon = pickWeapon(); weapon && openPanel(names::kOpenWeaponShop)) {
        co_await waitSeconds(kThinkPause);
        openPanel(kWeaponLists[weapon->list].tab);
        co_await waitSeconds(kThinkPause);  // the list's entries settle their markers
        if (buyWeapon(*weapon)) {
          bought_ += (bought_.empty() ? "" : "+") + std::string(kWeaponLists[weapon->list].items[weapon->index].name);
        }
        co_await waitSeconds(kThinkPause);
      }
      if (matchesPlayed_ % 2 == 1 && openPanel(names::kOpenCosmeticShop)) {
        const std::size_t list = static_cast<std::size_t>(random_.range(0, 5));
        const int item = random_.range(0, static_cast<std::int32_t>(kCosmeticLists[list].items.size()));
        co_await waitSeconds(kThinkPause);
        openPanel(kCosmeticLists[list].tab);
        co_await waitSeconds(kThinkPause);
        equipCosmetic(list, item);
        co_await waitSeconds(kThinkPause);
      }
    }

    const int room = chooseRoom();
    const catalogue::Room& info = catalogue::rooms()[static_cast<std::size_t>(room)];
    const auto refuse = [&](int coins) {
      say("not enough coins for room " + std::to_string(room) + " (fee " + std::to_string(info.entryFee) +
          ", you have " + std::to_string(coins) + ")");
      outcome_ = Outcome::NoCoins;
    };
    // The room asked for on the command line is refused before its button is
    // pressed, by the lobby's own test: the button stores "ROOM" before it
    // charges, and a refused command leaves the profile as it was.
    if (plan.room && parseDecimal(profile().coinString) < info.entryFee) {
      refuse(coins());
      co_return;
    }
    if (!openPanel(names::kOpenRooms)) {
      fail("no room panel to open");
      co_return;
    }
    co_await waitSeconds(kThinkPause);
    if (auto* carousel = engine().find(names::kRoomPanel) != nullptr
                             ? findDeep(*engine().find(names::kRoomPanel), "Rooms")
                             : nullptr) {
      if (auto* row = carousel->getComponentInChildren<Carousel>()) row->select(room);
    }
    const int before = coins();
    if (!press(engine().find(names::kRoomPanel), names::playRoom(room))) {
      fail("no play button for room " + std::to_string(room));
      co_return;
    }
    co_await nextFrame();
    if (engine().find(names::kNoMoneyPanel) != nullptr) {
      refuse(before);
      co_return;
    }
    const int summaryIndex = static_cast<int>(summaries_.size());
    MatchSummary started;
    started.match = matchesPlayed_ + 1;
    started.room = room;
    started.fee = info.entryFee;
    started.bought = std::exchange(bought_, {});
    started.level = profile().Level;
    summaries_.push_back(std::move(started));
    say("match " + std::to_string(matchesPlayed_ + 1) + ": room " + std::to_string(room) + " \"" +
        std::string(info.RoomName) + "\", fee " + std::to_string(info.entryFee) + ", " + std::to_string(coins()) +
        " coins left");

    // Loading into the arena.
    for (int f = 0; engine().find(RoomController::kObjectName) == nullptr; ++f) {
      if (f > 60 * 60) {
        fail("the arena never loaded");
        co_return;
      }
      co_await nextFrame();
    }
    co_await nextFrame();  // the match starts in its first frame
    // A reference, not a pointer: should the arena go early, using it fails loudly.
    Ref<RoomController> rc = &RoomController::find(engine());
    const double startedAt = engine().time().time();
    int kills = 0;
    int lastXpGain = rc->XPGain;
    bool quit = false;
    const int handKey = '1' + plan.handSlot;
    engine().input().setKey(handKey, true);  // the rifle, unless the plan says otherwise
    co_await nextFrame();
    engine().input().setKey(handKey, false);

    // Fight until the player falls, or quit at the time limit.
    while (!rc->DeadPanel->activeSelf()) {
      if (!quit && engine().time().time() - startedAt > plan.matchSeconds) {
        quit = true;
        releaseControls();
        say("  time is up after " + std::to_string(static_cast<int>(plan.matchSeconds)) + " s: quitting the match");
        if (!openPanel(names::kPauseButton) || !press(engine().find(names::kPausePanel), names::kQuitButton)) {
          rc->OnQuit();  // no pause panel in this arena: quit as its button would
        }
      } else if (!quit) {
        fight();
      }
      co_await nextFrame();
      if (rc->Kills > kills) {
        // Each kill adds its experience to the bar's total before the bar moves.
        const int gained = rc->XPGain - lastXpGain;
        lastXpGain = rc->XPGain;
        MatchSummary& sofar = summaries_[static_cast<std::size_t>(summaryIndex)];
        sofar.xp += gained;
        sofar.kills = kills = rc->Kills;
        sofar.coins = rc->Golds;
        sayKill(kills, rc->RoomMoney, gained);
      }
    }
    releaseControls();
    summaries_[static_cast<std::size_t>(summaryIndex)].seconds = engine().time().time() - startedAt;
    if (!quit) {
      say("  killed after " + std::to_string(static_cast<int>(engine().time().time() - startedAt)) + " s");
    }
    say("  results: " + std::to_string(rc->Kills) + " kills, " + std::to_string(rc->Golds) + " coins");

    // The bar counts up; continue at every level-up.
    int still = 0;
    for (int f = 0; still < 30; ++f) {
      if (f > 60 * 120) {
        fail("the results never settled");
        co_return;
      }
      co_await nextFrame();
      if (rc->LevelUpPanel->activeSelf() && engine().time().timeScale() == 0) {
        say("  level up: level " + std::to_string(rc->Level));
        co_await nextFrame();
        if (!press(engine().find(names::kLevelUpPanel), names::kContinueButton)) rc->Play();
        rc->LevelUpPanel->setActive(false);
        still = 0;
        continue;
      }
      still = rc->End ? 0 : still + 1;
    }
    MatchSummary& summary = summaries_[static_cast<std::size_t>(summaryIndex)];
    summary.kills = rc->Kills;
    summary.coins = rc->Golds;
    summary.level = profile().Level;
    summary.coinsAfter = coins();
    summary.ownedWeapons = ownedWeapons();
    summary.finished = true;
    ++matchesPlayed_;
    if (plan.untilEveryWeapon && summary.ownedWeapons == weaponCount()) break;
    if (!plan.homeAfterLast && matchesPlayed_ == plan.matches) break;

    if (!press(engine().find(names::kResultsPanel), names::kHomeButton)) rc->OnHome();
    for (int f = 0; engine().activeSceneIndex() != names::kLobby; ++f) {
      if (f > 60 * 60) {
        fail("the lobby never came back");
        co_return;
      }
      co_await nextFrame();
    }
    co_await waitSeconds(kThinkPause);
  }
  outcome_ = Outcome::Done;
}

int Autopilot::chooseRoom() const {
  if (plan.room) return *plan.room;
  // The most rewarding room it can pay for, keeping some coins for weapons.
  int best = 0;
  const auto rooms = catalogue::rooms();
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    if (rooms[i].entryFee <= coins() / 2) best = static_cast<int>(i);
  }
  return best;
}

std::optional<Autopilot::WeaponChoice> Autopilot::pickWeapon() const {
  // The cheapest weapon not owned yet that the coins cover.
  PlayFabLogin& p = profile();
  std::optional<WeaponChoice> best;
  for (std::size_t list = 0; list < std::size(kWeaponLists); ++list) {
    const WeaponList& l = kWeaponLists[list];
    for (std::size_t i = 0; i < l.items.size(); ++i) {
      if (p.flags(l.category).at(static_cast<int>(i)) || l.items[i].price > coins()) continue;
      if (!best || l.items[i].price < kWeaponLists[best->list].items[best->index].price) best = WeaponChoice{list, i};
    }
  }
  return best;
}

int Autopilot::weaponCount() {
  int count = 0;
  for (const WeaponList& l : kWeaponLists) count += static_cast<int>(l.items.size());
  return count;
}

int Autopilot::ownedWeapons() const {
  int owned = 0;
  for (const WeaponList& l : kWeaponLists) {
    for (std::size_t i = 0; i < l.items.size(); ++i)
      owned += profile().flags(l.category).at(static_cast<int>(i)) ? 1 : 0;
  }
  return owned;
}

bool Autopilot::buyWeapon(WeaponChoice choice) {
  const WeaponList& list = kWeaponLists[choice.list];
  GameObject* carouselObject = engine().find(list.carousel);
  if (carouselObject == nullptr) return false;
  auto* row = carouselObject->getComponent<Carousel>();
  if (row != nullptr) row->select(static_cast<std::int64_t>(choice.index));
  GameObject* items = row != nullptr && row->content ? row->content.get() : carouselObject;
  GameObject* entry = items->child(choice.index).findChild(names::kShopEntry);
  const int before = coins();
  // Open the confirmation, then confirm.
  if (!press(entry, names::kBuyButton) || !press(entry, names::kConfirmButton)) return false;
  const catalogue::WeaponItem& weapon = list.items[choice.index];
  say("bought " + std::string(weapon.name) + " (" + std::string(info(list.category).name) + ") for " +
      std::to_string(before - coins()) + " coins, " + std::to_string(coins()) + " left");
  return true;
}

void Autopilot::equipCosmetic(std::size_t listIndex, int index) {
  const CosmeticList& list = kCosmeticLists[listIndex];
  GameObject* carouselObject = engine().find(list.carousel);
  if (carouselObject == nullptr) return;
  auto* row = carouselObject->getComponent<Carousel>();
  if (row != nullptr) row->select(index);
  GameObject* items = row != nullptr && row->content ? row->content.get() : carouselObject;
  GameObject* entry = items->child(index).findChild(names::kShopEntry);
  if (press(entry, names::kUseButton)) {
    say("put on " + std::string(list.items[static_cast<std::size_t>(index)].name) + " (" +
        std::string(list.items[static_cast<std::size_t>(index)].code) + ")");
  }
}

void Autopilot::releaseControls() {
  Input& in = engine().input();
  in.clear();
}

void Autopilot::fight() {
  Engine& e = engine();
  Input& in = e.input();
  in.clear();
  GameObject* playerObject = e.find(ArenaCharacter::kPlayerName, playerFound_);
  if (playerObject == nullptr) return;
  if (fighter_.get() != playerObject || !fighterAim_) {
    fighter_ = playerObject;
    fighterAim_ = playerObject->getComponentInChildren<ThirdPersonInput>();
    fighterInventory_ = playerObject->getComponent<Inventory>();
  }
  ThirdPersonInput* aim = fighterAim_.get();
  if (aim == nullptr) return;
  const Vec3 here = playerObject->transform().position();
  // The nearest living bot.
  const Character* target = nullptr;
  float nearest = 1e30F;
  for (Component* c : Character::all(e)) {
    auto* other = static_cast<ArenaCharacter*>(c);
    if (!other->alive || !other->AI_Inteligent) continue;
    const float d = (other->transform().position() - here).length();
    if (d < nearest) {
      nearest = d;
      target = other;
    }
  }
  if (target == nullptr) return;
  // Put the crosshair on the bot's chest: the camera's centre ray starts
  // off to the side of the eye and above it, so the look turns a little
  // past the bot and dips to cross it there.
  const Vec3 to = target->transform().position() + Vec3{0, kChestHeight, 0} - aim->eye();
  const Vec3 shoulder = aim->shoulderOffset;
  const float flat = det::hypot(to.x, to.z);
  const float along = std::sqrt(std::max(flat * flat - shoulder.x * shoulder.x, 0.01F));
  float turn = (det::atan2(to.x, to.z) - det::atan2(shoulder.x, along)) * kRadToDeg - aim->yaw();
  while (turn > 180) turn -= 360;
  while (turn < -180) turn += 360;
  const float dip = (det::atan2(shoulder.y, along) - det::atan2(to.y, flat)) * kRadToDeg - aim->pitch();
  // A person's wrist: a limited turn each frame.
  const float step = std::clamp(turn, -12.0F, 12.0F);
  in.setAxis("Mouse X", aim->horizontalTurnSpeed != 0 ? step / aim->horizontalTurnSpeed : 0);
  in.setAxis("Mouse Y", aim->verticalTurnSpeed != 0 ? -std::clamp(dip, -6.0F, 6.0F) / aim->verticalTurnSpeed : 0);
  if (std::fabs(turn) < 4) in.setMouseButton(0, true);
  // Close in to a knife's reach; with a gun keep a distance it still hits at.
  const Inventory* inventory = fighterInventory_.get();
  const Weapon* held = inventory != nullptr ? inventory->currentWeapon() : nullptr;
  if (held != nullptr && held->melee) {
    if (nearest > held->range * 0.7F) in.setKey(keys::kW, true);
  } else {
    const float far = held != nullptr ? std::min(14.0F, held->range * 0.45F) : 14.0F;
    if (nearest > far) in.setKey(keys::kW, true);
    if (nearest < std::min(6.0F, far * 0.5F)) in.setKey(keys::kS, true);
  }
  const double now = e.time().time();
  if (now >= strafeUntil_) {
    strafeKey_ = random_.range(0, 2) == 0 ? keys::kA : keys::kD;
    strafeUntil_ = now + 0.5 + random_.range(0.0F, 1.5F);
  }
  in.setKey(strafeKey_, true);
}

}  // namespace arena
