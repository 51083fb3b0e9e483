#include "scenes/character_templates.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "equipment/arena_inventory.h"
#include "equipment/skin_controllers.h"
#include "match/arena_body_part.h"
#include "match/arena_character.h"
#include "match/floating_text.h"
#include "match/spawn_bots.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/health.h"
#include "platform/shooter/weapon.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"
#include "settings/arena_input.h"

namespace arena::scenes {
namespace {

// The bot that no room asks for ("Prefab/Bot") fights at the brain's middle skill.
constexpr float kDefaultBotSkill = 0.5F;

// Where a shot can land: the chest takes the hit as it is, the head four
// times over and the legs a quarter (a part's scale applies twice). Scales
// of 2 and 0.5 square to exact binary fractions, so every number shown is
// whole while weapon damage is a multiple of four (docs/BALANCE.md).
struct BodyPartRow {
  std::string_view name;
  float height;
  float radius;
  float damageScale;
};
constexpr std::array kBodyParts{
    BodyPartRow{"Torso", 1.25F, 0.40F, 1.0F},
    BodyPartRow{"Head", 1.85F, 0.20F, 2.0F},
    BodyPartRow{"Legs", 0.55F, 0.35F, 0.5F},
};

// One weapon category: its catalogue list and the inventory's two sets.
struct WeaponSetRow {
  std::span<const catalogue::WeaponItem> (*items)();
  Ref<GameObject> ArenaInventory::*hand;
  Ref<GameObject> ArenaInventory::*holster;
  std::string_view handName;
  std::string_view holsterName;
};
constexpr std::array kWeaponSets{
    WeaponSetRow{&catalogue::pistols, &ArenaInventory::PistolList, &ArenaInventory::PistolSide, "PistolList",
                 "PistolSide"},
    WeaponSetRow{&catalogue::rifles, &ArenaInventory::RifleList, &ArenaInventory::RifleSide, "RifleList",
                 "RifleSide"},
    WeaponSetRow{&catalogue::knives, &ArenaInventory::KnifeList, &ArenaInventory::KnifeSide, "KnifeList",
                 "KnifeSide"},
};

// The player's spare third slot: bare hands, never handed out by the loadout.
constexpr catalogue::WeaponItem kFists{"Fists", 0, 24, 0.5F, 1.4F, 0, true};

void setStats(Weapon& weapon, const catalogue::WeaponItem& item) {
  weapon.displayName = item.name;
  weapon.damage = item.damage;
  weapon.fireInterval = item.fireInterval;
  weapon.range = item.range;
  weapon.spreadDegrees = item.spreadDegrees;
  weapon.melee = item.melee;
}

Weapon& addWeapon(GameObject& object, const catalogue::WeaponItem& item) {
  auto& weapon = object.addComponent<Weapon>();
  setStats(weapon, item);
  return weapon;
}

// Character, side, health, a body on the floor and the parts shots can hit.
void buildBody(GameObject& root, bool bot, float health) {
  root.addComponent<ArenaCharacter>().AI_Inteligent = bot;
  root.addComponent<Actor>().setSide(bot ? kBotSide : kPlayerSide);  // a spawner sets its bots' side again
  auto& hp = root.addComponent<Health>();
  hp.maxHealth = health;
  hp.current = health;
  root.addComponent<Rigidbody>();
  for (const BodyPartRow& row : kBodyParts) {
    GameObject& part = root.createChild(row.name);
    part.transform().setLocalPosition({0, row.height, 0});
    part.addComponent<SphereCollider>().setRadius(row.radius);
    part.addComponent<ArenaBodyPart>().damageScale = row.damageScale;
  }
}

// The six weapon sets, every catalogue weapon once in shop-list order: the
// in-hand copies carry the fighting stats, all start hidden.
struct Armoury {
  ArenaInventory& inventory;
  GameObject& hand;  // holds the in-hand sets
};

Armoury buildInventory(GameObject& root, bool player) {
  auto& inventory = root.addComponent<ArenaInventory>();
  inventory.Player = player;
  GameObject& hand = root.createChild("RightHand");
  hand.transform().setLocalPosition({0.3F, 1.2F, 0.3F});
  GameObject& holsters = root.createChild("Holsters");
  for (const WeaponSetRow& row : kWeaponSets) {
    GameObject& inHand = hand.createChild(row.handName);
    GameObject& holstered = holsters.createChild(row.holsterName);
    for (const catalogue::WeaponItem& item : row.items()) {
      GameObject& held = inHand.createChild(item.name);
      addWeapon(held, item);
      held.setActive(false);
      holstered.createChild(item.name).setActive(false);
    }
    inventory.*row.hand = inHand;
    inventory.*row.holster = holstered;
  }
  return {inventory, hand};
}

// The five cosmetic sets of a character model, in category order.
struct CosmeticSets {
  GameObject* skins;
  GameObject* hairs;
  GameObject* beards;
  GameObject* helmets;
  GameObject* accessories;
  std::array<GameObject*, 5> all() const { return {skins, hairs, beards, helmets, accessories}; }
};

CosmeticSets buildModel(GameObject& model) {
  return {&buildCosmeticSet(model, "Skins", catalogue::skins()), &buildCosmeticSet(model, "Hairs", catalogue::hairs()),
          &buildCosmeticSet(model, "Beards", catalogue::beards()),
          &buildCosmeticSet(model, "Helmets", catalogue::helmets()),
          &buildCosmeticSet(model, "Accessories", catalogue::accessories())};
}

Template botTemplate(float skill) {
  return Template{"Bot", [skill](GameObject& root) { buildBot(root, skill); }};
}

}  // namespace

GameObject& buildCosmeticSet(GameObject& parent, std::string name, std::span<const catalogue::CosmeticItem> items) {
  GameObject& set = parent.createChild(std::move(name));
  for (const catalogue::CosmeticItem& item : items) {
    GameObject& piece = set.createChild(item.code);
    piece.addComponent<ModelTint>().color = item.color;
    piece.setActive(false);
  }
  return set;
}

void buildPlayer(GameObject& root) {
  buildBody(root, false, kPlayerHealth);
  const Armoury arms = buildInventory(root, true);
  ArenaInventory& inventory = arms.inventory;
  GameObject& bare = arms.hand.createChild(kFists.name);
  addWeapon(bare, kFists);
  // Slots as the loadout expects them: pistol 0, rifle 1, knife 3.
  inventory.weapons = {{"Pistol", {}, {}, {}}, {"Rifle", {}, {}, {}}, {"Fists", bare, {}, {}}, {"Knife", {}, {}, {}}};
  root.addComponent<ArenaInput>();
  root.addComponent<DrawWeapon>().slot = 1;

  GameObject& model = root.createChild("Model");
  const CosmeticSets sets = buildModel(model);
  model.addComponent<SkinControllerA>().A_Characters = sets.skins;
  model.addComponent<SkinControllerE>().E_Characters = sets.hairs;
  model.addComponent<SkinControllerC>().C_Characters = sets.beards;
  model.addComponent<SkinControllerB>().B_Characters = sets.helmets;
  model.addComponent<SkinControllerD>().D_Characters = sets.accessories;
}

void buildBot(GameObject& root, float skill) {
  buildBody(root, true, kBotHealth);
  ArenaInventory& inventory = buildInventory(root, false).inventory;
  // Slots as the loadout expects them: pistol 0, rifle 1, knife 2; the
  // loadout fills them in at start-up.
  inventory.weapons = {{"Pistol", {}, {}, {}}, {"Rifle", {}, {}, {}}, {"Knife", {}, {}, {}}};
  root.addComponent<BotBrain>().skill = skill;
  root.addComponent<Corpse>();

  // Every set draws one look; the last item of each list is never drawn
  // (AI_Random leaves out its last candidate), so the rarest look of every
  // list stays the player's.
  GameObject& model = root.createChild("Model");
  for (GameObject* set : buildModel(model).all()) {
    set->addComponent<AI_Random>().Componentes = static_cast<std::int32_t>(set->childCount());
  }
}

void buildDamageText(GameObject& root) {
  auto& animator = root.addComponent<Animator>();
  animator.addClip(std::string(kDamageTextClip), kDamageTextSeconds);
  animator.defaultClip = std::string(kDamageTextClip);
  auto& text = root.createChild("Number").addComponent<Text>();
  // No size until the number is placed, so nothing shows at the corner first.
  text.rect = {};
  text.fontSize = 28;
  text.alignment = TextAlign::Center;
  text.setColor({1.0F, 0.85F, 0.2F, 1});
  auto& damage = root.addComponent<DamageText>();
  damage.animator = animator;
  damage.DamageTXT = text;
  auto& rising = root.addComponent<RisingNumber>();
  rising.text = text;
  rising.animator = animator;
}

StandardTarget standardBot() {
  // The torso: the body-part hit applies a part's scale twice.
  const float torso = kBodyParts[0].damageScale;
  return StandardTarget{kBotHealth, torso * torso};
}

WeaponFigures weaponFigures(const catalogue::WeaponItem& item) {
  Weapon weapon;  // never placed in a scene: only its stats are read
  setStats(weapon, item);
  return arena::weaponFigures(weapon, standardBot());
}

void registerTemplates(Engine& engine) {
  Resources& resources = engine.resources();
  resources.add(std::string(FloatingTextControler::kTemplatePath), Template{"PoupupTextParent", &buildDamageText});
  resources.add(std::string(scene_names::kBotTemplate), botTemplate(kDefaultBotSkill));
  const auto rooms = catalogue::rooms();
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    resources.add(scene_names::botTemplate(static_cast<int>(i)), botTemplate(rooms[i].botSkill));
  }
}

