// The account panel, the channel's test tools and the daily game-centre gift.

#include <functional>
#include <string>

#include "channel/demo.h"
#include "channel/vivo_script.h"
#include "platform/ui/binding.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "profile/user_controller.h"
#include "scenes/lobby_parts.h"
#include "scenes/lobby_profile_link.h"
#include "scenes/scene_names.h"
#include "scenes/ui_builders.h"
#include "settings/adgg_type.h"

namespace arena::scenes::lobby {
namespace {

constexpr std::size_t kNameLimit = 16;

// A listener for a control's change that runs a bound call and drops the value.
template <class V>
std::function<void(V)> thenCall(std::function<void()> call) {
  return [call = std::move(call)](V) { call(); };
}

// An input field whose text is copied into a hidden child "Value" as it
// changes, for the operations that read a Text rather than a field.
struct MirroredField {
  InputField& field;
  Text& value;
};

MirroredField makeMirroredField(GameObject& parent, std::string_view name, std::string placeholder, Rect rect,
                                std::size_t limit) {
  InputField& field = ui::makeInputField(parent, std::string(name), std::move(placeholder), rect, limit);
  Text& value = ui::makeText(field.gameObject(), "Value", "", rect, 22, TextAlign::Left);
  value.gameObject().setActive(false);
  field.onChange.add(bindValue(&value, &Text::setText));
  return {field, value};
}

Text& makeErrorText(GameObject& parent, std::string name, Rect rect) {
  Text& error = ui::makeText(parent, std::move(name), "", rect, 16, TextAlign::Left);
  error.setColor({1, 0.35F, 0.3F, 1});
  return error;
}

// The edit form on the right half: its inputs are only checked for being
// filled in. The password is never copied anywhere.
void buildEditForm(GameObject& panel, UserController& controller) {
  const Rect p = kPanelRect;
  GameObject& form = ui::makePanel(panel, "EditForm", ui::within(p, 410, 60, 370, 400), {0.12F, 0.14F, 0.19F, 1})
                         .gameObject();
  ui::makeText(form, "Caption", "Edit account", ui::within(p, 420, 410, 350, 40), 22);
  const MirroredField email = makeMirroredField(form, "Email", "Email", ui::within(p, 425, 350, 340, 44), 64);
  controller.EmailError = &makeErrorText(form, "EmailError", ui::within(p, 425, 326, 340, 22));
  InputField& password = ui::makeInputField(form, "Password", "Password", ui::within(p, 425, 270, 340, 44), 64);
  controller.PasswordError = &makeErrorText(form, "PasswordError", ui::within(p, 425, 246, 340, 22));
  const MirroredField username = makeMirroredField(form, "Username", "Username", ui::within(p, 425, 190, 340, 44),
                                                   kNameLimit);
  controller.UsernameError = &makeErrorText(form, "UsernameError", ui::within(p, 425, 166, 340, 22));
  Button& confirm = ui::makeButton(form, "EditConfirm", "Confirm", ui::within(p, 485, 90, 220, 50));

  controller.Email = &email.field;
  controller.Password = &password;
  controller.Username = &username.field;
  controller.Edit = form;
  email.field.onChange.add(
      thenCall<const std::string&>(bindCall(&controller, &UserController::ChengeEmail, &email.value)));
  username.field.onChange.add(
      thenCall<const std::string&>(bindCall(&controller, &UserController::ChengeUsername, &username.value)));
  confirm.onClick.add(bindCall(&controller, &UserController::OnClickEdit));
}

}  // namespace

void buildAccountPanel(const Lobby& lobby, GameObject& panel, Text& nameDisplay) {
  const Rect p = kPanelRect;
  ui::makeText(panel, "Title", "Account", ui::within(p, 20, 470, 760, 50), 34);

  // The display name on the left half: typed into the profile as it changes,
  // stored and shown in the header by the login button.
  ui::makeText(panel, "NameCaption", "Display name", ui::within(p, 30, 410, 340, 36), 20, TextAlign::Left);
  const MirroredField name = makeMirroredField(panel, scene_names::kNameInput, "Type a name",
                                               ui::within(p, 30, 360, 340, 48), kNameLimit);
  Button& login = makeMenuButton(lobby, panel, std::string(scene_names::kLoginButton), "Save name",
                                 ui::within(p, 30, 296, 340, 50));
  Toggle& autoLogin = ui::makeToggle(panel, std::string(scene_names::kAutoLoginToggle), "Sign in automatically",
                                     ui::within(p, 30, 240, 340, 40), true);

  auto& link = panel.addComponent<ProfileLink>();
  link.nameValue = &name.value;
  link.nameDisplay = &nameDisplay;
  link.autoLogin = &autoLogin;
  name.field.onChange.add(thenCall<const std::string&>(bindCall(&link, &ProfileLink::GetUsername)));
  login.onClick.add(bindCall(&link, &ProfileLink::OnclickLoginAndroid));
  autoLogin.onChange.add(thenCall<bool>(bindCall(&link, &ProfileLink::CheckUncheck)));

  buildEditForm(panel, panel.addComponent<UserController>());
}

void buildChannelTools(GameObject& tools) {
  ui::makePanel(tools, "Backdrop", kToolsRect, {0.10F, 0.10F, 0.14F, 0.85F});
  auto& demo = tools.addComponent<Demo>();
  demo.goodnum = &ui::makeText(tools, "RewardCount", "0", ui::within(kToolsRect, 10, 486, 100, 36), 22);
  // The test menu, which the channel hides from second 2 to second 4 of the
  // lobby, holds only the advert tests; the channel's pages and the exit sit
  // beside it, so they never blink out of reach.
  GameObject& menu = tools.createChild("ChannelButtons");
  GameObject& pages = tools.createChild("ChannelPages");
  demo.menu = menu;

  struct Tool {
    const char* name;
    const char* label;
    void (Demo::*call)();
    bool advert;  // a test of the channel's adverts, hidden while it has them off
  };
  const Tool list[] = {
      {"Interstitial", "Advert", &Demo::showInsert, true},  {"Video", "Video", &Demo::showVideo, true},
      {"Banner", "Banner", &Demo::showBanner, true},        {"NativeAd", "Native", &Demo::showNative, true},
      {"HideNative", "Hide ad", &Demo::hidNative, true},    {"MoreGames", "More", &Demo::more, false},
      {"Privacy", "Privacy", &Demo::yszc, false},           {"GameCenter", "Centre", &Demo::enterGameCenter, false},
      {"Exit", "Exit", &Demo::exitgame, false},
  };
  float y = 430;
  for (const Tool& tool : list) {
    Button& button = ui::makeButton(tool.advert ? menu : pages, tool.name, tool.label,
                                    ui::within(kToolsRect, 10, y, 100, 40));
    button.onClick.add(bindCall(&demo, tool.call));
    if (tool.advert) button.gameObject().addComponent<ADGGType>();
    y -= 48;
  }
}

void buildDailyGift(GameObject& holder) {
  auto& daily = holder.addComponent<VivoScript>();
  Button& gift = ui::makeButton(holder, "DailyGift", "Daily gift", {1100, 662, 160, 46}, {0.85F, 0.45F, 0.15F, 1});
  gift.onClick.add(bindCall(&daily, &VivoScript::clickbtn));

  const Rect box{440, 200, 400, 300};
  GameObject& invite = ui::makePanel(holder, "GameCenterInvite", box).gameObject();
  ui::makeText(invite, "Title", "Daily gift", ui::within(box, 20, 236, 360, 50), 30);
  ui::makeText(invite, "Message", "Visit the game centre once a day for a reward", ui::within(box, 20, 160, 360, 60),
               20);
  Button& enter = ui::makeButton(invite, "EnterGameCenter", "Go there", ui::within(box, 40, 80, 320, 50));
  enter.onClick.add(bindCall(&daily, &VivoScript::open));
  Button& close = ui::makeButton(invite, "CloseInvite", "Later", ui::within(box, 40, 20, 320, 46));
  close.onClick.add(bindCall(&invite, &GameObject::setActive, false));
  invite.setActive(false);

  daily.btn1 = gift.gameObject();
  daily.btn2 = enter.gameObject();
  daily.gamecenterLayer = invite;
}

}  // namespace arena::scenes::lobby
