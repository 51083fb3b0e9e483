// The character templates: the bots every room copies, the player the arena
// builds and the damage number, checked against the catalogue and the
// loadout's slot table.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "equipment/arena_inventory.h"
#include "match/arena_body_part.h"
#include "match/arena_character.h"
#include "match/floating_text.h"
#include "match/spawn_bots.h"
#include "platform/core/recycler.h"
#include "platform/physics/camera.h"
#include "platform/physics/colliders.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/health.h"
#include "platform/shooter/weapon.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"
#include "scenes/catalogue.h"
#include "scenes/character_templates.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"
#include "settings/arena_input.h"
#include "settings/configurations.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

namespace names = scene_names;

struct Category {
  const char* what;
  std::span<const catalogue::WeaponItem> items;
  Ref<GameObject> ArenaInventory::*hand;
  Ref<GameObject> ArenaInventory::*holster;
  int botSlot;
  int playerSlot;
  int botDraws;  // the loadout's exclusive draw bound
};

std::vector<Category> categories() {
  return {{"pistols", catalogue::pistols(), &ArenaInventory::PistolList, &ArenaInventory::PistolSide, 0, 0, 11},
          {"rifles", catalogue::rifles(), &ArenaInventory::RifleList, &ArenaInventory::RifleSide, 1, 1, 32},
          {"knives", catalogue::knives(), &ArenaInventory::KnifeList, &ArenaInventory::KnifeSide, 2, 3, 4}};
}

std::vector<int> shownChildren(const GameObject& set) {
  std::vector<int> shown;
  for (std::size_t i = 0; i < set.childCount(); ++i) {
    if (set.child(i).activeSelf()) shown.push_back(static_cast<int>(i));
  }
  return shown;
}

class TemplatesTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    scenes({[](Scene& s) { s.create("Empty"); }});
    arena::scenes::registerTemplates(engine);
  }

  GameObject& copy(const std::string& path) {
    auto t = engine.resources().load(path);
    if (!t) throw SceneLayoutError("no template at " + path);
    return engine.instantiate(*t);
  }

  // Every weapon set holds the catalogue's list in order: in-hand copies
  // with the catalogue's stats (a bot's as the player's), holster copies, all
  // hidden at first.
  static void expectFullSets(const ArenaInventory& inventory) {
    for (const Category& c : categories()) {
      SCOPED_TRACE(c.what);
      const GameObject& hand = (inventory.*c.hand).require();
      const GameObject& holster = (inventory.*c.holster).require();
      ASSERT_EQ(hand.childCount(), c.items.size());
      ASSERT_EQ(holster.childCount(), c.items.size());
      ASSERT_GE(static_cast<int>(c.items.size()), c.botDraws);
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        const catalogue::WeaponItem& item = c.items[i];
        EXPECT_EQ(hand.child(i).name(), item.name);
        EXPECT_EQ(holster.child(i).name(), item.name);
        const Weapon& w = hand.child(i).requireComponent<Weapon>();
        EXPECT_FLOAT_EQ(w.damage, item.damage);
        EXPECT_FLOAT_EQ(w.fireInterval, item.fireInterval);
        EXPECT_FLOAT_EQ(w.range, item.range);
        EXPECT_FLOAT_EQ(w.spreadDegrees, item.spreadDegrees);
        EXPECT_EQ(w.melee, item.melee);
      }
    }
  }
};

TEST_F(TemplatesTest, EveryBotTemplateCarriesTheFullLoadoutAndItsRoomsSkill) {
  struct Case {
    std::string path;
    float skill;
  };
  std::vector<Case> cases{{std::string(names::kBotTemplate), 0.5F}};
  const auto rooms = catalogue::rooms();
  for (std::size_t i = 0; i < rooms.size(); ++i) cases.push_back({names::botTemplate(static_cast<int>(i)), rooms[i].botSkill});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto t = engine.resources().load(c.path);
    ASSERT_TRUE(t);
    // Built but not yet live, as the spawner's copy stands before it starts.
    GameObject& root = engine.createObject("Holder");
    root.setActive(false);
    GameObject& bot = engine.instantiate(*t, &root);
    EXPECT_NE(bot.name(), ArenaCharacter::kPlayerName);
    EXPECT_TRUE(bot.requireComponent<ArenaCharacter>().AI_Inteligent);
    EXPECT_FLOAT_EQ(bot.requireComponent<Health>().maxHealth, arena::scenes::kBotHealth);
    EXPECT_FLOAT_EQ(bot.requireComponent<BotBrain>().skill, c.skill);
    EXPECT_EQ(bot.requireComponent<Actor>().side(), arena::scenes::kBotSide);
    const auto& inventory = bot.requireComponent<ArenaInventory>();
    EXPECT_FALSE(inventory.Player);
    EXPECT_EQ(inventory.cont, 0);
    ASSERT_EQ(inventory.weapons.size(), 3U);
    expectFullSets(inventory);
  }
}

