// Writing the profile back online and offline, and replaying an offline save.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "profile/keys.h"
#include "profile_fixture.h"

namespace arena {
namespace {

using testing::ProfileTest;

class SaveTest : public ProfileTest {
 protected:
  // Start-up runs first and fills the empty store with the defaults; the lines after it make
  // memory and store disagree. In memory the balance is still "0" and the name empty, so a save
  // that wrote them would lose the 40 and "Ana". The stored experience and level stay 0 and 1
  // against 77 and 2 in memory. The log is cleared last so that tests see only what a save logs.
  void SetUp() override {
    p = &startProfile();
    store().setInt("COINS", 40);  // the saves must leave the balance alone
    store().setString("USERNAME", "Ana");
    p->XP = 77;
    p->Level = 2;
    clearLog();
  }
  PlayFabLogin* p = nullptr;
};

TEST_F(SaveTest, OnlineSaveWritesEverythingButExperienceAndMarksTheSyncDone) {
  p->coinString = "40";
  p->Knifes.set(3, true);
  p->KnifeAtiva = "3";
  // A knife save writes the equipped item of other categories too, here the hair.
  p->HairAtivaString = "E05";
  p->SaveKnife();
  EXPECT_EQ(store().getInt("SAVENONET"), 0);
  EXPECT_EQ(store().getString("KNIFEDATA"), "10010");
  EXPECT_EQ(store().getInt("KNIFEATIVA"), 3);
  EXPECT_EQ(store().getString("HAIR"), "E05");
  // Still the start-up values: an online save leaves the 77 and the level 2 of memory unstored.
  EXPECT_EQ(store().getInt("XP"), 0);
  EXPECT_EQ(store().getInt("LEVEL"), 1);
  EXPECT_EQ(store().getInt("COINS"), 40);
  EXPECT_EQ(store().getString("USERNAME"), "Ana");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"SETADO", "40"}));
}

TEST_F(SaveTest, OfflineSaveAlsoWritesExperienceAndLevelAndLogsNothing) {
  p->SaveHairNoNet();
  EXPECT_EQ(store().getInt("SAVENONET"), 1);
  EXPECT_EQ(store().getInt("XP"), 77);
  EXPECT_EQ(store().getInt("LEVEL"), 2);
  EXPECT_EQ(store().getInt("COINS"), 40);
  EXPECT_EQ(store().getString("USERNAME"), "Ana");
  EXPECT_TRUE(logLines().empty());
}

TEST_F(SaveTest, EverySaveRebuildsOnlyItsOwnCategory) {
  struct Case {
    void (PlayFabLogin::*save)();
    Category rebuilt;
  };
  const Case cases[] = {
      {&PlayFabLogin::SaveSkins, Category::Skin},        {&PlayFabLogin::SaveSkinsNoNet, Category::Skin},
      {&PlayFabLogin::SaveHair, Category::Hair},         {&PlayFabLogin::SaveHairNoNet, Category::Hair},
      {&PlayFabLogin::SaveBeard, Category::Beard},       {&PlayFabLogin::SaveBeardNoNet, Category::Beard},
      {&PlayFabLogin::SaveHelmet, Category::Helmet},     {&PlayFabLogin::SaveHelmetNoNet, Category::Helmet},
      {&PlayFabLogin::SaveAcess, Category::Accessory},   {&PlayFabLogin::SaveAcessNoNet, Category::Accessory},
      {&PlayFabLogin::SavePistol, Category::Pistol},     {&PlayFabLogin::SavePistolNoNet, Category::Pistol},
      {&PlayFabLogin::SaveRifle, Category::Rifle},       {&PlayFabLogin::SaveRifleNoNet, Category::Rifle},
      {&PlayFabLogin::SaveKnife, Category::Knife},       {&PlayFabLogin::SaveKnifeNoNet, Category::Knife},
  };
  for (const Case& c : cases) {
    // Own every item of every category in memory; only one category's
    // string may pick that up.
    for (const CategoryInfo& other : kCategories) {
      for (std::size_t i = 0; i < other.count(); ++i) p->flags(other.category).set(static_cast<int>(i), true);
    }
    PlayFabLogin& profile = *p;
    (profile.*c.save)();
    for (const CategoryInfo& other : kCategories) {
      const std::string stored = store().getString(other.ownershipKey);
      if (other.category == c.rebuilt) {
        EXPECT_EQ(stored, std::string(other.count(), '1')) << other.name;
      } else {
        // The flags of the other categories are all set too, but their strings in memory are not
        // rebuilt from them, so the defaults remain: a skin save leaves the accessories at "110",
        // not "111".
        EXPECT_EQ(stored, other.defaultOwnership) << "saved " << info(c.rebuilt).name << ", checked " << other.name;
      }
    }
    // Back to the defaults for the next case.
    for (const CategoryInfo& other : kCategories) {
      // The flags, the string in memory and the stored string are separate copies, and each needs
      // resetting. A string left at all ones could be written out by the next case's save and fail
      // its check.
      p->flags(other.category).parse(other.defaultOwnership);
      p->ownershipString(other.category) = std::string(other.defaultOwnership);
      store().setString(other.ownershipKey, other.defaultOwnership);
    }
  }
}

