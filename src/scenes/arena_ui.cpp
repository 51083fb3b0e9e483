/*
 * Builds the arena's screens and connects them in two passes. The first lays out the HUD and five
 * hidden panels on one canvas and collects what later code needs in an ArenaScreens. The second
 * needs the match and the player's health: it hands the widgets to the room controller, gives the
 * display components their sources and binds buttons and sliders to operations. Between the passes
 * several references are still unset, so no panel may open and no frame may run until both are
 * done. Positions are in canvas units, with y counting up from the bottom.
 */
#include "scenes/arena_ui.h"

#include <string>
#include <string_view>

#include "match/room_controller.h"
#include "platform/shooter/health.h"
#include "platform/ui/binding.h"
#include "platform/ui/image.h"
#include "scenes/arena_components.h"
#include "scenes/scene_names.h"
#include "scenes/ui_builders.h"
#include "settings/configurations.h"
#include "settings/nomoney_panel.h"
#include "settings/panels.h"

namespace arena::scenes {
namespace {

namespace names = scene_names;

// Shared by the HUD's captions and numbers and the rows of the panels.
constexpr float kRowFont = 28;
constexpr float kButtonWidth = 260;
constexpr float kButtonHeight = 64;
constexpr Color kGold{0.95F, 0.78F, 0.20F, 1};

// A backdrop centred on the screen; the panel's widgets are laid out in it.
struct Panel {
  // A reference, not an owner: the scene's hierarchy holds the object, and a Panel lives only
  // while its widgets are laid out.
  GameObject& object;
  Rect rect;
};

// Each panel starts here: a backdrop in the middle of the screen, returned with its rectangle so
// that widgets can be placed by offsets from its corner.
Panel centredPanel(GameObject& parent, std::string_view name, float width, float height) {
  const Rect rect = ui::centred(ui::kFullScreen, width, height);
  // Opaque, and the fight behind it dimmed ("modal"), so no text below shows through.
  Image& backdrop = ui::makePanel(parent, std::string(name), rect, ui::kModalColor);
  backdrop.sprite = "modal";
  GameObject& object = backdrop.gameObject();
  // Hidden until a button or the match opens it. ResultsTitle and LevelUpCaption use references in
  // onEnable that are set only by wireArenaScreens, so enabling their panels earlier would fail.
  object.setActive(false);
  return {object, rect};
}

// Ends 14 below the panel's top edge: in the pause panel, 380 high, it spans 310 to 366. The
// results panel finds this text again by the name "Title".
void title(const Panel& panel, std::string text) {
  ui::makeText(panel.object, "Title", std::move(text),
               ui::within(panel.rect, 0, panel.rect.height - 70, panel.rect.width, 56), 44);
}

// x and y count from the panel's lower left corner. The width is fixed, so a centred button needs
// x = (panel width - 260) / 2, which is 70 in the pause panel of 400.
Button& button(const Panel& panel, std::string_view name, std::string label, float x, float y) {
  return ui::makeButton(panel.object, std::string(name), std::move(label),
                        ui::within(panel.rect, x, y, kButtonWidth, kButtonHeight));
}

// A caption on the left and its number on the right, one row of a panel.
Text& valueRow(const Panel& panel, std::string name, std::string caption, float y) {
  ui::makeText(panel.object, name + "Caption", std::move(caption), ui::within(panel.rect, 60, y, 320, 44), kRowFont,
               TextAlign::Left);
  // Only the number is returned, since the caption never changes. In the 720 wide results panel
  // the row runs from 60 to 660, leaving 60 free on both sides.
  return ui::makeText(panel.object, std::move(name), "0", ui::within(panel.rect, 400, y, 260, 44), kRowFont,
                      TextAlign::Right);
}

Slider& labelledSlider(const Panel& panel, std::string_view name, std::string caption, float y, float low,
                       float high, float value) {
  ui::makeText(panel.object, std::string(name) + "Caption", std::move(caption), ui::within(panel.rect, 40, y, 180, 40),
               kRowFont, TextAlign::Left);
  // The slider is 28 high in a row of 40, so the 6 added to y centres it beside its caption.
  return ui::makeSlider(panel.object, std::string(name), ui::within(panel.rect, 230, y + 6, 220, 28), low, high, value);
}

// A bar the player watches but does not drag.
Slider& bar(GameObject& parent, std::string name, Rect rect) {
  // The range of 0 to 1 lets callers set a fraction directly, as the HUD does with the player's
  // health.
  Slider& slider = ui::makeSlider(parent, std::move(name), rect, 0, 1, 0);
  slider.interactable = false;
  return slider;
}

// The HUD has no panel rectangle, so its positions are absolute on the canvas. Within it, backs
// are made before what lies on them, or they would cover the bar and the numbers.
void buildHud(GameObject& canvas, ArenaScreens& out) {
  GameObject& hud = canvas.createChild(std::string(names::kHud));
  out.hud = hud.addComponent<ArenaHud>();
  // Top left: health as a bar with its number on it; top right: kills and this match's coins.
  ui::makePanel(hud, "HealthBack", {20, 662, 300, 44}, {0.05F, 0.06F, 0.08F, 0.7F});
  // Inset by 6 on every side of its back: 20 + 6 = 26 across, 662 + 6 = 668 up, and 12 less in
  // width and height.
  out.hud->healthBar = bar(hud, "HealthBar", {26, 668, 288, 32});
  ui::makeText(hud, "HealthCaption", "HP", {34, 664, 56, 40}, kRowFont, TextAlign::Left);
  out.hud->healthText = ui::makeText(hud, std::string(names::kHealthText), "0", {90, 664, 120, 40}, kRowFont,
                                     TextAlign::Left);
  ui::makePanel(hud, "ScoreBack", {930, 662, 330, 44}, {0.05F, 0.06F, 0.08F, 0.7F});
  // The score row is packed by hand: caption 940 to 1030, kills to 1100, coin 1110 to 1138, coins
  // 1144 to 1254, inside a back that ends at 1260. Widening one part means moving those after it.
  ui::makeText(hud, "KillsCaption", "KILLS", {940, 664, 90, 40}, kRowFont, TextAlign::Left);
  out.hud->killsText = ui::makeText(hud, std::string(names::kKillsText), "0", {1030, 664, 70, 40}, kRowFont,
                                    TextAlign::Left);
  ui::makeImage(hud, "CoinIcon", "coin", {1110, 670, 28, 28}, {0.95F, 0.78F, 0.20F, 1});
  // Starts in the form ArenaHud writes, a plus sign before the number.
  out.hud->coinsText = ui::makeText(hud, "HudCoins", "+0", {1144, 664, 110, 40}, kRowFont, TextAlign::Left);
  // Bottom right: the weapon in hand.
  out.hud->weaponText = ui::makeText(hud, "HudWeapon", "", {900, 20, 360, 44}, kRowFont, TextAlign::Right);
  out.pauseButton = ui::makeButton(hud, std::string(names::kPauseButton), "II", {608, 660, 64, 44});
}

void buildPause(GameObject& canvas, ArenaScreens& out) {
  const Panel panel = centredPanel(canvas, names::kPausePanel, 400, 380);
  panel.object.addComponent<PausePanel>();
  title(panel, "PAUSED");
  out.pause = panel.object;
  // Buttons 64 high at steps of 80 leave gaps of 16.
  out.resume = button(panel, names::kResumeButton, "RESUME", 70, 200);
  out.openConfig = button(panel, names::kOpenConfigButton, "SETTINGS", 70, 120);
  out.quit = button(panel, names::kQuitButton, "QUIT MATCH", 70, 40);
  // The menu sits on the canvas, which stays active, and not on the panel it shows and hides. Its
  // results reference is still unset here, because that panel is built later.
  out.pauseMenu = canvas.addComponent<PauseMenu>();
  out.pauseMenu->panel = panel.object;
}

// "Configuracoes" stays active (the player's input looks it up when it
// starts); only its panel is shown and hidden.
void buildSettings(GameObject& canvas, ArenaScreens& out) {
  GameObject& holder = canvas.createChild(std::string(Configurations::kObjectName));
  auto& config = holder.addComponent<Configurations>();
  const Panel panel = centredPanel(holder, names::kSettingsPanel, 560, 360);
  title(panel, "SENSITIVITY");
  out.settings = panel.object;
  // Both ranges start above 0, so neither slider can pick a sensitivity of 0, which would stop the
  // view from turning.
  out.lookSlider = labelledSlider(panel, names::kLookSlider, "LOOK", 200, 0.2F, 8, 2);
  out.aimSlider = labelledSlider(panel, names::kAimSlider, "AIM", 130, 0.1F, 2, 1);
  config.SensibilidadeSlider = out.lookSlider;
  config.MiraSensibilidadeSlider = out.aimSlider;
  // This pair is narrower than the usual button so that both fit side by side: 30 to 260 and 300
  // to 530 in a panel of 560.
  out.cancelConfig = ui::makeButton(panel.object, std::string(names::kCancelConfigButton), "CANCEL",
                                    ui::within(panel.rect, 30, 30, 230, kButtonHeight), {0.45F, 0.25F, 0.25F, 1});
  out.saveConfig = ui::makeButton(panel.object, std::string(names::kSaveConfigButton), "SAVE",
                                  ui::within(panel.rect, 300, 30, 230, kButtonHeight));
  out.config = config;
}

void buildResults(GameObject& canvas, ArenaScreens& out) {
  const Panel panel = centredPanel(canvas, names::kResultsPanel, 720, 540);
  panel.object.addComponent<KilledPanel>();
  title(panel, "DEFEATED");
  out.results = panel.object;
  out.resultsTitle = panel.object.addComponent<ResultsTitle>();
  // Relies on title() having run above. The text given there is a placeholder, replaced each time
  // the panel is enabled.
  out.resultsTitle->title = panel.object.findChild("Title")->requireComponent<Text>();
  out.kills = valueRow(panel, "KillText", "KILLS", 360);
  out.coins = valueRow(panel, "CoinsText", "COINS EARNED", 295);
  ui::makeText(panel.object, "XPCaption", "XP", ui::within(panel.rect, 60, 220, 60, 40), kRowFont, TextAlign::Left);
  // The counting bar first, the bar as the match began drawn over it.
  const Rect barRect = ui::within(panel.rect, 130, 226, 530, 28);
  // Both bars share one rectangle, so the same fraction ends at the same point on each and they
  // can be compared directly.
  out.barUpto = bar(panel.object, "Barupto", barRect);
  out.barProgress = bar(panel.object, "Barprogress", barRect);
  // Two buttons of 260 with 40 between them leave 80 at each side: 80 to 340 and 380 to 640.
  out.home = button(panel, names::kHomeButton, "LOBBY", 80, 90);
  out.playAgain = button(panel, names::kPlayAgainButton, "PLAY AGAIN", 380, 90);
  // The fee of another go ("-700") as a price tag under its button, coin and
  // all, as the lobby shows prices, rather than as a score of the match.
  const Rect tag = ui::within(panel.rect, 380, 40, kButtonWidth, 40);
  // Offsets now count from the tag, not the panel: caption 0 to 120, coin 134 to 162, fee 168 to
  // 260, the tag's full width.
  ui::makeText(panel.object, "PlayAgainCaption", "Entry fee", ui::within(tag, 0, 0, 120, 40), 22, TextAlign::Left);
  // Coin and fee share a parent so that FeeTag can hide both with one switch. The free word must
  // stay outside it, or it would vanish with them.
  GameObject& priced = panel.object.createChild("PlayAgainPrice");
  ui::makeImage(priced, "Coin", "coin", ui::within(tag, 134, 6, 28, 28), kGold);
  out.playAgainFee = ui::makeText(priced, "PlayAgainText", "0", ui::within(tag, 168, 0, 92, 40), 24, TextAlign::Left);
  out.playAgainFee->setColor(kGold);
  // Takes the same place as the coin and the fee; FeeTag keeps just one of the two visible.
  Text& freeWord = ui::makeText(panel.object, "PlayAgainFree", "Free", ui::within(tag, 134, 0, 126, 40), 24,
                                TextAlign::Left);
  freeWord.setColor(kGold);
  auto& feeTag = panel.object.addComponent<FeeTag>();
  feeTag.fee = out.playAgainFee;
  feeTag.priced = priced;
  feeTag.freeWord = freeWord.gameObject();
}

void buildLevelUp(GameObject& canvas, ArenaScreens& out) {
  const Panel panel = centredPanel(canvas, names::kLevelUpPanel, 460, 260);
  title(panel, "LEVEL UP!");
  out.levelUp = panel.object;
  out.levelCaption = panel.object.addComponent<LevelUpCaption>();
  // Empty until the panel opens, when LevelUpCaption writes the level.
  out.levelCaption->caption = ui::makeText(panel.object, "NewLevel", "", ui::within(panel.rect, 0, 120, panel.rect.width, 50), 34);
  out.levelCaption->caption->setColor({0.95F, 0.8F, 0.25F, 1});
  out.continueButton = button(panel, names::kContinueButton, "CONTINUE", 100, 40);
}

void buildNoCoin(GameObject& canvas, ArenaScreens& out) {
  const Panel panel = centredPanel(canvas, names::kNoCoinPanel, 460, 240);
  title(panel, "NOT ENOUGH COINS");
  // Like the lobby's and the shops' panels it asks for an interstitial; the
  // match shows the fee on the results panel, so its price text stays unset.
  panel.object.addComponent<NomoneyPanel>();
  out.noCoin = panel.object;
  out.noCoinClose = button(panel, names::kNoCoinClose, "OK", 100, 40);
}

// A slider's move calls an operation that reads the slider itself.
void onMove(Slider& slider, std::function<void()> call) {
  // The closure owns the call, so the temporary passed in need not outlive the wiring. The
  // slider's new value is dropped.
  slider.onChange.add([call = std::move(call)](float) { call(); });
}

}  // namespace

// Later code reaches the widgets through the returned references, so a builder must fill its own
// fields before this returns.
ArenaScreens buildArenaScreens(Scene& scene) {
  GameObject& canvas = ui::makeCanvas(scene, "ArenaCanvas").gameObject();
  ArenaScreens screens;
  // Hierarchy order is draw order: the later panels cover the earlier ones.
  buildHud(canvas, screens);
  buildPause(canvas, screens);
  buildSettings(canvas, screens);
  buildResults(canvas, screens);
  buildLevelUp(canvas, screens);
  buildNoCoin(canvas, screens);
  // Set last because the pause menu is built before the results panel. PauseMenu::Open reads this
  // reference without a check, so it must be set before the pause button works.
  screens.pauseMenu->results = screens.results;
  return screens;
}

// Call it once for each set of screens: listeners add up, so a second call would run every
// button's action twice.
void wireArenaScreens(const ArenaScreens& s, RoomController& match, Health& playerHealth) {
  match.DeadPanel = s.results;
  match.LevelUpPanel = s.levelUp;
  match.NoCoin = s.noCoin;
  match.KillText = s.kills;
  match.CoinsText = s.coins;
  match.PlayAgainText = s.playAgainFee;
  match.Barprogress = s.barProgress;
  match.Barupto = s.barUpto;
  // ArenaHud requires both of these in every frame, so they must be set before its first one.
  s.hud->health = playerHealth;
  s.hud->match = match;
  s.resultsTitle->health = playerHealth;
  s.levelCaption->match = match;

  s.playAgain->onClick.add(bindCall(&match, &RoomController::RestartGame));
  s.home->onClick.add(bindCall(&match, &RoomController::OnHome));
  // The match handles Play while the panel is still up; the second listener then closes it.
  s.continueButton->onClick.add(bindCall(&match, &RoomController::Play));
  s.continueButton->onClick.add(bindCall(s.levelUp, &GameObject::setActive, false));
  s.noCoinClose->onClick.add(bindCall(s.noCoin, &GameObject::setActive, false));

  s.pauseButton->onClick.add(bindCall(s.pauseMenu, &PauseMenu::Open));
  s.resume->onClick.add(bindCall(s.pauseMenu, &PauseMenu::Resume));
  // Game time runs again first, so the results bar can count.
  s.quit->onClick.add(bindCall(s.pauseMenu, &PauseMenu::Resume));
  // By now Resume has also closed the pause panel, so it does not stay up over what the match
  // shows next.
  s.quit->onClick.add(bindCall(&match, &RoomController::OnQuit));

  // The pause panel stays active underneath, so closing the settings, by either button, returns to
  // it with game time still held.
  s.openConfig->onClick.add(bindCall(s.config, &Configurations::OpenConfig));
  s.openConfig->onClick.add(bindCall(s.settings, &GameObject::setActive, true));
  s.saveConfig->onClick.add(bindCall(s.config, &Configurations::Save));
  s.saveConfig->onClick.add(bindCall(s.settings, &GameObject::setActive, false));
  s.cancelConfig->onClick.add(bindCall(s.config, &Configurations::Cancel));
  s.cancelConfig->onClick.add(bindCall(s.settings, &GameObject::setActive, false));
  // Bound after the sliders got their first values, so building them calls neither operation.
  onMove(*s.lookSlider, bindCall(s.config, &Configurations::Sensibilidade));
  onMove(*s.aimSlider, bindCall(s.config, &Configurations::ZoomSensibilidade));
}

}  // namespace arena::scenes
