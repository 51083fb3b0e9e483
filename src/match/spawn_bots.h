#pragma once
// Spawning: a bot spawner keeps one bot in play at a set of points, the
// player is put at one of several points, and each bot switches on one of
// its alternative looks.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/recycler.h"
#include "platform/core/ref.h"
#include "platform/scene/template.h"

namespace arena {

class GameObject;
class RoomController;

class SpawnBots : public Component {
 public:
  std::shared_ptr<const Template> Bot;
  Ref<GameObject> BotSpawned;
  std::vector<Ref<GameObject>> SpawnPoints;
  std::int32_t RandomN = 0;
  std::int32_t SideN = 0;
  // Bots beyond those alive whose storage the first copy sets aside: the
  // most replacements built while fallen bodies still lie.
  std::int32_t Spares = 0;
  // The match its bots' kills are credited to; none: each bot looks it up when it dies.
  Ref<RoomController> Match;

  // Creates one bot at a randomly drawn spawn point.
  void Spawn();
  // The storage set aside, once the first copy has been made.
  const std::optional<Recycler::Reserve>& spareStorage() const { return spares_; }

 protected:
  void onStart() override { Spawn(); }

 private:
  std::optional<Recycler::Reserve> spares_;
};

class SpawnPlayer : public Component {
 public:
  Ref<GameObject> Player;
  std::vector<Ref<GameObject>> SpawnPoint;

 protected:
  void onStart() override;
};

class AI_Random : public Component {
 public:
  std::int32_t Componentes = 0;

 protected:
  void onStart() override;
};

}  // namespace arena