TEST_F(SaveTest, SkinSaveSerialisesEveryFlag) {
  // Sets each flag one way or the other, which also clears item 1, owned by default.
  for (int i = 0; i < 15; ++i) p->Skins.set(i, i == 0 || i == 3);
  p->SaveSkinsNoNet();
  EXPECT_EQ(store().getString("SKINSDATA"), "100100000000000");
}

TEST_F(SaveTest, ReplayWithoutPendingOfflineSaveDoesNothing) {
  // -1 stands for a missing key, 0 for a last save made online; neither is pending.
  for (const int pending : {-1, 0}) {
    if (pending < 0) {
      store().deleteKey("SAVENONET");
    } else {
      store().setInt("SAVENONET", pending);
    }
    const prefs::Entries before = store().entries();
    // The store holds 0 here, so a replay that reloaded would lose the 5.
    p->XP = 5;
    p->GetPlayerData();
    EXPECT_EQ(store().entries(), before);
    EXPECT_EQ(p->XP, 5);
    EXPECT_TRUE(logLines().empty());
  }
}

TEST_F(SaveTest, ReplayOfAPendingOfflineSaveReloadsAndWritesBackOnline) {
  // Leaves SAVENONET at 1, which makes the replay below act. The edits that follow make store and
  // memory differ, so each check tells which side won: ownership and experience come from the
  // store, the equipped pistol from memory.
  p->SaveHairNoNet();
  store().setString("PISTOLDATA", "101000000000");  // changed behind the profile's back
  store().setInt("XP", 300);
  p->PistolAtiva = "2";
  p->XP = 1;
  p->GetPlayerData();
  EXPECT_EQ(store().getInt("SAVENONET"), 0);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"SETADO", "40"}));
  EXPECT_EQ(store().getString("PISTOLDATA"), "101000000000");
  EXPECT_EQ(store().getInt("PISTOLATIVA"), 2);  // from the profile's field
  EXPECT_EQ(store().getInt("XP"), 300);
  EXPECT_EQ(p->XP, 300);
  EXPECT_EQ(p->username, "Ana");
  EXPECT_EQ(p->Pistols.serialise(), "101000000000");
  EXPECT_EQ(p->XPNextLevel, 1000);  // left as it was
}

TEST_F(SaveTest, AChangeInOneCategoryWaitsForThatCategorysSave) {
  // Sets only the flag. RifleString keeps its old text until a rifle save rebuilds it, and the
  // skin save leaves that old text in the store.
  p->Rifles.set(5, true);
  p->SaveSkinsNoNet();
  EXPECT_EQ(store().getString("RIFLEDATA"), "100000000000000000000000000000000");
  p->SaveRifleNoNet();
  EXPECT_EQ(store().getString("RIFLEDATA"), "100001000000000000000000000000000");
}

