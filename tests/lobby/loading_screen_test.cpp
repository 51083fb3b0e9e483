// Loading screens: the progress bar and its text, the hand-over to the new
// scene, the vignette, the background images, the spinner and the overlay.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "lobby/loading_enable.h"
#include "lobby/loading_game.h"
#include "lobby/loading_progress.h"
#include "lobby/lobby_loading.h"
#include "lobby/rotate_bar.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

// A load whose progress the test sets; it notes what the screen showed at
// the moment activation was allowed.
class FakeLoad : public LoadProgress {
 public:
  // Keeps pointers to the bar and the text, so both must outlive the load. The progress is fixed,
  // so each object stands for a single moment of loading.
  FakeLoad(float p, const GameObject& bar, const Text& text) : progress_(p), bar_(&bar), text_(&text) {}
  bool isDone() const override { return done; }
  float progress() const override { return progress_; }
  // Records what is on the screen at the moment of the call, which lets a test check the order of
  // drawing and allowing, not just the final state.
  void allowActivation() override {
    allowed = true;
    scaleWhenAllowed = bar_->transform().localScale();
    textWhenAllowed = text_->text();
  }
  bool done = false;
  bool allowed = false;
  Vec3 scaleWhenAllowed;
  std::string textWhenAllowed;

 private:
  float progress_;
  const GameObject* bar_;
  const Text* text_;
};

// Compares floats exactly, so it suits only scales that were assigned directly and not summed up
// over frames.
MATCHER_P3(ScaleIs, x, y, z, "") { return arg.x == x && arg.y == y && arg.z == z; }

TEST_F(EngineTest, LoadingFrameDrawsTheBarThenItsTextThenHandsOverAtNinetyPercent) {
  struct Case {
    float progress;
    float barX;
    const char* text;
    bool allowed;
  };
  // The bar takes the progress itself and the text its rounded percentage: 0.456 gives a scale of
  // 0.456 and "46%". At 0.9 the bar jumps to full length while the text stays at "90%".
  const Case cases[] = {
      {0.0F, 0.0F, "%", false},
      {0.004F, 0.004F, "%", false},  // rounds to nothing
      {0.456F, 0.456F, "46%", false},
      {0.9F, 1.0F, "90%", true},
  };
  GameObject& bar = make("Bar");
  auto& text = add<Text>("Percent");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    // The load is new for each case but the bar and text are shared, so each call has to overwrite
    // what the previous one drew.
    FakeLoad load(c.progress, bar, text);
    EXPECT_TRUE(drawLoadingFrame(load, bar, &text));
    EXPECT_THAT(bar.transform().localScale(), ScaleIs(c.barX, 0.9F, 1.0F));
    EXPECT_EQ(text.text(), c.text);
    EXPECT_EQ(load.allowed, c.allowed);
    if (c.allowed) {
      // Allowed only once the bar is full and the text was written from the unfilled bar.
      EXPECT_THAT(load.scaleWhenAllowed, ScaleIs(1.0F, 0.9F, 1.0F));
      EXPECT_EQ(load.textWhenAllowed, "90%");
    }
  }
}

TEST_F(EngineTest, LoadingFrameWithoutTextOrAfterTheLoadDrawsOnlyWhatItShould) {
  GameObject& bar = make("Bar");
  auto& text = add<Text>("Percent");
  FakeLoad load(0.9F, bar, text);
  // The text is optional: with a null pointer the bar is still drawn and filled.
  EXPECT_TRUE(drawLoadingFrame(load, bar, nullptr));
  EXPECT_THAT(bar.transform().localScale(), ScaleIs(1.0F, 0.9F, 1.0F));

  FakeLoad finished(0.3F, bar, text);
  finished.done = true;
  // Once the load is done the call returns false and draws nothing. The bar keeps the full length
  // from the call before and does not drop to 0.3.
  EXPECT_FALSE(drawLoadingFrame(finished, bar, &text));
  EXPECT_THAT(bar.transform().localScale(), ScaleIs(1.0F, 0.9F, 1.0F));
}