TEST_F(TemplatesTest, ABotDrawsAMatchingLoadoutAndOneLookPerSetButNeverTheLast) {
  std::set<std::string> rifles;
  for (int n = 0; n < 30; ++n) {
    GameObject& bot = copy(names::botTemplate(0));
    frames(1);
    const auto& inventory = bot.requireComponent<ArenaInventory>();
    for (const Category& c : categories()) {
      SCOPED_TRACE(c.what);
      const WeaponDescription& slot = inventory.weapons[static_cast<std::size_t>(c.botSlot)];
      const GameObject& held = slot.rightHandItem.require();
      const GameObject& holstered = slot.rightHandHolsterItem.require();
      EXPECT_EQ(held.parent(), (inventory.*c.hand).get());
      EXPECT_EQ(holstered.parent(), (inventory.*c.holster).get());
      EXPECT_EQ(held.siblingIndex(), holstered.siblingIndex());
      EXPECT_LT(held.siblingIndex(), c.botDraws);
      if (c.botSlot == 1) rifles.emplace(held.name());
    }
    // The brain draws the rifle: in hand, out of its holster.
    EXPECT_EQ(inventory.heldSlot(), 1);
    EXPECT_TRUE(inventory.weapons[1].rightHandItem->activeSelf());
    EXPECT_FALSE(inventory.weapons[1].rightHandHolsterItem->activeSelf());
    EXPECT_TRUE(inventory.weapons[0].rightHandHolsterItem->activeSelf());

    const GameObject& model = *bot.findChild("Model");
    ASSERT_EQ(model.childCount(), 5U);
    for (std::size_t s = 0; s < model.childCount(); ++s) {
      const GameObject& looks = model.child(s);
      SCOPED_TRACE(looks.name());
      const std::vector<int> shown = shownChildren(looks);
      ASSERT_EQ(shown.size(), 1U);
      EXPECT_LT(shown[0], static_cast<int>(looks.childCount()) - 1);
    }
    engine.destroy(bot);
  }
  EXPECT_GT(rifles.size(), 5U);  // the draw really varies
}

TEST_F(TemplatesTest, AFallenBotLetsShotsPass) {
  GameObject& front = copy(names::botTemplate(0));  // at the origin
  GameObject& behind = copy(names::botTemplate(0));
  behind.transform().setPosition({0, 0, 4});
  frames(1);
  const auto firstHit = [&]() -> const GameObject* {
    const auto hit = engine.physics().raycast({0, 1.25F, -5}, {0, 0, 1}, 20);
    return hit ? hit->collider->gameObject().parent() : nullptr;
  };
  ASSERT_EQ(firstHit(), &front);
  front.findChild("Torso")->requireComponent<ArenaBodyPart>().hit(Damage{arena::scenes::kBotHealth, "Someone", {}});
  EXPECT_FALSE(front.requireComponent<ArenaCharacter>().alive);
  EXPECT_EQ(firstHit(), &behind);
}

// A room's replacement bot is built in the frame of a kill: once a fallen
// body has gone, the records and lists it gave back are all the copy needs.
TEST_F(TemplatesTest, AReplacementBotTakesTheStorageOfAFallenOneThatHasGone) {
  GameObject& fallen = copy(names::botTemplate(0));
  frames(2);
  fallen.findChild("Torso")->requireComponent<ArenaBodyPart>().hit(Damage{arena::scenes::kBotHealth, "Someone", {}});
  advance(arena::scenes::kCorpseSeconds + 0.1);
  ASSERT_EQ(engine.find("Bot"), nullptr);
  const auto before = Recycler::heapTakes();
  GameObject& replacement = copy(names::botTemplate(0));
  frames(2);
  EXPECT_EQ(Recycler::heapTakes(), before);
  EXPECT_TRUE(replacement.requireComponent<ArenaCharacter>().alive);
}

