// The window's loop on the real game, with no display: SDL events pushed
// into the queue reach the game through WindowSession, exactly as a
// player's keyboard and mouse would.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/host/sdl/window_app.h"
#include "match/arena_character.h"
#include "match/room_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/control.h"
#include "platform/ui/input_field.h"
#include "profile/keys.h"
#include "app/autopilot.h"
#include "scenes/scene_names.h"
#include "support/temp_dir.h"
#include "app/host/touch.h"
#include "window/window_fixture.h"

namespace arena::testing {
namespace {

namespace names = scene_names;
using window::InputMapping;
using window::Sound;
using window::WindowSession;

// The fixed seed makes runs repeatable; a test that needs another one overwrites it in the
// returned copy.
app::Options optionsFor(const prefs::testing::TempDir& dir) {
  app::Options o;
  o.profile = dir.path().string();
  o.seed = 7;
  o.window = true;
  return o;
}

// The order of the members matters. The log callback writes to lines, the game uses the profile
// folder, and the session is built on the game's engine and the screen's window. Each is declared
// after what it needs, so it is also destroyed before it.
class WindowSessionTest : public ::testing::Test {
 protected:
  WindowSessionTest()
      : screen(1280, 720),
        game(optionsFor(profile), [this](const std::string& line) { lines.push_back(line); }),
        session(game.engine, screen.window(), render::Renderer::defaultFontPath()) {
    // The session already exists when the game starts. The flush then drops events that creating
    // the window left in the queue, so the first poll sees only what a test pushed.
    game.start();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  Engine& engine() { return game.engine; }

  // Real time in displayed frames of 1/60 s: events, steps, a picture.
  void frames(int n) {
    // Events are polled before the step, so input pushed before the call already counts in the
    // first step.
    for (int i = 0; i < n; ++i) {
      session.pollEvents();
      session.step(1.0 / 60);
      // The count restarts with each call: frames(10) draws at 0 and 6, while frames(1) always
      // draws.
      if (i % 6 == 0) session.draw();
    }
  }
  // The limit is game time, not wall time: 20 seconds are 1200 single frames, however long they
  // take to compute.
  bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      frames(1);
    }
    // Looks once more, since the last frame may have brought the condition about.
    return done();
  }

  // SDL copies the event into its queue, so callers can pass locals. It returns 1 only when the
  // event was added; 0 means a filter dropped it.
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void mouseButton(int px, int py, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = px;
    e.button.y = py;
    push(e);
  }
  // Only the key symbol is filled in; the scan code and modifiers stay zero.
  void key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
  }
  void text(const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a fixed array of 32 bytes with its terminator, so longer text would be cut;
    // keep typed pieces short.
    SDL_strlcpy(e.text.text, typed, sizeof e.text.text);
    push(e);
  }
  // A click at the centre of the named control, in window pixels.
  void click(std::string_view name) {
    GameObject* object = engine().find(name);
    ASSERT_NE(object, nullptr) << name << " is not on screen";
    auto* control = object->getComponent<Control>();
    ASSERT_NE(control, nullptr) << name << " is not a control";
    // The rect is in canvas units with the origin at the bottom left, while SDL counts pixels from
    // the top left. The viewport converts between them, so clicks still land if the window's size
    // changes.
    const Rect r = control->rect;
    const render::Viewport v = screen.view();
    const int px = static_cast<int>(v.x(r.x + r.width / 2));
    const int py = static_cast<int>(v.y(r.y + r.height / 2));
    // Press and release are queued together and taken by the one poll that follows.
    mouseButton(px, py, true);
    mouseButton(px, py, false);
    frames(1);
  }

