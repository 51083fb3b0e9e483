// Starting the profile on an empty store and on an existing one.

#include <map>
#include <string>

#include "profile/keys.h"
#include "profile_fixture.h"

namespace arena {
namespace {

using testing::ProfileTest;

TEST_F(ProfileTest, EmptyStoreIsSeededWithEveryDefault) {
  PlayFabLogin& p = startProfile();
  const prefs::Entries expected{
      {"ACESS", std::string("D00")},
      {"ACESSDATA", std::string("110")},
      {"BEARD", std::string("C00")},
      {"BEARDDATA", std::string("110000000000")},
      {"COINS", 0},
      {"HAIR", std::string("E01")},
      {"HAIRDATA", std::string("11000000000000")},
      {"HELMET", std::string("B00")},
      {"HELMETDATA", std::string("110000000000000000000000000000000")},
      {"KNIFEATIVA", 0},
      {"KNIFEDATA", std::string("10000")},
      {"LEVEL", 1},
      {"PISTOLATIVA", 0},
      {"PISTOLDATA", std::string("100000000000")},
      {"RIFLEATIVA", 0},
      {"RIFLEDATA", std::string("100000000000000000000000000000000")},
      {"SKIN", std::string("A01")},
      {"SKINSDATA", std::string("110000000000000")},
      {"XP", 0},
  };
  EXPECT_EQ(store().entries(), expected);  // and so no "USERNAME" and no "SAVENONET"

  EXPECT_EQ(p.Level, 1);
  EXPECT_EQ(p.XP, 0);
  EXPECT_EQ(p.XPNextLevel, 1000);
  EXPECT_EQ(p.coinString, "0");
  EXPECT_EQ(p.username, "");
  EXPECT_EQ(p.BeardString, "110000000000");
  EXPECT_EQ(p.hairString, "11000000000000");
  EXPECT_EQ(p.PistolAtiva, "0");
  EXPECT_EQ(p.SkinAtivaString, "A01");
  for (const CategoryInfo& c : kCategories) {
    EXPECT_EQ(p.flags(c.category).serialise(), c.defaultOwnership) << c.name;
  }
  EXPECT_EQ(nameText->text(), "Player");
  EXPECT_EQ(PlayFabLogin::playerInstance.get(), &p);
}

TEST_F(ProfileTest, ExistingProfileLoadsFromTheStore) {
  store().setString("SKINSDATA", "101");
  store().setString("BEARDDATA", "0110");
  store().setString("ACESSDATA", "1");  // shorter than the count: the rest stay not owned
  store().setString("USERNAME", "Ana");
  store().setInt("XP", 120);
  store().setInt("LEVEL", 3);
  store().setInt("COINS", 75);
  store().setInt("RIFLEATIVA", 4);
  store().setString("HELMET", "B07");
  PlayFabLogin& p = startProfile();

  EXPECT_EQ(p.XPNextLevel, 2000);
  EXPECT_EQ(p.Level, 3);
  EXPECT_EQ(p.XP, 120);
  EXPECT_EQ(p.username, "Ana");
  EXPECT_EQ(p.coinString, "75");
  EXPECT_EQ(p.RifleAtiva, "4");
  EXPECT_EQ(p.HelmetAtivaString, "B07");
  EXPECT_EQ(p.Skins.serialise(), "101000000000000");
  EXPECT_EQ(p.BeardString, "0110");
  EXPECT_EQ(p.Beards.serialise(), "011000000000");
  EXPECT_EQ(p.Acess.serialise(), "100");
  // Categories whose keys are missing load empty strings and no flags.
  EXPECT_EQ(p.hairString, "");
  EXPECT_EQ(p.Hairs.serialise(), "00000000000000");
  EXPECT_FALSE(store().hasKey("HAIRDATA"));
}

TEST_F(ProfileTest, OwnershipStringsAreReadForgivingly) {
  struct Case {
    const char* stored;
    const char* flags;
  };
  const Case cases[] = {
      {"2", "100"},        // any digit above 0 is owned
      {"0101", "010"},     // extra characters are ignored
      {"1x1", "101"},      // a non-digit is not owned
      {"", "000"},
  };
  for (const Case& c : cases) {
    OwnershipFlags flags(3);
    flags.parse(c.stored);
    EXPECT_EQ(flags.serialise(), c.flags) << c.stored;
  }
}

TEST_F(ProfileTest, StoredTwoIsWrittenBackAsOneByTheNextSaveOfItsCategory) {
  store().setString("SKINSDATA", "1");
  store().setString("ACESSDATA", "201");
  PlayFabLogin& p = startProfile();
  p.SaveSkinsNoNet();
  EXPECT_EQ(store().getString("ACESSDATA"), "201");  // not this category's save
  p.SaveAcessNoNet();
  EXPECT_EQ(store().getString("ACESSDATA"), "101");
}

TEST_F(ProfileTest, CoinsWithoutSkinDataKeepTheBalanceAndSeedTheRest) {
  store().setInt("COINS", 300);
  store().setInt("XP", 900);
  store().setInt("LEVEL", 4);
  PlayFabLogin& p = startProfile();
  EXPECT_EQ(p.coinString, "300");
  EXPECT_EQ(store().getInt("COINS"), 300);
  EXPECT_EQ(store().getInt("XP"), 0);
  EXPECT_EQ(store().getInt("LEVEL"), 1);
  EXPECT_EQ(store().getString("KNIFEDATA"), "10000");
}

// Values the game never stores are damage the start-up repairs: a level
// below 1 would divide every kill reward by zero, a balance below 0 would
// lock every room, the free one too, and experience worth thousands of
// levels would keep the results bar counting for ever.
TEST_F(ProfileTest, DamagedLevelBalanceAndExperienceAreRepaired) {
  struct Case {
    const char* key;
    prefs::Value stored;
    int level, xp;
    const char* coins;  // the balance, in memory and in the store
  };
  const Case cases[] = {
      {"LEVEL", 0, 1, 0, "0"},
      {"LEVEL", -5, 1, 0, "0"},
      {"COINS", -1, 1, 0, "0"},
      {"COINS", -2147483647 - 1, 1, 0, "0"},
      {"COINS", std::string("500"), 1, 0, "0"},
      {"COINS", 75, 1, 0, "75"},
      {"XP", -40, 1, 0, "0"},
      {"XP", 2147483647, 1, 1999, "0"},  // at most a level's worth past the threshold
      {"XP", 1900, 1, 1900, "0"},        // a big kill's surplus is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " case " + std::to_string(&c - cases));
    store().deleteAll();
    store().setString("SKINSDATA", "11");
    store().setInt("LEVEL", 1);
    if (const auto* i = std::get_if<std::int32_t>(&c.stored)) {
      store().setInt(c.key, *i);
    } else {
      store().setString(c.key, std::get<std::string>(c.stored));
    }
    PlayFabLogin::playerInstance.reset();
    PlayFabLogin& p = startProfile();
    EXPECT_EQ(p.Level, c.level);
    EXPECT_EQ(p.XPNextLevel, 1000);
    EXPECT_EQ(p.XP, c.xp);
    EXPECT_EQ(p.coinString, c.coins);
    EXPECT_EQ(store().getInt("COINS", -99), std::stoi(c.coins));
    p.SaveHairNoNet();
    EXPECT_EQ(store().getInt("XP"), c.xp);
    engine.destroy(p.gameObject());
    frames(1);
  }
}

TEST_F(ProfileTest, SecondProfileLeavesTheRegisteredOneAndTheStoreAlone) {
  PlayFabLogin& first = startProfile();
  first.username = "kept in memory";
  first.XP = 10;
  const prefs::Entries before = store().entries();

  // The first scene loaded again brings a second profile.
  PlayFabLogin& second = add<PlayFabLogin>(std::string(PlayFabLogin::kObjectName));
  frames(1);
  EXPECT_EQ(PlayFabLogin::playerInstance.get(), &first);
  EXPECT_EQ(&PlayFabLogin::find(engine), &first);
  EXPECT_EQ(first.username, "kept in memory");
  EXPECT_EQ(first.XP, 10);
  EXPECT_EQ(store().entries(), before);
  EXPECT_EQ(engine.find(PlayFabLogin::kObjectName), &first.gameObject());
  (void)second;  // gone at the end of that frame
}

TEST_F(ProfileTest, MissingNameTextDoesNotStopTheStartUp) {
  PlayFabLogin& p = makeProfile(false);
  frames(1);
  EXPECT_TRUE(errors().empty());
  EXPECT_FALSE(p.UsuarioTexto.exists());
  EXPECT_EQ(store().getInt("LEVEL"), 1);
}

TEST(Decimal, ParsesAndAddsWithoutWrapping) {
  EXPECT_EQ(parseDecimal("250"), 250);
  EXPECT_EQ(parseDecimal("-7"), -7);
  EXPECT_EQ(parseDecimal(" 12 "), 12);
  EXPECT_EQ(parseDecimal(""), 0);
  EXPECT_EQ(parseDecimal("12abc"), 0);
  EXPECT_EQ(parseDecimal("99999999999"), 2147483647);
  EXPECT_EQ(parseDecimal("-99999999999999999999"), -2147483647 - 1);
  EXPECT_EQ(parseDecimal("\t+42\t"), 42);
  EXPECT_EQ(parseDecimal("+-5"), -5);  // a sign after the plus is still read
  for (const char* text : {"-+5", "+", "-", "--5", "1 2"}) EXPECT_EQ(parseDecimal(text), 0) << text;
  EXPECT_EQ(parseDecimal("2147483648"), 2147483647);
  EXPECT_EQ(parseDecimal("-2147483648"), -2147483647 - 1);
  for (const std::int32_t n : {0, 7, -7, 1000000, 2147483647, -2147483647 - 1}) {
    EXPECT_EQ(decimal(n), std::to_string(n));
    EXPECT_EQ(parseDecimal(decimal(n)), n);
  }
  // Written into a string that held another number: of the same length
  // (overwritten in place), shorter, longer, or with a sign come or gone.
  std::string balance = "x";
  for (const std::int32_t n : {5, 15, 25, 99, 100, -100, -999, 999, 7, 2147483647, -2147483647 - 1, 0}) {
    assignDecimal(balance, n);
    EXPECT_EQ(balance, std::to_string(n));
  }
  EXPECT_EQ(saturatingAdd(2147483600, 100), 2147483647);
  EXPECT_EQ(saturatingAdd(-2147483600, -100), -2147483647 - 1);
  EXPECT_EQ(saturatingAdd(40, -50), -10);
}

}  // namespace
}  // namespace arena