// Replacements built while the fallen still lie, as many as a room's last
// spawner was told to expect, find their storage set aside by its first copy.
TEST_F(TemplatesTest, ASpawnersSpareStorageHoldsAsManyReplacementsAsItExpectsAndNoMore) {
  Recycler::release();  // nothing kept from earlier builds: the reserve alone counts
  GameObject& point = engine.createObject("Point");
  auto& spawner = engine.createObject("Spawner").addComponent<SpawnBots>();
  spawner.Bot = engine.resources().load(names::botTemplate(0));
  spawner.SpawnPoints = {point};
  spawner.Spares = 2;
  frames(2);  // the first copy and its first frame
  ASSERT_TRUE(spawner.spareStorage().has_value());
  EXPECT_GT(spawner.spareStorage()->fromHeap(), 400U);  // a bot is hundreds of records and lists
  const auto before = Recycler::heapTakes();
  for (int i = 0; i < 2; ++i) {
    spawner.Spawn();
    frames(2);
  }
  EXPECT_EQ(Recycler::heapTakes(), before);
  spawner.Spawn();  // one more standing than was set aside for
  frames(2);
  EXPECT_GT(Recycler::heapTakes(), before);
}

TEST_F(TemplatesTest, ThePlayerTakesItsEquippedWeaponsAndLooksIntoFourSlots) {
  store().setInt("PISTOLATIVA", 3);
  store().setInt("RIFLEATIVA", 2);
  store().setInt("KNIFEATIVA", 1);
  store().setString("SKIN", "A05");
  store().setString("HELMET", "B07");
  // The input looks up the sensitivity panel when it starts.
  auto& config = add<Configurations>(std::string(Configurations::kObjectName));
  GameObject& root = engine.createObject("Holder");
  root.setActive(false);
  GameObject& player = engine.createObject(std::string(ArenaCharacter::kPlayerName), &root);
  arena::scenes::buildPlayer(player);
  const auto& inventory = player.requireComponent<ArenaInventory>();
  EXPECT_TRUE(inventory.Player);
  ASSERT_EQ(inventory.weapons.size(), 4U);
  expectFullSets(inventory);
  EXPECT_FALSE(player.requireComponent<ArenaCharacter>().AI_Inteligent);
  EXPECT_EQ(player.requireComponent<Actor>().side(), arena::scenes::kPlayerSide);
  EXPECT_FLOAT_EQ(player.requireComponent<Health>().maxHealth, arena::scenes::kPlayerHealth);

  root.setActive(true);
  frames(1);
  EXPECT_TRUE(errors().empty()) << errors().front();
  EXPECT_EQ(config.Player.get(), player.getComponent<ArenaInput>());
  const int equipped[] = {3, 2, 1};
  const std::vector<Category> all = categories();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Category& c = all[i];
    SCOPED_TRACE(c.what);
    const WeaponDescription& slot = inventory.weapons[static_cast<std::size_t>(c.playerSlot)];
    EXPECT_EQ(slot.rightHandItem->siblingIndex(), equipped[i]);
    EXPECT_EQ(slot.rightHandItem->parent(), (inventory.*c.hand).get());
    EXPECT_EQ(slot.rightHandHolsterItem->siblingIndex(), equipped[i]);
  }
  // Armed from the start with the equipped rifle; the spare slot is bare hands.
  ASSERT_EQ(inventory.heldSlot(), 1);
  EXPECT_EQ(inventory.currentWeapon()->displayName, catalogue::rifles()[2].name);
  EXPECT_TRUE(inventory.weapons[2].rightHandItem->requireComponent<Weapon>().melee);

  const GameObject& model = *player.findChild("Model");
  const auto shownCode = [&](const char* set) {
    const GameObject& looks = *model.findChild(set);
    const std::vector<int> shown = shownChildren(looks);
    return shown.size() == 1 ? looks.child(shown[0]).name() : std::string("(") + std::to_string(shown.size()) + ")";
  };
  EXPECT_EQ(shownCode("Skins"), "A05");
  EXPECT_EQ(shownCode("Helmets"), "B07");
  EXPECT_EQ(shownCode("Hairs"), store().getString("HAIR"));  // seeded by its applier
}

