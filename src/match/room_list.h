#pragma once
// One room of the match's room table, as the scene sets it.

#include <cstdint>
#include <string>

#include "platform/core/ref.h"

namespace arena {

class GameObject;

struct RoomList {
  std::string RoomName;
  std::int32_t XPRate = 0;     // a kill is worth (XPRate * 50) / level experience, at least 1
  std::int32_t GoldGain = 0;   // coins per bot killed
  std::int32_t Dificult = 0;
  std::int32_t GoldWaste = 0;  // the fee for playing the room again
  Ref<GameObject> BotSpawn;    // the room's spawner group, inactive until the match starts
};

}  // namespace arena
