// Bindings from controls to game operations: arguments fixed by the scene,
// values from the control, and a gone target logged instead of crashing.

#include <string>
#include <vector>

#include "platform/ui/binding.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

// Writes down each call with its arguments as text, in the order they come, so one comparison
// checks which operations ran, with what and when. The parameters differ on purpose in kind (a
// number, a string by value and by reference, a Ref, a bool), since a binding has to deliver each
// of them.
class Lobby : public Component {
 public:
  std::vector<std::string> calls;
  void start(int players, std::string map) { calls.push_back("start " + std::to_string(players) + " " + map); }
  void greet(Ref<Text> name) { calls.push_back("greet " + name->text()); }
  void setVolume(float v) { calls.push_back("volume " + std::to_string(v)); }
  void setMuted(bool muted) { calls.push_back(muted ? "muted" : "unmuted"); }
  void rename(const std::string& name) { calls.push_back("rename " + name); }
};

using ui_binding = testing::EngineTest;

TEST_F(ui_binding, PressCallsTheOperationWithTheScenesArguments) {
  Lobby& lobby = add<Lobby>("Lobby");
  Text& name = add<Text>("Name");
  GameObject& panel = make("Panel");
  Button& play = add<Button>("Play");

  std::string map = "docks";
  play.onClick.add(bindCall(&lobby, &Lobby::start, 4, map));
  // The plain pointer given here becomes the Ref<Text> that greet() takes.
  play.onClick.add(bindCall(&lobby, &Lobby::greet, &name));
  // The target need not be a component: an operation of the GameObject itself binds the same way.
  play.onClick.add(bindCall(&panel, &GameObject::setActive, false));
  map = "yard";  // arguments were copied when bound
  name.setText("Ana");  // a reference argument reads its target at press time
  play.press();

  EXPECT_EQ(lobby.calls, (std::vector<std::string>{"start 4 docks", "greet Ana"}));
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(errors().empty());
}

TEST_F(ui_binding, GoneTargetOrArgumentIsLoggedInsteadOfCrashing) {
  struct Case {
    const char* what;
    bool destroyTarget;
    const char* error;
  };
  // The message names the type of whatever is gone, Lobby for the target and Text for the
  // argument, while the control and event stay the same.
  const Case cases[] = {
      {"target", true, "error in Button.onClick on \"Play\": missing Lobby: referenced object was destroyed"},
      {"argument", false, "error in Button.onClick on \"Play\": missing Text: referenced object was destroyed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases run in one engine, so the first one's error would otherwise still be in the log
    // when the second compares it with a single line.
    clearLog();
    Lobby& lobby = add<Lobby>("Lobby");
    Text& name = add<Text>("Name");
    Button& play = add<Button>("Play");
    play.onClick.add(bindCall(&lobby, &Lobby::greet, &name));
    // Counts a listener added after the broken one, to show that the failure costs only its own
    // call.
    int after = 0;
    play.onClick.add([&] { ++after; });
    engine.destroy(c.destroyTarget ? lobby.gameObject() : name.gameObject());
    // Lets a frame pass, so that a destruction put off until the frame's end is also done before
    // the press.
    frames(1);

    play.press();
    EXPECT_EQ(errors(), std::vector<std::string>{c.error});
    EXPECT_EQ(after, 1);
  }
}

TEST_F(ui_binding, ValueBindingsPassWhatTheControlReports) {
  Lobby& lobby = add<Lobby>("Lobby");
  Slider& volume = add<Slider>("Volume");
  Toggle& mute = add<Toggle>("Mute");
  InputField& name = add<InputField>("Name");
  // No arguments are fixed here: the float, bool or string that the event reports is what the
  // operation receives.
  volume.onChange.add(bindValue(&lobby, &Lobby::setVolume));
  mute.onChange.add(bindValue(&lobby, &Lobby::setMuted));
  name.onSubmit.add(bindValue(&lobby, &Lobby::rename));

  volume.drag(0.5F);
  mute.click();
  name.type("Bea");
  // Only onSubmit is bound, so typing alone adds nothing to the calls and the name arrives once,
  // here.
  name.submit();
  EXPECT_EQ(lobby.calls, (std::vector<std::string>{"volume 0.500000", "muted", "rename Bea"}));
}

}  // namespace
}  // namespace arena