// Every number a hit shows, for every weapon either side carries and every
// part of either kind of body: a whole number short enough to read at a
// glance. The player's fists count too.
TEST_F(TemplatesTest, EveryHitShowsAWholeNumberOnEitherSide) {
  add<Configurations>(std::string(Configurations::kObjectName));
  add<Camera>("Main Camera");
  GameObject& canvas = make(std::string(FloatingTextControler::kCanvasName));
  GameObject& holder = make("Holder");
  holder.setActive(false);  // built, never started: only the hits run
  GameObject& player = make(std::string(ArenaCharacter::kPlayerName), &holder);
  arena::scenes::buildPlayer(player);
  GameObject& bot = engine.instantiate(*engine.resources().load(names::botTemplate(0)), &holder);
  FloatingTextControler::Initialize();

  const auto weaponsOf = [](GameObject& body) {
    std::vector<const Weapon*> all;
    const GameObject& hand = *body.findChild("RightHand");
    for (std::size_t s = 0; s < hand.childCount(); ++s) {
      const GameObject& set = hand.child(s);
      if (const auto* bare = set.getComponent<Weapon>()) all.push_back(bare);
      for (std::size_t i = 0; i < set.childCount(); ++i) all.push_back(&set.child(i).requireComponent<Weapon>());
    }
    return all;
  };
  struct Side {
    const char* what;
    GameObject* attacker;
    GameObject* target;
  };
  const Side sides[] = {{"player on bot", &player, &bot}, {"bot on player", &bot, &player}, {"bot on bot", &bot, &bot}};
  for (const Side& side : sides) {
    const std::vector<const Weapon*> weapons = weaponsOf(*side.attacker);
    ASSERT_GE(weapons.size(), catalogue::pistols().size() + catalogue::rifles().size() + catalogue::knives().size());
    Health& health = side.target->requireComponent<Health>();
    int parts = 0;
    for (std::size_t p = 0; p < side.target->childCount(); ++p) {
      auto* part = side.target->child(p).getComponent<ArenaBodyPart>();
      if (part == nullptr) continue;
      ++parts;
      for (const Weapon* weapon : weapons) {
        health.current = 1e6F;  // never dies of the test
        part->hit(Damage{weapon->damage, std::string(side.attacker->name()), {}});
        ASSERT_GT(canvas.childCount(), 0U);
        const std::string shown = canvas.child(canvas.childCount() - 1).requireComponent<DamageText>().DamageTXT->text();
        SCOPED_TRACE(std::string(side.what) + ": " + weapon->displayName + " on " +
                     std::string(side.target->child(p).name()) +
                     " shows \"" + shown + "\"");
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_NE(shown[0], '0');
        EXPECT_LE(shown.size(), 3U);
        EXPECT_FLOAT_EQ(1e6F - health.current, std::floor(1e6F - health.current));  // the HUD counts whole points
      }
    }
    EXPECT_EQ(parts, 3) << side.what;
  }
}

TEST_F(TemplatesTest, TheDamageNumberRisesFadesAndHidesWithItsClip) {
  GameObject& number = copy(std::string(FloatingTextControler::kTemplatePath));
  number.transform().setPosition({400, 300, 0});
  const auto& damage = number.requireComponent<DamageText>();
  damage.animator.require();
  damage.DamageTXT.require();
  EXPECT_FLOAT_EQ(damage.animator->currentClipLength(), arena::scenes::kDamageTextSeconds);
  frames(1);
  const Text& text = damage.DamageTXT.require();
  const Rect first = text.rect;
  EXPECT_NEAR(first.x + first.width / 2, 400, 0.01);
  EXPECT_GE(first.y, 300);
  EXPECT_FLOAT_EQ(text.color().a, 1);
  advance(0.6);
  EXPECT_GT(text.rect.y, first.y);
  EXPECT_LT(text.color().a, 1);
  advance(0.3);
  EXPECT_FALSE(number.activeInHierarchy());  // hidden in the pool for the next hit
  // Shown again, as the next hit does, it rises from where it is put now.
  number.setParent(nullptr, false);
  number.transform().setPosition({100, 50, 0});
  number.requireComponent<DamageText>().ShowForClip();
  frames(1);
  const Rect again = text.rect;
  EXPECT_NEAR(again.x + again.width / 2, 100, 0.01);
  EXPECT_GE(again.y, 50);
  EXPECT_LT(again.y, first.y);
  advance(0.6);
  EXPECT_GT(text.rect.y, again.y);
  EXPECT_NEAR(text.rect.x, again.x, 0.01);
}

}  // namespace
}  // namespace arena