void Corpse::onCreate() {
  // Sized as the body is made, so the listing at its start never grows it.
  parts_.reserve(gameObject().childCount());
  gameObject().requireComponent<Character>().addDeathListener([this](Character&, const std::string&) {
    if (!partsListed_) listParts();
    for (const Ref<SphereCollider>& part : parts_) {
      if (SphereCollider* p = part.get()) p->setEnabled(false);
    }
    engine().destroy(gameObject(), removeAfterSeconds);
  });
}

// Listed before the fight, so that the death, seconds later, goes straight to
// the colliders instead of walking the body's children and their components.
void Corpse::onStart() { listParts(); }

void Corpse::listParts() {
  GameObject& body = gameObject();
  parts_.clear();
  for (std::size_t i = 0; i < body.childCount(); ++i) {
    if (auto* part = body.child(i).getComponent<SphereCollider>()) parts_.emplace_back(part);
  }
  partsListed_ = true;
}

void DrawWeapon::onStart() { gameObject().requireComponent<Inventory>().equip(slot); }

void RisingNumber::place() {
  const Animator* clip = animator.get();
  if (!shown_.set) shown_ = {transform().position(), clip != nullptr ? clip->currentClipLength() : 0.0F, true};
  const float length = clip != nullptr ? shown_.length : 0.0F;
  const float t = length > 0 ? std::clamp(clip->elapsed() / length, 0.0F, 1.0F) : 0.0F;
  const Vec3 at = shown_.at;
  Text& shown = text.require();
  shown.rect = {at.x - width / 2, at.y + riseUnits * t, width, height};
  const float alpha = t < 0.5F ? 1.0F : 2.0F * (1.0F - t);  // fades over the second half
  // Opaque through the first half: the colour is set only when it changes.
  if (Color c = shown.color(); c.a != alpha) {
    c.a = alpha;
    shown.setColor(c);
  }
}

}  // namespace arena::scenes
