// The display name, the account panel and the menu displays.

#include <string>

#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "profile/level_update.h"
#include "profile/update_money.h"
#include "profile/user_controller.h"
#include "profile_fixture.h"

namespace arena {
namespace {

using testing::ProfileTest;

TEST_F(ProfileTest, LoginStoresTheNameOrPlayerAndShowsIt) {
  PlayFabLogin& p = startProfile();
  // Both passes use the same profile, so the second also shows that a typed name replaces the
  // stored fallback: "" leaves "Player" in the store and on the label, then "abc" overwrites both.
  for (const std::string typed : {"", "abc"}) {
    Text& field = add<Text>("NameInput");
    field.setText(typed);
    p.GetUsername(&field);
    p.OnclickLoginAndroid();
    const std::string expected = typed.empty() ? "Player" : typed;
    EXPECT_EQ(store().getString("USERNAME"), expected);
    EXPECT_EQ(nameText->text(), expected);
    EXPECT_EQ(p.username, typed);  // the fallback is not copied back into memory
  }
}

TEST_F(ProfileTest, AutomaticLoginFollowsTheToggle) {
  PlayFabLogin& p = startProfile();
  Toggle& toggle = add<Toggle>("AutoLogin");
  toggle.setIsOn(false);
  p.CheckUncheck(&toggle);
  EXPECT_FALSE(p.AutomaticLogin);
  toggle.setIsOn(true);
  p.CheckUncheck(&toggle);
  EXPECT_TRUE(p.AutomaticLogin);
}

class AccountPanelTest : public ProfileTest {
 protected:
  // Only builds the objects and runs no frame, so that a test can still set the network state
  // before the profile and the panel start. Each test calls frames(1) itself before it clicks or
  // checks. Edit is a child of the panel and starts active.
  void SetUp() override {
    profile = &makeProfile();
    GameObject& panel = make("Account");
    edit = &make("Edit", &panel);
    user = &panel.addComponent<UserController>();
    user->Email = &add<InputField>("Email");
    user->Password = &add<InputField>("Password");
    user->Username = &add<InputField>("UsernameInput");
    user->EmailError = &add<Text>("EmailError");
    user->PasswordError = &add<Text>("PasswordError");
    user->UsernameError = &add<Text>("UsernameError");
    user->Edit = edit;
  }
  void fill(const char* email, const char* password, const char* name) {
    user->Email->setText(email);
    user->Password->setText(password);
    user->Username->setText(name);
  }
  // Joins the three labels in the order email, password, username, so one comparison also catches
  // a message on the wrong label. "||" means no message at all.
  std::string messages() const {
    return user->EmailError->text() + "|" + user->PasswordError->text() + "|" + user->UsernameError->text();
  }

