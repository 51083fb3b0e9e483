// The build list the game runs: every room's map is a scene in it.

#include "platform/core/engine.h"
#include "scenes/catalogue.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

TEST_F(EngineTest, EveryRoomIsPlayedOnASceneOfTheBuildList) {
  scenes::install(engine);
  // Scene indices run below the count, so a count of kFirstArena + 1 means at least one arena
  // scene is installed.
  ASSERT_GE(engine.sceneCount(), scene_names::kFirstArena + 1);
  for (const catalogue::Room& room : catalogue::rooms()) {
    EXPECT_GE(room.sceneIndex, scene_names::kFirstArena) << room.RoomName;
    EXPECT_LT(room.sceneIndex, engine.sceneCount()) << room.RoomName;
  }
  EXPECT_NE(engine.resources().load("Prefab/PoupupTextParent"), nullptr);
  EXPECT_NE(engine.resources().load(scene_names::kBotTemplate), nullptr);
}

TEST_F(EngineTest, TheBootSceneLeadsIntoTheLobby) {
  scenes::install(engine);
  engine.loadScene(scene_names::kBoot);
  // Steps one frame at a time and stops once the lobby is active; the 600-frame cap makes a stuck
  // boot fail the next check instead of looping forever.
  for (int i = 0; i < 600 && engine.activeSceneIndex() != scene_names::kLobby; ++i) frames(1);
  EXPECT_EQ(engine.activeSceneIndex(), scene_names::kLobby);
  EXPECT_NE(engine.find("PlayFabLoginController"), nullptr);  // kept across the load
  frames(120);
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace arena