  // The scene index can change before the screen has settled, so another half second is played
  // before anything is clicked.
  void toLobby() {
    ASSERT_TRUE(waitFor([&] { return engine().activeSceneIndex() == names::kLobby; })) << "the lobby never loaded";
    frames(30);
  }
  // Also works from the lobby: the wait then ends at once and only the extra half second passes.
  void toArena() {
    toLobby();
    click(names::kOpenRooms);
    frames(20);
    click(names::playRoom(0));
    // The room's controller object is the sign that the arena has loaded.
    ASSERT_TRUE(waitFor([&] { return engine().find(RoomController::kObjectName) != nullptr; }))
        << "the arena never loaded";
    frames(10);
  }
  // Gives the origin when there is no player object.
  Vec3 playerAt() {
    GameObject* player = engine().find(ArenaCharacter::kPlayerName);
    return player != nullptr ? player->transform().position() : Vec3{};
  }

  prefs::testing::TempDir profile;
  std::vector<std::string> lines;
  GlScreen screen;
  app::GameSetup game;
  WindowSession session;
};

TEST_F(WindowSessionTest, ClickingTheRoomsPlayButtonLoadsTheArena) {
  toArena();
  EXPECT_GE(engine().activeSceneIndex(), names::kFirstArena);
  EXPECT_EQ(window::screenName(engine()), "arena");
  EXPECT_TRUE(window::arenaInPlay(engine()));
}

TEST_F(WindowSessionTest, HoldingWMovesThePlayerAndLettingGoStopsIt) {
  toArena();
  // A second without keys comes first, so that the movement measured later can only be put down to
  // W.
  const Vec3 start = playerAt();
  frames(60);
  EXPECT_LT((playerAt() - start).length(), 0.2F) << "the player moved with no key held";

  key(SDLK_w, true);
  frames(60);
  const Vec3 held = playerAt();
  EXPECT_GT((held - start).length(), 1.0F) << "a second of W did not move the player";

  key(SDLK_w, false);
  // Half a second to come to rest before the stopping place is noted.
  frames(30);
  const Vec3 released = playerAt();
  frames(60);
  EXPECT_LT((playerAt() - released).length(), 0.2F) << "the player kept walking after W was let go";
}

TEST_F(WindowSessionTest, AKeyTappedWithinOneFrameIsStillSeenForOneStep) {
  toArena();
  key(SDLK_2, true);
  key(SDLK_2, false);
  // Polling and the two halves of a step are called by hand, so the key can be looked at between
  // them. Both events are taken by one poll, yet the release must wait until afterStep, or the
  // game would never see the tap.
  session.pollEvents();
  session.input().beforeStep();
  EXPECT_TRUE(engine().input().key('2'));
  session.input().afterStep();
  EXPECT_FALSE(engine().input().key('2'));
}

TEST_F(WindowSessionTest, MouseMovementTurnsIntoAxesForOneStepOnlyWhileFighting) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // Only the relative movement is set, as that is what turns the camera.
  motion.motion.xrel = 30;
  motion.motion.yrel = 10;

  toLobby();
  push(motion);
  session.pollEvents();
  session.input().beforeStep();
  EXPECT_EQ(engine().input().axis("Mouse X"), 0.0F) << "menus do not turn the camera";
  session.input().afterStep();

  toArena();
  push(motion);
  push(motion);
  session.pollEvents();
  session.input().beforeStep();
  // Two events of 30 and 10 pixels in one poll add up to 60 across and 20 down; the vertical axis
  // has its sign turned.
  EXPECT_FLOAT_EQ(engine().input().axis("Mouse X"), 60 * InputMapping::kMouseScale);
  EXPECT_FLOAT_EQ(engine().input().axis("Mouse Y"), -20 * InputMapping::kMouseScale);  // moving down looks down
  session.input().afterStep();
  // A second step without new events must read zero, because the first one used the movement up.
  session.input().beforeStep();
  EXPECT_EQ(engine().input().axis("Mouse X"), 0.0F) << "movement counted twice";
  session.input().afterStep();
}