  PlayFabLogin* profile = nullptr;
  GameObject* edit = nullptr;
  UserController* user = nullptr;
};

TEST_F(AccountPanelTest, EmptyInputsGetTheirMessages) {
  struct Case {
    const char* email;
    const char* password;
    const char* name;
    const char* messages;
  };
  const Case cases[] = {
      {"a@b", "pw", "ana", "||"},
      {"", "pw", "ana", "Email is obligatory||"},
      {"a@b", "", "ana", "|Password is obligatory|"},
      {"", "", "", "Email is obligatory|Password is obligatory|Username is obligatory"},
  };
  frames(1);
  for (const Case& c : cases) {
    // Clicking does not clear an earlier message, so without this the third case would still carry
    // the email message of the second and read "Email is obligatory|Password is obligatory|".
    for (Text* t : {&*user->EmailError, &*user->PasswordError, &*user->UsernameError}) t->setText("");
    fill(c.email, c.password, c.name);
    user->OnClickEdit();
    EXPECT_EQ(messages(), c.messages) << c.email << "/" << c.password << "/" << c.name;
  }
  EXPECT_FALSE(store().hasKey("PASSWORD"));
}

TEST_F(AccountPanelTest, AMessageStaysAfterItsInputIsFilledIn) {
  frames(1);
  fill("", "pw", "ana");
  user->OnClickEdit();
  fill("a@b", "pw", "ana");
  user->OnClickEdit();
  EXPECT_EQ(user->EmailError->text(), "Email is obligatory");
}

TEST_F(AccountPanelTest, EditPanelFollowsTheNetwork) {
  engine.device().setReachability(Reachability::CarrierData);
  frames(1);
  EXPECT_FALSE(edit->activeSelf());  // "AUTAND" is never written, so it reads 0
}

TEST_F(AccountPanelTest, EditPanelKeepsItsSceneVisibilityOffline) {
  engine.device().setReachability(Reachability::NotReachable);
  frames(1);
  // Active since SetUp. With a connection the same first frame hides it, so staying active means
  // that being offline left it alone.
  EXPECT_TRUE(edit->activeSelf());
}

TEST_F(AccountPanelTest, ChangingTheNameInTheFormOnlyTouchesMemory) {
  frames(1);
  Text& typed = add<Text>("Typed");
  typed.setText("Bea");
  user->ChengeUsername(&typed);
  EXPECT_EQ(profile->username, "Bea");
  // The store started empty and start-up seeds no name, so the key could only have come from this
  // change. The login click is what stores a name.
  EXPECT_FALSE(store().hasKey("USERNAME"));
}

TEST_F(ProfileTest, CoinDisplayFollowsTheStoreEveryFrame) {
  startProfile();
  // Start-up seeded the balance with 0. Deleting the key makes sure the "0" below comes from a
  // missing key.
  store().deleteKey("COINS");
  auto& money = add<UpdateMoney>("Wallet");
  money.MoneyText = &add<Text>("Coins");
  money.UsernameText = &add<Text>("Name");
  frames(1);
  EXPECT_EQ(money.MoneyText->text(), "0");
  EXPECT_EQ(money.UsernameText->text(), "");
  store().setInt("COINS", 250);
  store().setString("USERNAME", "Ana");
  frames(1);
  EXPECT_EQ(money.MoneyText->text(), "250");
  EXPECT_EQ(money.UsernameText->text(), "");  // the name is read once, at the first run
}

TEST_F(ProfileTest, CoinDisplayWithoutTextsDoesNothing) {
  startProfile();
  add<UpdateMoney>("Wallet");
  // Two frames, since the first run and the later ones differ: the name is read only in the first.
  frames(2);
  EXPECT_TRUE(errors().empty());
}

class LevelBadgeTest : public ProfileTest {
 protected:
  // The four badges start hidden, so whatever shows later was shown by the component. NextLevel is
  // set before a frame runs, so that the first run already picks the right child.
  LevelUpdate& makeRow(bool next) {
    GameObject& row = make("Badges");
    for (int i = 0; i < 4; ++i) make("Level" + std::to_string(i + 1), &row).setActive(false);
    auto& badge = row.addComponent<LevelUpdate>();
    badge.NextLevel = next;
    return badge;
  }
  // One character per child in order, 1 for active: with only Level2 shown, the row reads "0100".
  std::string shown(const LevelUpdate& badge) const {
    std::string s;
    const GameObject& row = badge.gameObject();
    for (std::size_t i = 0; i < row.childCount(); ++i) s += row.child(i).activeSelf() ? '1' : '0';
    return s;
  }
};

TEST_F(LevelBadgeTest, ShowsTheChildOfTheCurrentOrNextLevel) {
  startProfile();
  LevelUpdate& current = makeRow(false);
  LevelUpdate& next = makeRow(true);
  frames(1);
  // A new profile is at level 1, so the current badge is child 0 and the next one child 1.
  EXPECT_EQ(shown(current), "1000");
  EXPECT_EQ(shown(next), "0100");
}

TEST_F(LevelBadgeTest, ARiseShowsTheNewChildAndLeavesTheOldOneShown) {
  PlayFabLogin& p = startProfile();
  // Set after start-up, which would overwrite it with the stored level 1.
  p.Level = 2;
  LevelUpdate& badge = makeRow(false);
  frames(1);
  EXPECT_EQ(shown(badge), "0100");
  p.Level = 3;
  frames(1);
  EXPECT_EQ(shown(badge), "0110");
  p.Level = 40;  // past the last badge: the last one shows
  frames(1);
  EXPECT_EQ(shown(badge), "0111");
}

}  // namespace
}  // namespace arena
