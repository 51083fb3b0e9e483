// Look and aim sensitivity: the panel's operations and the player input's
// start-up, which hands the input to the panel and applies the stored values.

#include <limits>

#include "platform/ui/slider.h"
#include "settings/arena_input.h"
#include "settings/configurations.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Sets up the settings panel with its two sliders, and leaves the player's input to the tests.
// Creating an input through player() is what joins the two, so the stored values a test wants
// applied at start-up have to be in place before that call.
class SensitivityTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    GameObject& panel = make("Configuracoes");
    config = &panel.addComponent<Configurations>();
    look = &make("Look", &panel).addComponent<Slider>();
    look->setRange(0.1F, 10);
    aim = &make("Aim", &panel).addComponent<Slider>();
    aim->setRange(0.1F, 2);
    config->SensibilidadeSlider = look;
    config->MiraSensibilidadeSlider = aim;
    // Bound as the scene binds them: a slider move applies at once.
    look->onChange.add([this](float) { config->Sensibilidade(); });
    // With these bindings drag() applies a value at once, while setValueWithoutNotify() moves the
    // slider and leaves the input alone. The tests use that difference to tell what Save or Cancel
    // did by itself.
    aim->onChange.add([this](float) { config->ZoomSensibilidade(); });
  }
  // A new arena's player: its input starts up as it is created.
  ArenaInput& player() { return add<ArenaInput>("Player"); }
  // Compares exactly, which holds because the values are copied from slider or store and not
  // computed.
  static void expectTurn(const ThirdPersonInput& in, float horizontal, float vertical, float zoom) {
    EXPECT_EQ(in.horizontalTurnSpeed, horizontal);
    EXPECT_EQ(in.verticalTurnSpeed, vertical);
    EXPECT_EQ(in.zoomTurnMultiplier, zoom);
  }

  Configurations* config = nullptr;
  Slider* look = nullptr;
  Slider* aim = nullptr;
};

TEST_F(SensitivityTest, TheFirstMatchKeepsTheInputsOwnValuesAndThePanelShowsThem) {
  ArenaInput& in = player();
  EXPECT_EQ(in.Config.get(), config);
  EXPECT_EQ(config->Player.get(), &in);
  expectTurn(in, 2, 1, 1);
  config->OpenConfig();
  // The panel's single look slider takes the horizontal speed, 2, and not the vertical one, 1.
  // Opening it changes neither speed and stores nothing.
  EXPECT_EQ(look->value(), 2.0F);
  EXPECT_EQ(aim->value(), 1.0F);
  EXPECT_TRUE(store().entries().empty());
  EXPECT_TRUE(errors().empty());
}

TEST_F(SensitivityTest, SlidersApplyAtOnceAndTheFirstMoveMakesBothTurnSpeedsEqual) {
  ArenaInput& in = player();
  // The input starts with 2 and 1 as its turn speeds. One look slider serves both, so the first
  // move replaces them with the same 1.5.
  look->drag(1.5F);
  expectTurn(in, 1.5F, 1.5F, 1);
  aim->drag(0.25F);
  expectTurn(in, 1.5F, 1.5F, 0.25F);
  EXPECT_TRUE(store().entries().empty());  // only Save stores
}

TEST_F(SensitivityTest, SaveAppliesAndStoresAndTheNextArenaStartsFromIt) {
  ArenaInput& in = player();
  // Set silently, so the speeds checked below can have come from Save alone.
  look->setValueWithoutNotify(3);
  aim->setValueWithoutNotify(0.5F);
  config->Save();
  expectTurn(in, 3, 3, 0.5F);
  EXPECT_EQ(store().getFloat("SENSIBILIDADE"), 3.0F);
  EXPECT_EQ(store().getFloat("MIRA"), 0.5F);

  // A second input made beside the same panel stands for the next arena. It reads the saved 3 and
  // 0.5 and takes the first one's place as the panel's player.
  ArenaInput& next = player();
  expectTurn(next, 3, 3, 0.5F);
  EXPECT_EQ(config->Player.get(), &next);
}

// Cancel treats the two settings separately. With only the aim stored, the look stays at the
// dragged 7 while the aim returns from 0.3 to the stored 1.5.
TEST_F(SensitivityTest, CancelGoesBackToWhatIsStoredAndKeepsWhatIsNot) {
  struct Case {
    const char* what;
    bool lookSaved, aimSaved;
    float horizontal, vertical, zoom;  // after a save at 4 / 1.5, moves to 7 / 0.3, then Cancel
  };
  const Case cases[] = {
      {"both saved", true, true, 4, 4, 1.5F},
      {"nothing ever saved", false, false, 7, 7, 0.3F},
      {"only the aim saved", false, true, 7, 7, 1.5F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The store is shared by the cases, so without this the first case's values would still be
    // there in the second.
    store().deleteAll();
    if (c.lookSaved) store().setFloat("SENSIBILIDADE", 4);
    if (c.aimSaved) store().setFloat("MIRA", 1.5F);
    // Puts the sliders back without notifying, so the drags to 7 and 0.3 are real changes in each
    // case and the previous case's input is not touched.
    look->setValueWithoutNotify(1);
    aim->setValueWithoutNotify(1);
    ArenaInput& in = player();
    look->drag(7);
    aim->drag(0.3F);
    config->Cancel();
    expectTurn(in, c.horizontal, c.vertical, c.zoom);
  }
}

TEST_F(SensitivityTest, ValuesThatAreNotFiniteReachNeitherTheTurnSpeedsNorTheStore) {
  ArenaInput& in = player();
  look->drag(2.5F);
  // Tries three ways in for each bad value: the slider's own notification, the panel's operations
  // called directly, and Save. The look must still be the 2.5 set before the loop.
  for (const float bad : {kNaN, kInf, -kInf}) {
    look->drag(bad);
    aim->setValue(bad);
    config->Sensibilidade();
    config->ZoomSensibilidade();
    config->Save();
  }
  // The aim is compared with its slider because the test leaves open which in-range value the
  // slider settles on. NaN equals nothing, not even itself, so this also fails if one got through.
  expectTurn(in, 2.5F, 2.5F, aim->value());
  EXPECT_EQ(store().getFloat("SENSIBILIDADE"), 2.5F);
  EXPECT_EQ(store().getFloat("MIRA"), aim->value());

  // A bad value in the store is skipped as if it were missing.
  store().setFloat("SENSIBILIDADE", kNaN);
  store().setFloat("MIRA", kInf);
  ArenaInput& next = player();
  // Both stored values are skipped, so the new input keeps its own 2, 1 and 1. Cancel further down
  // skips them too, which leaves the dragged 5 in place.
  expectTurn(next, 2, 1, 1);
  look->drag(5);
  config->Cancel();
  expectTurn(next, 5, 5, 1);
}

TEST_F(SensitivityTest, AnArenaWithoutThePanelReportsItAndKeepsTheInputsValues) {
  store().setFloat("SENSIBILIDADE", 4);
  // An inactive panel is not found by the input as it starts, which counts as an arena without
  // one. The stored 4 is then not applied, and one error is reported.
  config->gameObject().setActive(false);
  ArenaInput& in = player();
  EXPECT_EQ(errors().size(), 1U);
  EXPECT_FALSE(in.Config.exists());
  expectTurn(in, 2, 1, 1);
}

}  // namespace
}  // namespace arena