TEST_F(WindowSessionTest, MouseButtonsFireAndAimInTheArena) {
  toArena();
  mouseButton(640, 360, true, SDL_BUTTON_LEFT);
  mouseButton(640, 360, true, SDL_BUTTON_RIGHT);
  session.pollEvents();
  EXPECT_TRUE(engine().input().mouseButton(0));
  EXPECT_TRUE(engine().input().mouseButton(1));
  // The cue counter is a running total, so the test compares it with its value just before the
  // second of fire.
  const int shots = session.sound().heard(Sound::Cue::Shot);
  frames(60);
  EXPECT_GT(session.sound().heard(Sound::Cue::Shot), shots) << "a second of fire made no shot sound";
  mouseButton(640, 360, false, SDL_BUTTON_LEFT);
  mouseButton(640, 360, false, SDL_BUTTON_RIGHT);
  frames(1);
  EXPECT_FALSE(engine().input().mouseButton(0));
  EXPECT_FALSE(engine().input().mouseButton(1));
}

TEST_F(WindowSessionTest, EscapePausesAndResumesAndFreesTheFireButton) {
  toArena();
  // No release is ever pushed for this press, so it must be the pause that lets the button go.
  mouseButton(640, 360, true);
  frames(2);
  // Down and up within one poll make a single toggle; the same pair further down resumes.
  key(SDLK_ESCAPE, true);
  key(SDLK_ESCAPE, false);
  frames(2);
  EXPECT_NE(engine().find(names::kPausePanel), nullptr) << "Escape did not open the pause panel";
  EXPECT_FALSE(window::arenaInPlay(engine()));
  EXPECT_FALSE(engine().input().mouseButton(0)) << "still firing behind the pause panel";
  EXPECT_EQ(window::screenName(engine()), "pause");

  key(SDLK_ESCAPE, true);
  key(SDLK_ESCAPE, false);
  frames(2);
  EXPECT_EQ(engine().find(names::kPausePanel), nullptr) << "Escape did not resume";
  EXPECT_TRUE(window::arenaInPlay(engine()));
}

TEST_F(WindowSessionTest, TypingANameAndSavingItStoresTheName) {
  toLobby();
  click(names::kOpenAccount);
  frames(10);
  click(names::kNameInput);
  ASSERT_NE(session.input().focusedField(), nullptr) << "clicking the field did not focus it";
  // Everything up to the next frame is queued and handled in order: Zed loses its last letter to
  // Backspace, and lda makes it Zelda.
  text("Zed");
  key(SDLK_BACKSPACE, true);
  text("lda");
  // A key event alone adds no letter, since text arrives as separate text events. The field must
  // therefore still read Zelda.
  key(SDLK_m, true);  // a letter typed as text must not toggle the sound
  frames(1);
  auto* field = engine().find(names::kNameInput)->getComponent<InputField>();
  EXPECT_EQ(field->text(), "Zelda");
  EXPECT_EQ(engine().prefs().getInt(Sound::kMuteKey), 0);

  click(names::kLoginButton);
  frames(30);
  // The name is looked up in the preferences only after the button is clicked and half a second
  // has passed.
  EXPECT_EQ(engine().prefs().getString(keys::kUsername), "Zelda");
}

// A phone's keyboard hands over the field's whole text after every change,
// with corrections anywhere in it; the field follows through its own path.
TEST_F(WindowSessionTest, AnOnScreenKeyboardsTextReplacesTheFieldsText) {
  toLobby();
  click(names::kOpenAccount);
  frames(10);
  click(names::kNameInput);
  auto& field = engine().find(names::kNameInput)->requireComponent<InputField>();
  // The steps share one field, so each starts from the text the previous one left, and their order
  // is part of the test.
  const struct {
    const char* keyboard;
    const char* field;
  } steps[] = {
      {"Zed", "Zed"},
      {"Zedd", "Zedd"},
      {"Zoë", "Zo\xC3\xAB"},                            // a correction in the middle, to two bytes
      {"Zo", "Zo"},                                     // the two-byte letter goes whole
      {"Zo\xE5\xB0\x8F\xE7\x8E\x8B", "Zo\xE5\xB0\x8F\xE7\x8E\x8B"},  // Chinese from an input method
      {"", ""},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},     // the field's 16 characters
  };
  // The text is replaced directly, with no event or frame between, so the field must have changed
  // when the call returns.
  for (const auto& step : steps) {
    session.input().replaceText(step.keyboard);
    EXPECT_EQ(field.text(), step.field) << step.keyboard;
  }
  session.input().stopTyping(false);
  EXPECT_EQ(session.input().focusedField(), nullptr);
  // The field keeps its 16 letters from the last step, so any text that got through would show.
  session.input().replaceText("Zed");
  EXPECT_EQ(field.text(), "ABCDEFGHIJKLMNOP") << "a field no longer focused takes no text";
}

