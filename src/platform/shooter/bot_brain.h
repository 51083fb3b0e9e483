#pragma once
// A bot: a small state machine that picks the nearest living character of
// another side, closes to fighting distance, aims with an error that shrinks
// as its skill rises, and fires once it has reacted.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class Actor;
class Character;
class Inventory;
class Rigidbody;

class BotBrain : public Component {
 public:
  enum class State { Idle, Chase, Fight, Dead };

  float skill = 0.5F;  // 0 clumsy .. 1 sharp
  float moveSpeed = 3.2F;
  float fightDistance = 9.0F;
  float sightRange = 60.0F;
  float eyeHeight = 1.5F;

  State state() const { return state_; }
  std::string_view reason() const { return reason_; }  // why it last switched
  Character* target() const { return target_.get(); }

  float aimErrorDegrees() const { return 2.0F + (1.0F - skill) * 10.0F; }
  float reactionSeconds() const { return 0.25F + (1.0F - skill) * 0.75F; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  // `why` is a literal: the brain switches often, and keeps only the pointer.
  void switchTo(State next, const char* why);
  Character* pickTarget() const;

  // Components of the bot's own object: they live exactly as long as this one.
  Character* self_ = nullptr;
  Rigidbody* body_ = nullptr;
  Inventory* inventory_ = nullptr;
  const Actor* actor_ = nullptr;

  State state_ = State::Idle;
  const char* reason_ = "";
  Ref<Character> target_;
  double reactedAt_ = 0;
  double nextThink_ = 0;
  float strafe_ = 1.0F;
};

}  // namespace arena
