#pragma once
// The headless player: plays the real scenes through the same controls and
// input state a person uses. In the lobby it buys the next weapon it can
// afford, now and then puts on a cosmetic, picks a room and pays; in the
// arena it turns towards the nearest bot, keeps its distance and fires; at
// the results it continues every level-up and goes home.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/device/random.h"

namespace arena {

class Carousel;
class GameObject;
class Inventory;
class ThirdPersonInput;
class PlayFabLogin;
class RoomController;

struct AutopilotPlan {
  int matches = 3;
  std::optional<int> room;    // a fixed room; otherwise the best one it can pay
  double matchSeconds = 180;  // game time before it quits a match
  std::uint64_t seed = 1;
  int handSlot = 1;           // the weapon slot it fights with: 0 pistol, 1 rifle, 3 knife
  bool untilEveryWeapon = false;  // also done once it owns every weapon
  // Whether it goes home to the lobby after the last match; a run that only
  // wants the match's figures stays on the results and saves a lobby build.
  bool homeAfterLast = true;
};

struct MatchSummary {
  int match = 0;
  int room = 0;
  int fee = 0;
  int kills = 0;
  int coins = 0;
  int xp = 0;
  int level = 0;
  double seconds = 0;        // game time from the match's first frame to the player's fall (or the quit)
  int coinsAfter = 0;        // the profile's coins when the results close
  int ownedWeapons = 0;      // weapons owned then, of every list
  std::string bought;        // weapons bought in the lobby before this match, "+"-separated
  bool finished = false;     // the results closed; a run stopped mid-match has only the figures so far
  std::string line() const;
};

class Autopilot : public Component {
 public:
  enum class Outcome { Running, Done, NoCoins, Stuck };

  AutopilotPlan plan;
  std::function<void(const std::string&)> say;  // one line a player cares about

  Outcome outcome() const { return outcome_; }
  // Every weapon of every shop list.
  static int weaponCount();
  const std::vector<MatchSummary>& summaries() const { return summaries_; }

 protected:
  void onStart() override { startRoutine(run()); }

 private:
  Routine run();

  // Lobby steps; each returns false when the control it needs is missing.
  bool press(GameObject* root, std::string_view name);
  bool openPanel(std::string_view button);
  struct WeaponChoice {
    std::size_t list;   // pistols, rifles, knives
    std::size_t index;  // item index in that list
  };
  std::optional<WeaponChoice> pickWeapon() const;
  // True when the purchase went through.
  bool buyWeapon(WeaponChoice choice);
  int ownedWeapons() const;
  void equipCosmetic(std::size_t list, int index);
  int chooseRoom() const;
  // Arena: one frame of fighting through the input state.
  void fight();
  void releaseControls();

  void fail(const std::string& why);
  void sayKill(int kills, int coins, int xp);
  PlayFabLogin& profile() const;
  int coins() const;

  Outcome outcome_ = Outcome::Running;
  std::vector<MatchSummary> summaries_;
  Random random_;
  int matchesPlayed_ = 0;
  double strafeUntil_ = 0;
  int strafeKey_ = 'a';
  std::string bought_;  // since the last match
  std::string killLine_;  // kept: the kill's line is written into the same storage each time
  // The fighting player's input and inventory, looked up once per player
  // object rather than every frame.
  Ref<GameObject> playerFound_;  // the last find of the player, kept while it is the only one
  Ref<GameObject> fighter_;
  Ref<ThirdPersonInput> fighterAim_;
  Ref<Inventory> fighterInventory_;
};

}  // namespace arena