TEST_F(WindowSessionTest, ButtonClicksAreHeardUnlessMuted) {
  toLobby();
  const int before = session.sound().heard(Sound::Cue::Click);
  click(names::kOpenAccount);
  frames(2);
  EXPECT_GT(session.sound().heard(Sound::Cue::Click), before);

  // No field has the focus here, so M acts as the mute key instead of being swallowed by typing.
  key(SDLK_m, true);
  key(SDLK_m, false);
  frames(1);
  EXPECT_EQ(engine().prefs().getInt(Sound::kMuteKey), 1);
  // Counted again after muting, because the total keeps the earlier clicks; a muted click must not
  // raise it.
  const int muted = session.sound().heard(Sound::Cue::Click);
  click(names::kOpenRooms);
  frames(2);
  EXPECT_EQ(session.sound().heard(Sound::Cue::Click), muted);
}

TEST_F(WindowSessionTest, TheTouchStickWalksAndTheFireButtonShoots) {
  toArena();
  auto fingerAt = [&](Uint32 type, SDL_FingerID id, float cx, float cy) {
    const render::Viewport v = screen.view();
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, so pixels are divided by its size.
    // The two numbers must match the fixture's screen.
    e.tfinger.x = v.x(cx) / 1280.0F;
    e.tfinger.y = v.y(cy) / 720.0F;
    push(e);
  };
  const Rect stick = window::TouchControls::kStick;
  const float sx = stick.x + stick.width / 2;
  const float sy = stick.y + stick.height / 2;
  const Vec3 before = playerAt();
  fingerAt(SDL_FINGERDOWN, 1, sx, sy);
  // Canvas y grows upwards, so half the height above the centre is the stick's top edge. The
  // finger's id ties this movement and the later release to the same touch.
  fingerAt(SDL_FINGERMOTION, 1, sx, sy + stick.height / 2);  // pushed all the way up: forward
  frames(30);
  EXPECT_TRUE(session.touch().visible);
  EXPECT_GT((playerAt() - before).length(), 0.5F) << "the stick walks the player";
  fingerAt(SDL_FINGERUP, 1, sx, sy);
  frames(2);
  const Vec3 stopped = playerAt();
  frames(20);
  EXPECT_LT((playerAt() - stopped).length(), 0.05F) << "letting go stops";

  const Rect fire = window::TouchControls::kFire;
  // A different finger id makes this a new touch, apart from the one that held the stick.
  fingerAt(SDL_FINGERDOWN, 2, fire.x + fire.width / 2, fire.y + fire.height / 2);
  frames(2);
  EXPECT_TRUE(engine().input().mouseButton(0)) << "the fire button holds the trigger";
  fingerAt(SDL_FINGERUP, 2, fire.x + fire.width / 2, fire.y + fire.height / 2);
  frames(2);
  EXPECT_FALSE(engine().input().mouseButton(0));
}

