#pragma once
// A fighting character: alive until its death operation runs. The game
// extends it by overriding the death hook, which runs before the layer's own
// death handling and may skip it; death listeners are told after that.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace arena {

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

 protected:
  void onEnable() override;
  void onDisable() override;
  // Runs first. The default marks the character dead and goes on, or skips
  // everything when it was already dead. Return false to skip the rest.
  virtual bool onDying(const std::string& attacker);

 private:
  void handleDeath(const std::string& attacker);
  std::vector<DeathListener> deathListeners_;
};

}  // namespace arena
