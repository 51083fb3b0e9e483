#pragma once
// A fighting character: alive until its death operation runs. The game
// extends it by overriding the death hook, which runs before the layer's own
// death handling and may skip it; death listeners are told after that.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace arena {

class Actor;
class Rigidbody;

class Character : public Component {
 public:
  bool alive = true;

  // The death operation: `attacker` is the scene object name of whoever dealt
  // the final hit, empty when it was no character.
  void die(const std::string& attacker);

  using DeathListener = std::function<void(Character&, const std::string& attacker)>;
  void addDeathListener(DeathListener listener) { deathListeners_.push_back(std::move(listener)); }

  // Every active character of the running scenes.
  static const std::vector<Component*>& all(Engine& engine);
  // The nearest living character closer than `range` to `at` that `accept`
  // takes (of equally near ones, the first in all()); through the physics
  // world's grid, so only the characters nearby are looked at.
  static Character* nearest(Engine& engine, Vec3 at, float range, const std::function<bool(const Character&)>& accept);
  // The nearest few living characters closer than `range` to `at` that
  // `accept` takes, nearest first (of equally near ones, the one found
  // first), as many as `out` holds (up to 16); returns how many it found.
  // The search narrows as the list fills, so it looks only near `at`.
  // `accept` may go unasked about characters of side `pass` that stand
  // `near` or farther in the floor plane (for an `accept` that only notes
  // allies close by): the search then keeps to where other sides stand.
  static std::size_t nearestFew(Engine& engine, Vec3 at, float range,
                                const std::function<bool(const Character&)>& accept, std::span<Character*> out,
                                float near = 0, std::optional<int> pass = std::nullopt);

  // The side on this character's object (its first Actor), if it has one.
  const Actor* actor() const { return actor_; }

  // The last character whose shot hit this one, and the game time it did
  // (-1 before any): how a bot knows whom to turn on.
  void noteHitBy(Character& attacker);
  Character* lastAttacker() const { return lastAttacker_.get(); }
  double lastHitTime() const { return lastHitTime_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  // Runs first. The default marks the character dead and goes on, or skips
  // everything when it was already dead. Return false to skip the rest.
  virtual bool onDying(const std::string& attacker);

 private:
  friend class Actor;
  void handleDeath(const std::string& attacker);
  // Files its marker under its side, after the side or the Actor changed.
  void sideChanged();
  RecycledVector<DeathListener> deathListeners_;
  const Actor* actor_ = nullptr;
  // Its object's body as found when it was enabled (components are never
  // taken off an object), so a death does not search the components.
  Rigidbody* body_ = nullptr;
  std::uint32_t marker_ = kNoMarker;  // while enabled
  static constexpr std::uint32_t kNoMarker = 0xFFFFFFFFU;
  Ref<Character> lastAttacker_;
  double lastHitTime_ = -1;
};

}  // namespace arena