// Every screen a player reaches, drawn by the real renderer: each fills the
// window with more than its backdrop, and (with ARENA_SCREENSHOT_DIR) is saved.
TEST_F(WindowSessionTest, EveryScreenIsDrawn) {
  // Draws explicitly, because the last of the preceding frames may not have been drawn, and reads
  // the pixels straight afterwards.
  const auto shot = [&](const std::string& name) {
    session.draw();
    screen.grab();
    EXPECT_TRUE(screen.save(screenshotPath("screen-" + name + ".png")));
    // Many colours: a screen with its parts, not a cleared window.
    int changes = 0;
    // A 9-pixel grid keeps this quick: 80 rows of 143 pairs at 1280x720.
    for (int y = 0; y < screen.height(); y += 9) {
      for (int x = 1; x < screen.width(); x += 9) {
        const Rgb a = screen.pixel(x - 1, y), b = screen.pixel(x, y);
        // Each pair is two touching pixels, so edges count and smooth gradients hardly do. Three
        // channels differing by 8 sum to 24 and do not count; by 9 they sum to 27 and do.
        changes += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
      }
    }
    EXPECT_GT(changes, 60) << name;
  };
  // One game walks through all the screens, so each click relies on the screen the previous step
  // left open.
  toLobby();
  shot("lobby");
  click(names::kOpenAccount);
  frames(10);
  shot("account");
  click(names::kOpenWeaponShop);
  frames(30);
  shot("shop-weapons");
  click(names::kOpenCosmeticShop);
  frames(30);
  shot("shop-cosmetics");
  click(names::kOpenRooms);
  frames(20);
  click(names::playRoom(0));
  ASSERT_TRUE(waitFor([&] { return engine().find(RoomController::kObjectName) != nullptr; }));
  frames(90);
  shot("arena");
  key(SDLK_ESCAPE, true);
  key(SDLK_ESCAPE, false);
  frames(2);
  shot("pause");
  click(names::kOpenConfigButton);
  frames(2);
  shot("settings");
  // Each click plays a frame, so the settings have handled Cancel before Resume is looked up
  // behind them.
  click(names::kCancelConfigButton);
  click(names::kResumeButton);
  // The match's end as the player's fall brings it.
  engine().find(RoomController::kObjectName)->requireComponent<RoomController>().EndGame();
  frames(30);
  shot("results");
}

TEST_F(WindowSessionTest, TheWindowClosingEndsTheSession) {
  toLobby();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // The poll in this frame takes the event; the session only raises a flag, and ending the loop is
  // left to its caller.
  frames(1);
  EXPECT_TRUE(session.quitRequested());
}

}  // namespace
}  // namespace arena::testing

namespace arena::testing {
namespace {

// With the autopilot at the controls the window only shows the game: it plays
// as well as it does headless, since the window never touches its input.
TEST(WindowAutopilot, PlaysAMatchThroughTheWindowAsItDoesHeadless) {
  prefs::testing::TempDir dir;
  // Starts from the shared options, then replaces the seed and asks for one match in room 0.
  app::Options o = optionsFor(dir);
  o.autopilot = true;
  o.matches = 1;
  o.room = 0;
  o.seed = 3;
  GlScreen screen(640, 360);
  std::vector<std::string> lines;
  app::GameSetup game(o, [&lines](const std::string& line) { lines.push_back(line); });
  // The autopilot is added before the game starts, and the reference stays in use until the end to
  // follow its outcome.
  Autopilot& pilot = game.addAutopilot(o, [&lines](const std::string& line) { lines.push_back(line); });
  WindowSession session(game.engine, screen.window(), render::Renderer::defaultFontPath(), true);
  game.start();
  // At most 24000 steps, or 400 seconds of game time. The loop never polls events, so the
  // autopilot's is the only input.
  for (int i = 0; i < 60 * 400 && pilot.outcome() == Autopilot::Outcome::Running; ++i) {
    session.step(1.0 / 60);
    // Two pictures per second of game time are enough to run the renderer alongside the match.
    if (i % 30 == 0) session.draw();
  }
  // A run that used up its steps is still Running and fails here. The size is asserted next,
  // before the first summary is read.
  ASSERT_EQ(pilot.outcome(), Autopilot::Outcome::Done);
  ASSERT_EQ(pilot.summaries().size(), 1U);
  EXPECT_GT(pilot.summaries()[0].kills, 0);
}

}  // namespace
}  // namespace arena::testing
