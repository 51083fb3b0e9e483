// Animator clips over frames: lengths, stopping at the end, looping, restarts.

#include "platform/ui/animator.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using ui_animator = testing::EngineTest;

TEST_F(ui_animator, DefaultClipStartsOnActivationAndStopsAtItsEnd) {
  GameObject& door = make("Door");
  // Hiding the door before the component exists keeps activation from coming too early: the clips
  // and defaultClip are all set first, and the checks before setActive(true) show an animator with
  // no clip and length 0.
  door.setActive(false);
  Animator& animator = door.addComponent<Animator>();
  animator.addClip("Open", 0.5F);
  animator.addClip("Idle", 2.0F, true);
  animator.defaultClip = "Open";
  EXPECT_EQ(animator.currentClip(), "");
  EXPECT_EQ(animator.currentClipLength(), 0);

  door.setActive(true);
  EXPECT_EQ(animator.currentClip(), "Open");
  EXPECT_EQ(animator.currentClipLength(), 0.5F);
  // A frame is 1/60 s, so 29 frames stop one short of the 0.5 s clip and the thirtieth reaches its
  // end.
  frames(29);  // 0.483 s
  EXPECT_TRUE(animator.isPlaying());
  frames(1);  // 0.500 s
  EXPECT_FALSE(animator.isPlaying());
  EXPECT_EQ(animator.elapsed(), 0.5F);  // held at its last moment
  EXPECT_EQ(animator.currentClip(), "Open");
  frames(5);
  EXPECT_EQ(animator.elapsed(), 0.5F);

  // Showing the object again plays the default clip from its start.
  door.setActive(false);
  door.setActive(true);
  EXPECT_TRUE(animator.isPlaying());
  EXPECT_EQ(animator.elapsed(), 0);
}

TEST_F(ui_animator, LoopingClipWrapsAndPlayRestarts) {
  Animator& animator = add<Animator>("Fan");
  animator.addClip("Spin", 0.25F, true);
  animator.addClip("Stop", 1.0F);
  animator.play("Spin");
  // About four turns of 0.25 s and 0.1 s over. Time that merely kept growing would stand near 1.1
  // and fail the bound below.
  advance(1.1);
  EXPECT_TRUE(animator.isPlaying());
  EXPECT_LT(animator.elapsed(), 0.25F);

  animator.play("Stop");
  // One frame moves the clip off zero, so the zero after the second play() can only come from the
  // restart.
  frames(1);
  animator.play("Stop");  // restarts
  EXPECT_EQ(animator.elapsed(), 0);
  EXPECT_EQ(animator.currentClipLength(), 1.0F);

  // Unlike a clip that runs out, which keeps its name and last moment, a stopped animator forgets
  // its clip.
  animator.stop();
  EXPECT_FALSE(animator.isPlaying());
  EXPECT_EQ(animator.currentClip(), "");
  EXPECT_EQ(animator.currentClipLength(), 0);

  animator.play("Spin");
  animator.gameObject().setActive(false);  // hidden, it would never advance again
  EXPECT_FALSE(animator.isPlaying());
}

TEST_F(ui_animator, PausedGameHoldsTheClip) {
  Animator& animator = add<Animator>("Banner");
  animator.addClip("Slide", 1.0F);
  animator.play("Slide");
  // A tenth of a second in, so the held time is neither the start nor the end of the clip.
  frames(6);
  const float before = animator.elapsed();
  engine.time().setTimeScale(0);
  frames(60);
  EXPECT_EQ(animator.elapsed(), before);
  EXPECT_TRUE(animator.isPlaying());
}

TEST_F(ui_animator, UnknownOrBadClipsAreSceneLayoutErrors) {
  Animator& animator = add<Animator>("Door");
  EXPECT_THROW(animator.play("Open"), SceneLayoutError);
  EXPECT_THROW(animator.addClip("Open", -1), SceneLayoutError);
  // NaN compares false with everything, so a check for a length below zero would not catch it by
  // itself.
  EXPECT_THROW(animator.addClip("Open", std::numeric_limits<float>::quiet_NaN()), SceneLayoutError);
  EXPECT_THROW(animator.addClip("", 1), SceneLayoutError);

  // A default clip that is not there is logged when the object shows.
  GameObject& gate = make("Gate");
  gate.setActive(false);
  // No clip is added, so the lookup fails while the gate is being activated. The error ends up in
  // the log under the object's name and does not escape from setActive().
  gate.addComponent<Animator>().defaultClip = "Rise";
  gate.setActive(true);
  EXPECT_EQ(errors(), std::vector<std::string>{"error in Animator.onEnable on \"Gate\": no clip \"Rise\" on \"Gate\""});
}

}  // namespace
}  // namespace arena
