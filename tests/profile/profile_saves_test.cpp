// Writing the profile back online and offline, and replaying an offline save.

#include <vector>

#include "profile/keys.h"
#include "profile_fixture.h"

namespace arena {
namespace {

using testing::ProfileTest;

class SaveTest : public ProfileTest {
 protected:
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
  p->HairAtivaString = "E05";
  p->SaveKnife();
  EXPECT_EQ(store().getInt("SAVENONET"), 0);
  EXPECT_EQ(store().getString("KNIFEDATA"), "10010");
  EXPECT_EQ(store().getInt("KNIFEATIVA"), 3);
  EXPECT_EQ(store().getString("HAIR"), "E05");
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
        EXPECT_EQ(stored, other.defaultOwnership) << "saved " << info(c.rebuilt).name << ", checked " << other.name;
      }
    }
    // Back to the defaults for the next case.
    for (const CategoryInfo& other : kCategories) {
      p->flags(other.category).parse(other.defaultOwnership);
      p->ownershipString(other.category) = std::string(other.defaultOwnership);
      store().setString(other.ownershipKey, other.defaultOwnership);
    }
  }
}

TEST_F(SaveTest, SkinSaveSerialisesEveryFlag) {
  for (int i = 0; i < 15; ++i) p->Skins.set(i, i == 0 || i == 3);
  p->SaveSkinsNoNet();
  EXPECT_EQ(store().getString("SKINSDATA"), "100100000000000");
}

TEST_F(SaveTest, ReplayWithoutPendingOfflineSaveDoesNothing) {
  for (const int pending : {-1, 0}) {
    if (pending < 0) {
      store().deleteKey("SAVENONET");
    } else {
      store().setInt("SAVENONET", pending);
    }
    const prefs::Entries before = store().entries();
    p->XP = 5;
    p->GetPlayerData();
    EXPECT_EQ(store().entries(), before);
    EXPECT_EQ(p->XP, 5);
    EXPECT_TRUE(logLines().empty());
  }
}

TEST_F(SaveTest, ReplayOfAPendingOfflineSaveReloadsAndWritesBackOnline) {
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
  p->Rifles.set(5, true);
  p->SaveSkinsNoNet();
  EXPECT_EQ(store().getString("RIFLEDATA"), "100000000000000000000000000000000");
  p->SaveRifleNoNet();
  EXPECT_EQ(store().getString("RIFLEDATA"), "100001000000000000000000000000000");
}

}  // namespace
}  // namespace arena