// A save after a save writes only what differs from what it wrote, so every
// change made since, to a field or to one of its keys, must still show.
// After each save the store holds what writing every key would leave.
TEST_F(SaveTest, ASaveAfterASaveStillWritesEveryChangeMadeSince) {
  struct Change {
    const char* what;
    std::function<void(PlayFabLogin&, prefs::Store&)> make;
  };
  // The changes touch either the profile or the store, so a save has to notice both. Two are easy
  // to miss: "0" put before a rifle "3" gives "03", which is still stored as 3, and XOR with 1
  // turns the character '0' into '1' or back without changing the string's length.
  const Change changes[] = {
      {"experience", [](PlayFabLogin& q, prefs::Store&) { q.XP += 7; }},
      {"level", [](PlayFabLogin& q, prefs::Store&) { q.Level += 1; }},
      {"an equipped weapon's field", [](PlayFabLogin& q, prefs::Store&) { q.RifleAtiva = std::to_string(q.XP % 4); }},
      {"the same weapon, spelt apart", [](PlayFabLogin& q, prefs::Store&) { q.RifleAtiva = "0" + q.RifleAtiva; }},
      {"an equipped look's field", [](PlayFabLogin& q, prefs::Store&) { q.HelmetAtivaString = "B0" + std::to_string(q.XP % 9); }},
      {"an ownership string", [](PlayFabLogin& q, prefs::Store&) { q.KnifeString[2] = q.KnifeString[2] == '1' ? '0' : '1'; }},
      {"a long ownership string, in place", [](PlayFabLogin& q, prefs::Store&) { q.RifleString[30] ^= 1; }},
      {"a key the save writes, in the store", [](PlayFabLogin&, prefs::Store& s) { s.setString("HAIR", "X99"); }},
      {"a weapon key, in the store", [](PlayFabLogin&, prefs::Store& s) { s.setInt("KNIFEATIVA", 4); }},
      {"experience, in the store", [](PlayFabLogin&, prefs::Store& s) { s.setInt("XP", 1); }},
      {"a key the save writes, erased", [](PlayFabLogin&, prefs::Store& s) { s.deleteKey("BEARDDATA"); }},
      {"a key the save does not write", [](PlayFabLogin&, prefs::Store& s) { s.setInt("COINS", s.getInt("COINS") + 1); }},
      {"a new key", [](PlayFabLogin&, prefs::Store& s) { s.setInt("NEW" + std::to_string(s.size()), 1); }},
      {"the whole store replaced", [](PlayFabLogin&, prefs::Store& s) { s = prefs::Store(prefs::Entries{{"COINS", 40}}); }},
      {"the store emptied", [](PlayFabLogin&, prefs::Store& s) { s.deleteAll(); }},
  };
  // A fixed seed gives the same sequence in each run, so a step number in a failure can be
  // reproduced.
  std::mt19937 rng(11);
  for (int step = 0; step < 400; ++step) {
    const Change& change = changes[rng() % std::size(changes)];
    change.make(*p, store());
    const bool online = rng() % 4 == 0;
    // Copied after the change and before the save, as the reference for the keys that the save
    // must not write.
    const prefs::Store before = store();
    if (online) {
      p->SaveHair();
    } else {
      p->SaveHairNoNet();
    }
    const std::string at = std::string("step ") + std::to_string(step) + ", after " + change.what;
    // Stops at the first mismatch, since the steps build on one another. The default of -1 keeps a
    // missing key from passing as 0.
    ASSERT_EQ(store().getInt("SAVENONET", -1), online ? 0 : 1) << at;
    for (const CategoryInfo& c : kCategories) {
      // Compared with the string and not the flags: some changes edit a string directly, and these
      // saves rebuild only the hair string.
      ASSERT_EQ(store().getString(c.ownershipKey, "none"), p->ownershipString(c.category)) << c.name << ", " << at;
      if (c.cosmetic) {
        ASSERT_EQ(store().getString(c.equippedKey, "none"), p->equipped(c.category)) << c.name << ", " << at;
      } else {
        // Weapons are stored as numbers and looks as text, so the field is parsed first: "03" must
        // match a stored 3.
        ASSERT_EQ(store().getInt(c.equippedKey, -1), parseDecimal(p->equipped(c.category))) << c.name << ", " << at;
      }
    }
    // After the store was emptied, an online save must leave the experience missing, and both
    // sides read -1. An offline save writes it again from memory.
    ASSERT_EQ(store().getInt("XP", -1), online ? before.getInt("XP", -1) : p->XP) << at;
    ASSERT_EQ(store().getInt("LEVEL", -1), online ? before.getInt("LEVEL", -1) : p->Level) << at;
    ASSERT_EQ(store().getInt("COINS", -1), before.getInt("COINS", -1)) << at;
  }
}

}  // namespace
}  // namespace arena