TEST(LoadingPercentText, NearestWholeNumberWithNothingForZero) {
  struct Case {
    float percent;
    const char* text;
  };
  // 0.5 must become 1, which rules out rounding halves to the even number. A small negative value
  // and NaN give the bare sign, like zero, so neither "-0%" nor "nan%" can appear.
  for (const Case& c : {Case{0, "%"}, Case{0.49F, "%"}, Case{0.5F, "1%"}, Case{45.6F, "46%"}, Case{7.5F, "8%"},
                        Case{90, "90%"}, Case{100, "100%"}, Case{-0.4F, "%"}, Case{std::nanf(""), "%"}}) {
    EXPECT_EQ(loadingPercentText(c.percent), c.text) << c.percent;
  }
}

// A first scene with a loading screen that leads into the lobby. Its bar and
// text are kept alive so that what the last frame drew can still be read
// after the switch.
class LoadingGameTest : public EngineTest {
 protected:
  void SetUp() override {
    bar = &engine.keptAlive().create("Bar");
    text = &engine.keptAlive().create("Percent").addComponent<Text>();
    scenes({[this](Scene& s) {
              GameObject& root = s.create("Loading");
              screen = &root.addComponent<LoadingGame>();
              screen->bar = bar;
              screen->loadingText = text;
              screen->vignetteEfectVolue = 0.3F;
              // The image is not assigned to the screen here. The screen has to find it by itself,
              // which the vignette test checks through vignetteEfect.
              vignette = &root.createChild("VignetteEfect").addComponent<Image>();
              vignette->setColor({0.2F, 0.4F, 0.6F, 1.0F});
            },
            [](Scene& s) { s.create("Lobby"); }});
  }
  GameObject* bar = nullptr;
  Text* text = nullptr;
  // The screen and the vignette belong to the first scene and go with it, so these two pointers
  // may be used only before the switch.
  LoadingGame* screen = nullptr;
  Image* vignette = nullptr;
};

TEST_F(LoadingGameTest, LoadsTheLobbyBehindTheBarAndNeverShowsAHundred) {
  std::vector<std::string> texts;
  // The limit of 40 frames keeps a load that never finishes from hanging the test. The text is
  // noted after every frame, including the one in which the scene changes.
  for (int i = 0; i < 40 && engine.activeSceneIndex() == 0; ++i) {
    frames(1);
    texts.push_back(text->text());
  }
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_NE(engine.find("Lobby"), nullptr);
  EXPECT_EQ(engine.find("Loading"), nullptr);  // gone with the first scene
  EXPECT_EQ(texts.front(), "%");
  EXPECT_EQ(texts.back(), "90%");
  // The text is written before the bar is filled, so the full bar still stands beside "90%".
  EXPECT_THAT(texts, ::testing::Not(::testing::Contains("100%")));
  EXPECT_THAT(bar->transform().localScale(), ScaleIs(1.0F, 0.9F, 1.0F));
  frames(3);
  EXPECT_EQ(text->text(), "90%");  // the screen's routine went with it
  EXPECT_TRUE(errors().empty());
}

TEST_F(LoadingGameTest, VignetteKeepsItsColourAndTakesTheNewOpacity) {
  frames(1);
  // Only the fourth component changes, from 1.0 to the 0.3 set on the screen.
  EXPECT_EQ(vignette->color(), (Color{0.2F, 0.4F, 0.6F, 0.3F}));
  EXPECT_EQ(screen->vignetteEfect.get(), vignette);
}

