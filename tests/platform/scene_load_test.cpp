// Scene switching: at once, in the background, and what survives it.

#include <memory>
#include <vector>

#include <gmock/gmock.h>

#include "support/engine_fixture.h"

namespace arena {
namespace {

// Drives an engine frame by frame and checks when a requested scene goes live and what outlasts
// the old one. The fixture registers three scenes before each test: index 0 holds Boot, 1 holds
// Lobby with its child Rooms, and 2 holds Arena. Tests start with scene 0 active, ask for another,
// usually advance a set number of frames, then look objects up by name to tell which scene is
// live.
class SceneTest : public testing::EngineTest {
 protected:
  SceneTest() : EngineTest(EngineConfig{.sceneLoadFrames = 4}) {}

  void SetUp() override {
    scenes({[](Scene& s) { s.create("Boot"); }, [](Scene& s) { s.create("Lobby").createChild("Rooms"); },
            [](Scene& s) { s.create("Arena"); }});
  }
};

TEST_F(SceneTest, LoadSwitchesAtTheEndOfTheFrame) {
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  struct Loader : Component {
    std::shared_ptr<bool> bootSeenAfterRequest = std::make_shared<bool>(false);
    void onFrame() override {
      // The request must not tear down the scene under the running component, so Boot is still
      // found on the next line.
      engine().loadScene(1);
      *bootSeenAfterRequest = engine().find("Boot") != nullptr;
    }
  };
  // The loader goes with the old scene, so keep what it saw apart from it.
  const std::shared_ptr<bool> seen = engine.activeScene()->create("Loader").addComponent<Loader>().bootSeenAfterRequest;
  frames(1);
  EXPECT_TRUE(*seen);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_EQ(engine.find("Boot"), nullptr);
  EXPECT_NE(engine.find("Rooms"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  auto load = engine.loadSceneAsync(2);
  // Without this the load would switch scenes by itself in the fifth frame.
  load->setAllowActivation(false);
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    progress.push_back(load->progress());
    frames(1);
  }
  // Progress is read before each frame, so entry i shows i finished frames: 0.9 spread over 4 load
  // frames gives 0.225 a frame, and the repeated 0.9 shows the hold.
  EXPECT_THAT(progress, ::testing::Pointwise(::testing::FloatEq(), {0.0F, 0.225F, 0.45F, 0.675F, 0.9F, 0.9F}));
  EXPECT_EQ(progress[4], SceneLoad::kReady);  // exactly, since loading screens test for it
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  EXPECT_EQ(engine.find("Arena"), nullptr);  // prepared, but not live yet

  load->setAllowActivation(true);
  frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine.activeSceneIndex(), 2);
  EXPECT_NE(engine.find("Arena"), nullptr);
}

TEST_F(SceneTest, KeptAliveObjectsSurviveASwitchAndTheRestGoes) {
  struct Counter : Component {
    // Shared, since the kept object's onDestroy may run after the test body has ended.
    std::shared_ptr<int> destroyed;
    void onDestroy() override { ++*destroyed; }
  };
  auto count = std::make_shared<int>(0);
  const int& destroyed = *count;
  GameObject& profile = engine.activeScene()->create("Profile");
  profile.addComponent<Counter>().destroyed = count;
  engine.keepAcrossLoads(profile);
  engine.activeScene()->create("Local").addComponent<Counter>().destroyed = count;
  Ref<GameObject> kept = profile;

  engine.loadScene(1);
  frames(1);
  // Both counters add to one number, so 1 means Local went and Profile did not; 2 would mean both
  // were destroyed.
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(kept.exists());
  EXPECT_EQ(engine.find("Profile"), &profile);
  EXPECT_EQ(engine.find("Local"), nullptr);
}

TEST_F(SceneTest, TimeScaleSurvivesASwitch) {
  engine.time().setTimeScale(0);
  engine.loadScene(1);
  EXPECT_EQ(engine.time().timeScale(), 0.0F);
}

TEST_F(SceneTest, UnknownSceneIndexIsLoggedAndIgnored) {
  engine.loadScene(7);
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  // No frame has run, so the bad index is reported by the call itself.
  ASSERT_EQ(errors().size(), 1U);
  EXPECT_NE(errors()[0].find("scene index 7"), std::string::npos);
}

TEST_F(SceneTest, NewSceneComponentsStartInTheFrameAfterTheSwitch) {
  struct Starter : Component {
    int* starts = nullptr;
    void onStart() override { ++*starts; }
  };
  int starts = 0;
  engine.setBuildList({{"a", [](Scene&) {}}, {"b", [&starts](Scene& s) {
                          s.create("S").addComponent<Starter>().starts = &starts;
                        }}});
  engine.loadScene(0);
  auto load = engine.loadSceneAsync(1);
  // Four frames fill the progress to 0.9, the fifth switches, and only the sixth runs onStart.
  for (int i = 0; i < 4; ++i) frames(1);
  EXPECT_FLOAT_EQ(load->progress(), 0.9F);
  frames(1);  // allowed from the start: it switches at the end of this frame
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(starts, 0);
  frames(1);
  EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace arena
