#pragma once
// A bot: looks round a few times a second (bot_sight.h), picks the enemy it
// sees that threatens it most, and runs a small state machine over what it
// knows: hunt an enemy it cannot see, engage one it can, take cover and hold
// it peeking out, fall back when hurt. It walks the engine's grid
// (nav_grid.h), fights at the range that suits the weapon in hand, aims with
// its skill's error after its skill's reaction time on every new sight, and
// never fires when an ally or a box is in the line of fire. Every state
// switch keeps its reason.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/shooter/bot_common.h"
#include "platform/shooter/bot_skill.h"

namespace arena {

class Actor;
class Character;
class Health;
class Inventory;
class Rigidbody;
class Weapon;
struct BotTally;

class BotBrain : public Component {
 public:
  enum class State { Idle, Hunt, Engage, TakeCover, HoldCover, Retreat, Dead };

  float skill = 0.5F;  // 0 clumsy .. 1 sharp
  float moveSpeed = 3.2F;
  float sightRange = 60.0F;

  State state() const { return state_; }
  std::string_view reason() const { return reason_; }  // why it last switched
  static std::string_view stateName(State state);
  Character* target() const { return target_.get(); }
  // Whether it saw its target at its last look round.
  bool seesTarget() const { return seen_; }

  BotSkill skillTable() const { return BotSkill::at(skill); }
  float aimErrorDegrees() const { return skillTable().aimErrorDegrees; }
  float reactionSeconds() const { return skillTable().reactionSeconds; }

  // The damage a second the weapon is worth at `distance` for a shooter of
  // this skill: what choosing a weapon compares.
  float expectedDamagePerSecond(const Weapon& weapon, float distance) const;
  // The band of distances it keeps to its target with that weapon.
  struct Band {
    float nearest;
    float farthest;
  };
  Band rangeFor(const Weapon& weapon) const;

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  enum class Move { Stop, Path, Strafe, Away };

  // `why` is a literal: the brain switches often, and keeps only the pointer.
  void switchTo(State next, const char* why);
  void think(double now);
  void lookRound(double now);
  void chooseWeapon(double now, float distance);
  void decide(double now);
  void engage(double now, float distance);
  bool holdCover(double now);
  bool fallBack(double now);
  void hunt(double now);

  void goTo(Vec3 goal, double now);
  // `t` is the target as the frame's look left it (target_ resolved once),
  // `here` the bot's position, which nothing in its frame moves.
  Vec3 steer(double now, const Character* t, Vec3 here);
  void turnAndFire(double now, float dt, Character* t, Vec3 here);
  void fire(Character& target);
  void tallyMotion(float dt, bool wantsToMove, Vec3 here);
  Weapon* weaponIn(int slot) const;
  // The weapon in hand, read afresh only when the inventory took another
  // slot: the bot asks for it every frame it fights.
  Weapon* heldWeapon();

  // What every frame reads (its steps, the turn, the shot up to the weapon's
  // own fields) comes first and together: a frame then touches the first
  // five lines of the record, not all nine.
  // Components of the bot's own object: they live exactly as long as this one.
  Character* self_ = nullptr;
  Rigidbody* body_ = nullptr;
  Inventory* inventory_ = nullptr;
  BotTally* tally_ = nullptr;
  BotSkill table_{};
  float tableFor_ = -1;
  Ref<Character> target_;
  double nextThink_ = 0;
  double reactedAt_ = 0;  // when it may first fire at what it sees
  double switchedWeaponAt_ = -1;
  double nextLineCheck_ = 0;
  double unstickUntil_ = 0;
  Ref<Weapon> held_;             // null once its object goes
  std::uint32_t heldFor_ = ~0U;  // the inventory's equips() it was read at
  Move move_ = Move::Stop;
  RecycledVector<Vec3> path_;
  std::size_t pathIndex_ = 0;
  Vec3 separation_;  // the push of allies too near, from the last look
  float yaw_ = 0;
  bot::YawOf yawOf_;  // of what it faces
  // The tally's stuck test: distance walked in the current second of wanting to move.
  Vec3 lastPosition_;
  float windowSeconds_ = 0;
  float windowMetres_ = 0;
  float strafe_ = 1.0F;
  bool seen_ = false;  // its target, at the last look
  bool hasPath_ = false;

  // The rest is read at its looks round and in its tactics.
  Health* health_ = nullptr;
  int number_ = 0;  // in the log
  State state_ = State::Idle;
  const char* reason_ = "";

  // What else it knows of its target.
  double lastSeenTime_ = -1;
  Vec3 lastSeenAt_;
  double handledHit_ = -1;
  float distance_ = 0;
  // Looked at during one look round only; kept for its storage.
  RecycledVector<Character*> near_;

  // Movement.
  Vec3 pathGoal_;
  double replanAt_ = 0;
  double strafeUntil_ = 0;
  Vec3 unstick_;

  // Cover: the spot held, where it leans out, and the phase it is in.
  int coverSpot_ = -1;
  int peek_ = -1;
  bool leaning_ = false;
  double phaseUntil_ = 0;
  double unseenSince_ = -1;
  double nextCoverSearch_ = 0;
  double calmSince_ = -1;   // in retreat, unthreatened since
  double backInUntil_ = 0;  // back in the fight after lying low, until
};

}  // namespace arena