// A lobby loading screen whose scene never finishes loading, so that its
// background images can be watched for as long as needed.
class BackgroundTest : public EngineTest {
 protected:
  // A load of 100,000 frames lasts far longer than any of these tests, so no scene switch takes
  // the images away.
  BackgroundTest() : EngineTest(EngineConfig{.sceneLoadFrames = 100'000}) {}

  void SetUp() override {
    scenes({[](Scene&) {}, [](Scene&) {}});
    GameObject& root = make("LobbyLoading");
    // Kept inactive so that each test can still change the fields before the screen first runs.
    root.setActive(false);
    screen = &root.addComponent<LobbyLoading>();
    screen->bar = make("Bar", &root);
    screen->LoopTime = 2;
    screen->backGroundImageAndLoop = true;
    // The middle image starts visible, so the first step of the sequence has to hide it as well as
    // show the first one.
    for (const bool visible : {false, true, false}) {
      GameObject& image = make("Image", &root);
      image.setActive(visible);
      screen->backgroundImages.emplace_back(image);
    }
  }
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (const Ref<GameObject>& image : screen->backgroundImages) out.push_back(image->activeSelf());
    return out;
  }
  // advance takes a duration, so the absolute target is turned into the time still missing.
  // Targets must therefore come in rising order.
  void advanceTo(double seconds) { advance(seconds - engine.time().time()); }

  LobbyLoading* screen = nullptr;
};

TEST_F(BackgroundTest, ImagesFollowOneAnotherEveryLoopTimeAndTheLastStays) {
  screen->gameObject().setActive(true);
  frames(1);  // first run: the sequence starts now
  const double start = engine.time().time();
  struct Step {
    double at;
    std::vector<bool> shown;
  };
  // With a LoopTime of 2 the changes fall at 2, 4 and 6 seconds, and each check comes just after
  // one. At 1.9 the scene's own state still stands, and at 12 the third image is still there, so
  // the sequence does not start over.
  for (const Step& step : {Step{1.9, {false, true, false}}, Step{2.02, {true, false, false}},
                           Step{4.02, {false, true, false}}, Step{6.02, {false, false, true}},
                           Step{12.0, {false, false, true}}}) {
    advanceTo(start + step.at);
    EXPECT_EQ(shown(), step.shown) << "at " << step.at << " s";
  }
  EXPECT_TRUE(errors().empty());
}

TEST_F(BackgroundTest, SwitchedOffSequenceLeavesTheImagesAsTheSceneSetThem) {
  screen->backGroundImageAndLoop = false;
  screen->gameObject().setActive(true);
  // Seven seconds are longer than the whole sequence of 3 * 2 seconds, so any change would have
  // shown by now.
  advance(7.0);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(BackgroundTest, LobbyScreenLoadsTheSceneItWasGiven) {
  screen->targetScene = 1;
  screen->gameObject().setActive(true);
  frames(1);
  ASSERT_NE(screen->async, nullptr);
  EXPECT_EQ(screen->async->sceneIndex(), 1);
  // The load is still far from ninety percent, so the new scene must not be allowed to take over
  // yet.
  EXPECT_FALSE(screen->async->allowActivation());
}

TEST_F(EngineTest, LoadingGameWithoutAVignetteStillLoadsAndRunsItsImages) {
  scenes({[](Scene&) {}, [](Scene&) {}});
  auto& screen = add<LoadingGame>("Loading");
  screen.bar = make("Bar");
  screen.backGroundImageAndLoop = true;
  // The fields are filled after the component is added but before the first frame, in which the
  // screen starts its load and its images.
  screen.LoopTime = 0.1F;
  GameObject& image = make("Image");
  image.setActive(false);
  screen.backgroundImages.emplace_back(image);
  frames(1);
  EXPECT_FALSE(screen.vignetteEfect.exists());
  ASSERT_NE(screen.async, nullptr);
  EXPECT_EQ(screen.async->sceneIndex(), 1);
  // Just past the LoopTime of 0.1 seconds, so the only image must be visible although no vignette
  // was found.
  advance(0.12);
  EXPECT_TRUE(image.activeSelf());
  EXPECT_TRUE(errors().empty());
}

TEST_F(EngineTest, RotateBarTurnsAboutItsDepthAxisAtItsSpeed) {
  auto& spinner = add<RotateBar>("Spinner");
  frames(1);
  EXPECT_NEAR(spinner.transform().localEulerAngles().z, 0.05F, 1e-4F);
  EXPECT_NEAR(spinner.transform().localEulerAngles().x, 0.0F, 1e-4F);
  // Together with the first frame this makes 60, and 60 * 0.05 = 3.0 degrees.
  frames(59);
  EXPECT_NEAR(spinner.transform().localEulerAngles().z, 3.0F, 1e-3F);
}

TEST_F(EngineTest, OverlayHidesItselfOnceTwoSecondsAfterItFirstRuns) {
  auto& overlay = add<loadingEnable>("Overlay");
  frames(1);
  advance(1.95);
  // 1.95 seconds after the first run the overlay is still there; the next 0.05 complete the two
  // seconds and hide it.
  EXPECT_TRUE(overlay.gameObject().activeSelf());
  advance(0.05);
  EXPECT_FALSE(overlay.gameObject().activeSelf());
  // Showing it again does not start a new countdown: after 3 more seconds, longer than the first
  // wait, it is still visible.
  overlay.gameObject().setActive(true);
  advance(3.0);
  EXPECT_TRUE(overlay.gameObject().activeSelf());
}

}  // namespace
}  // namespace arena
