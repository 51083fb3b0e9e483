// `arena rooms`: the room table as the lobby offers it.

#include <cstdio>
#include <string>

#include "app/commands.h"
#include "scenes/catalogue.h"

namespace arena::app {

int listRooms() {
  std::printf("room  %-22s %6s %6s %9s %7s %5s %4s\n", "name", "fee", "again", "coins/kill", "xp rate", "bots", "map");
  const auto rooms = catalogue::rooms();
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const catalogue::Room& r = rooms[i];
    std::printf("%4zu  %-22s %6d %6d %9d %7d %5d %4d\n", i, std::string(r.RoomName).c_str(), r.entryFee, r.GoldWaste,
                r.GoldGain, r.XPRate, r.bots, r.sceneIndex - 1);
  }
  return kExitOk;
}

}  // namespace arena::app
