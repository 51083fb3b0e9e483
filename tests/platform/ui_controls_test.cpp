// What every control shares: the player's input reaches only controls that
// are running and interactable, the game's setters always work, and one
// throwing listener does not silence the rest.

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

// Holds one control of each kind and a shared record of what their listeners heard. The pointers
// follow the latest build(), so a test that builds again works on the new panel while the earlier
// ones stay in the scene, out of reach. Listeners capture the fixture, not locals, and so stay
// valid after build() returns.
class ui_controls : public testing::EngineTest {
 protected:
  void SetUp() override { build(); }

  // One of each control, each on its own object under a fresh panel, all
  // reporting into `heard`.
  void build() {
    // A test may build many times. What an earlier panel reported must not count for the new one.
    heard.clear();
    panel = &make("Panel");
    button = &make("Button", panel).addComponent<Button>();
    slider = &make("Slider", panel).addComponent<Slider>();
    toggle = &make("Toggle", panel).addComponent<Toggle>();
    field = &make("Field", panel).addComponent<InputField>();
    button->onClick.add([this] { heard.push_back("click"); });
    slider->onChange.add([this](float v) { heard.push_back("slider " + std::to_string(v)); });
    toggle->onChange.add([this](bool on) { heard.push_back(on ? "toggle on" : "toggle off"); });
    field->onChange.add([this](const std::string& t) { heard.push_back("field " + t); });
    field->onSubmit.add([this](const std::string& t) { heard.push_back("submit " + t); });
  }
  // Made afresh from the current pointers at each call; a list kept across build() would still
  // name the old controls.
  std::vector<Control*> controls() const { return {button, slider, toggle, field}; }

  // The order here fixes the order of the expected record. Typing "ab" and erasing one character
  // leaves "a", which is the text submit() then reports.
  void playerUsesEverything() {
    button->press();
    slider->drag(0.5F);
    toggle->click();
    field->type("ab");
    field->backspace();
    field->submit();
  }

  GameObject* panel = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> heard;
};

TEST_F(ui_controls, PlayerInputReachesOnlyRunningInteractableControls) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    bool reaches;
  };
  // Asks for the controls when it runs, not when the cases are written down, so a setup acts on
  // the panel built for its own case.
  const auto eachControl = [this](const std::function<void(Control&)>& f) {
    for (Control* c : controls()) f(*c);
  };
  const Case cases[] = {
      {"usable", [] {}, true},
      {"panel inactive", [this] { panel->setActive(false); }, false},
      {"own object inactive", [&] { eachControl([](Control& c) { c.gameObject().setActive(false); }); }, false},
      {"component disabled", [&] { eachControl([](Control& c) { c.setEnabled(false); }); }, false},
      {"not interactable", [&] { eachControl([](Control& c) { c.interactable = false; }); }, false},
  };
  // Six actions, six entries: "ab" is typed as one piece and reported once, not letter by letter.
  const std::vector<std::string> everything = {"click",    "slider 0.500000", "toggle on",
                                               "field ab", "field a",         "submit a"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    // Has to come after build(), which would replace whatever the setup had hidden or locked.
    c.setup();
    playerUsesEverything();
    EXPECT_EQ(heard, c.reaches ? everything : std::vector<std::string>{});
    EXPECT_EQ(field->text(), c.reaches ? "a" : "");

    // The game's own setters work on hidden and locked controls alike.
    heard.clear();
    // Each new value differs from what the control holds whether or not the player's input got
    // through: 0.25 is not 0.5, the toggle is flipped, and "set" is neither "a" nor empty. So each
    // setter makes one real change, three in all.
    slider->setValue(0.25F);
    toggle->setIsOn(!toggle->isOn());
    field->setText("set");
    EXPECT_EQ(heard.size(), 3U);
    EXPECT_EQ(slider->value(), 0.25F);
    EXPECT_EQ(field->text(), "set");
  }
}

TEST_F(ui_controls, ThrowingListenerCostsOneLineAndTheNextStillRuns) {
  // Drops the fixture's own listener, whose "click" would otherwise join the record.
  button->onClick.clear();
  button->onClick.add([] { throw SceneLayoutError("no lobby in this scene"); });
  button->onClick.add([this] { heard.push_back("second"); });
  button->press();
  EXPECT_EQ(heard, std::vector<std::string>{"second"});
  EXPECT_EQ(errors(), std::vector<std::string>{"error in Button.onClick on \"Panel/Button\": no lobby in this scene"});
}

TEST_F(ui_controls, ListenerThatRewiresTheControlChangesTheNextCallNotThisOne) {
  button->onClick.clear();
  button->onClick.add([this] {
    heard.push_back("first");
    // Empties the list while a press is going through it. The press must keep to the listeners it
    // started with: going on by index in the live list, it would find "rewired" in second place
    // and never reach "second". The new three are heard from the next press on.
    button->onClick.clear();
    for (int i = 0; i < 3; ++i) button->onClick.add([this] { heard.push_back("rewired"); });
  });
  // Big enough a capture to live on the heap, so a call through a cleared
  // listener shows up under the sanitizers.
  const std::string label = "second, with a label too long to store inline";
  button->onClick.add([this, label] { heard.push_back(label.substr(0, 6)); });
  button->press();
  button->press();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "rewired", "rewired", "rewired"}));
}

TEST_F(ui_controls, PointerFindsTheTopmostRunningControl) {
  GameObject& root = make("Canvas");
  root.addComponent<Canvas>(800.0F, 600.0F);
  auto& back = make("Back", &root).addComponent<Button>();
  auto& front = make("Front", &root).addComponent<Button>();
  auto& hidden = make("Hidden", &root).addComponent<Button>();
  // At y 50, x 50 lies in the back button alone and x 150 in both, while the point (500, 500) is
  // covered only by the hidden one.
  back.rect = {0, 0, 200, 100};
  front.rect = {100, 0, 200, 100};
  hidden.rect = {0, 0, 800, 600};
  // Made last and as large as the canvas, it would win at every point below if inactive controls
  // were not skipped.
  hidden.gameObject().setActive(false);

  EXPECT_EQ(controlAt(root, 50, 50), &back);
  EXPECT_EQ(controlAt(root, 150, 50), &front);  // drawn later, so on top
  EXPECT_EQ(controlAt(root, 500, 500), nullptr);
  front.interactable = false;  // greyed out, it still covers the one beneath
  EXPECT_EQ(controlAt(root, 150, 50), &front);
  // Disabling differs from greying out: a disabled control lets the pointer through to the one
  // beneath.
  front.setEnabled(false);
  EXPECT_EQ(controlAt(root, 150, 50), &back);
  EXPECT_EQ(front.canvas(), root.getComponent<Canvas>());
}

TEST_F(ui_controls, ColoursStayInsideZeroToOne) {
  const auto check = [](auto& widget) {
    // Gives each channel a known value first, so the NaN channel below has 0.5 to keep, while 2
    // and -1 are cut to 1 and 0.
    widget.setColor({0.5F, 0.5F, 0.5F, 0.5F});
    widget.setColor({2, -1, std::numeric_limits<float>::quiet_NaN(), 0.25F});
    EXPECT_EQ(widget.color(), (Color{1, 0, 0.5F, 0.25F}));  // a NaN channel keeps the old one
  };
  check(add<Image>("Fade"));
  check(add<Text>("Label"));
}

}  // namespace
}  // namespace arena
