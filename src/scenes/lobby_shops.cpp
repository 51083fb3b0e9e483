// The weapon shop and the wardrobe (the cosmetic shop): one carousel per
// list, one card per catalogue item, each card's "Entry" laid out the way
// the shop entries find their texts.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/template.h"
#include "platform/ui/animator.h"
#include "platform/ui/binding.h"
#include "platform/ui/text.h"
#include "profile/item_category.h"
#include "scenes/catalogue.h"
#include "scenes/character_templates.h"
#include "scenes/lobby_first_show.h"
#include "scenes/lobby_parts.h"
#include "scenes/lobby_show_for_clip.h"
#include "scenes/scene_names.h"
#include "scenes/ui_builders.h"
#include "settings/panels.h"
#include "shop/controle_shop.h"
#include "shop/cosmetic_shops.h"
#include "shop/weapon_figures.h"
#include "shop/weapon_shops.h"
#include "platform/shooter/weapon.h"
#include "platform/ui/slider.h"
#include "scenes/lobby_status.h"

namespace arena::scenes::lobby {
namespace {

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kGold{0.95F, 0.78F, 0.20F, 1};
constexpr float kNoticeSeconds = 1.2F;

std::string twoDigits(std::size_t n) {
  std::string text = n < 10 ? "0" : "";
  text += std::to_string(n);
  return text;
}

// One decimal at most: "2.5", "28".
std::string decimalText(float value) {
  const long tenths = std::lround(value * 10);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += '.';
    text += std::to_string(std::labs(tenths % 10));
  }
  return text;
}

// What the weapon really does (the shop's figures), as bars against the
// best of all weapons: damage, true rate, range and time to drop a bot
// (shorter is a fuller bar), each with its figure.
// The best of all weapons' figures, against the standard bot (a bot
// template's health, shots on the torso). The quickest kill that takes more
// than one hit sets the full bar; one hit fills it.
WeaponFigures bestFigures() {
  WeaponFigures best{0, 0, 0, 1e9F};
  for (const auto list : {catalogue::pistols(), catalogue::rifles(), catalogue::knives()}) {
    for (const catalogue::WeaponItem& w : list) {
      const WeaponFigures f = weaponFigures(w);
      best = {std::max(best.damage, f.damage), std::max(best.shotsPerSecond, f.shotsPerSecond),
              std::max(best.range, f.range),
              f.secondsToKill > 0 ? std::min(best.secondsToKill, f.secondsToKill) : best.secondsToKill};
    }
  }
  return best;
}

void statBars(GameObject& entry, const catalogue::WeaponItem& item) {
  // The catalogue is fixed, so its best is worked out once, not per card.
  static const WeaponFigures best = bestFigures();
  const WeaponFigures f = weaponFigures(item);
  const struct {
    const char* name;
    std::string value;
    float share;
  } rows[] = {
      {"DMG", decimalText(f.damage), f.damage / best.damage},
      {"RATE", decimalText(f.shotsPerSecond) + "/s", f.shotsPerSecond / best.shotsPerSecond},
      {"RANGE", decimalText(f.range) + " m", f.range / best.range},
      {"KILL", f.secondsToKill > 0 ? decimalText(f.secondsToKill) + " s" : "one hit",
       f.secondsToKill > 0 ? best.secondsToKill / f.secondsToKill : 1},
  };
  const Rect c = kCardRect;
  GameObject& stats = entry.createChild("Stats");
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const float y = 158 - 16 * static_cast<float>(i);
    ui::makeText(stats, std::string(rows[i].name) + "Caption", rows[i].name, ui::within(c, 12, y, 52, 16), 13,
                 TextAlign::Left);
    Slider& bar = ui::makeSlider(stats, rows[i].name, ui::within(c, 66, y + 3, 110, 10), 0, 1,
                                 std::clamp(rows[i].share, 0.02F, 1.0F));
    bar.interactable = false;
    ui::makeText(stats, std::string(rows[i].name) + "Value", rows[i].value, ui::within(c, 180, y, 52, 16), 13,
                 TextAlign::Right);
  }
}

// A notice up for one play of its clip; it starts hidden.
GameObject& makeNotice(GameObject& parent, std::string name, Rect rect, std::string text) {
  GameObject& notice = ui::makePanel(parent, std::move(name), rect, {0.15F, 0.55F, 0.25F, 0.95F}).gameObject();
  auto& animator = notice.addComponent<Animator>();
  animator.addClip("Show", kNoticeSeconds);
  animator.defaultClip = "Show";
  notice.addComponent<ShowForClip>();
  ui::makeText(notice, "Label", std::move(text), rect, 22);
  notice.setActive(false);
  return notice;
}

// A strip with a backdrop and an icon before its text, which is child 2.
void makeNameTag(GameObject& panel, float y) {
  GameObject& tag = panel.createChild("NameTag");
  ui::makePanel(tag, "Backdrop", ui::within(kCardRect, 10, y, 220, 48), {0.10F, 0.12F, 0.16F, 1});
  ui::makeImage(tag, "Icon", "item", ui::within(kCardRect, 16, y + 8, 32, 32));
  ui::makeText(tag, "Name", "", ui::within(kCardRect, 52, y, 172, 48), 20, TextAlign::Left);
}

// The panels every entry has, with each text at the child path the entry
// writes it to: PanelBuy 0/3 price and 1/2 name, PanelUse 2/2 name,
// PanelConfirm 3/0 name and 2/0 price. Purchase buttons are added after.
struct EntryPanels {
  GameObject& buy;
  GameObject& use;
  GameObject& confirm;
  Button& useButton;
  GameObject& inUse;
  GameObject& notice;
};

EntryPanels makeEntryPanels(GameObject& entry, std::string noticeText) {
  const Rect c = kCardRect;
  GameObject& buy = ui::makePanel(entry, "PanelBuy", c, kClear).gameObject();
  GameObject& price = buy.createChild("PriceTag");
  // The price sits just over the button that pays it, leaving the card's
  // middle to the item's picture.
  ui::makePanel(price, "Backdrop", ui::within(c, 10, 64, 220, 40), {0.10F, 0.12F, 0.16F, 1});
  ui::makeImage(price, "Coin", "coin", ui::within(c, 16, 68, 32, 32), kGold);
  ui::makeText(price, "Caption", "Price", ui::within(c, 52, 64, 70, 40), 18, TextAlign::Left);
  ui::makeText(price, "Price", "", ui::within(c, 122, 64, 100, 40), 22, TextAlign::Right);
  makeNameTag(buy, 270);

  GameObject& use = ui::makePanel(entry, "PanelUse", c, kClear).gameObject();
  ui::makeImage(use, "Badge", "owned", ui::within(c, 16, 68, 32, 32), {0.3F, 0.85F, 0.4F, 1});
  ui::makeText(use, "Caption", "Owned", ui::within(c, 52, 64, 170, 40), 20, TextAlign::Left);
  makeNameTag(use, 270);
  Button& useButton = ui::makeButton(use, std::string(scene_names::kUseButton), "Use", ui::within(c, 20, 12, 200, 46));
  GameObject& inUse = ui::makePanel(use, "InUse", ui::within(c, 20, 12, 200, 46), {0.2F, 0.5F, 0.3F, 1}).gameObject();
  ui::makeText(inUse, "Label", "In use", ui::within(c, 20, 12, 200, 46), 20);

  GameObject& confirm = ui::makePanel(entry, "PanelConfirm", c, {0.08F, 0.08F, 0.10F, 0.97F}).gameObject();
  ui::makeText(confirm, "Question", "Buy this?", ui::within(c, 10, 260, 220, 50), 24);
  ui::makeImage(confirm, "Coin", "coin", ui::within(c, 40, 164, 32, 32), kGold);
  ui::makeText(confirm.createChild("PriceLine"), "Price", "", ui::within(c, 80, 156, 140, 48), 24, TextAlign::Left);
  ui::makeText(confirm.createChild("NameLine"), "Name", "", ui::within(c, 10, 210, 220, 44), 22);
  confirm.setActive(false);

  GameObject& notice = makeNotice(entry, "Notice", ui::within(c, 20, 200, 200, 44), std::move(noticeText));
  return {buy, use, confirm, useButton, inUse, notice};
}

void wireEntry(ShopEntry& entry, const EntryPanels& panels, std::string_view name, std::int32_t price) {
  entry.Btn_Use = panels.useButton.gameObject();
  entry.Btn_Used = panels.inUse;
  entry.PanelBuy = panels.buy;
  entry.PanelUse = panels.use;
  entry.panelConfirm = panels.confirm;
  entry.ChangeNotification = panels.notice;
  entry.Valor = price;
  entry.SkinName = std::string(name);
}

template <class T>
WeaponShopEntry& addWeaponEntry(GameObject& object) {
  return object.addComponent<T>();
}
template <class T>
CosmeticShopEntry& addCosmeticEntry(GameObject& object) {
  return object.addComponent<T>();
}

struct WeaponList {
  std::string_view carousel;
  std::string_view tab;
  const char* label;
  const char* itemPrefix;
  std::span<const catalogue::WeaponItem> (*items)();
  WeaponShopEntry& (*addEntry)(GameObject&);
  // Rifles leave their entry for the card at child 0 once equipped, and read
  // their markers only at activation, so the whole row is shown afresh.
  bool equipCard;
};

const WeaponList kWeaponLists[] = {
    {scene_names::kPistolCarousel, scene_names::kPistolTab, "Pistols", "Pistol", &catalogue::pistols,
     &addWeaponEntry<ShopPistols>, false},
    {scene_names::kRifleCarousel, scene_names::kRifleTab, "Rifles", "Rifle", &catalogue::rifles,
     &addWeaponEntry<ShopRifles>, true},
    {scene_names::kKnifeCarousel, scene_names::kKnifeTab, "Knives", "Knife", &catalogue::knives,
     &addWeaponEntry<ShopKnifes>, false},
};

void buildWeaponItem(const Lobby& lobby, GameObject& row, const WeaponList& list, std::size_t index,
                     const catalogue::WeaponItem& weapon) {
  const Rect c = kCardRect;
  GameObject& item = makeCard(row, list.itemPrefix + twoDigits(index));
  GameObject* card = nullptr;
  if (list.equipCard) card = &makeNotice(item, "Equipped", c, std::string(weapon.name) + " equipped");
  GameObject& entryObject = item.createChild(std::string(scene_names::kShopEntry));
  if (card != nullptr) card->requireComponent<ShowForClip>().thenShow = entryObject;
  WeaponShopEntry& entry = list.addEntry(entryObject);
  // The weapon's picture: a front end draws the card's weapon there.
  ui::makeImage(entryObject, "Picture", "weapon", ui::within(c, 10, 178, 220, 88));
  statBars(entryObject, weapon);

  const EntryPanels panels = makeEntryPanels(entryObject, "Equipped!");
  wireEntry(entry, panels, weapon.name, weapon.price);
  entry.PanelNomoney = lobby.noMoney;

  Button& buy = ui::makeButton(panels.buy, std::string(scene_names::kBuyButton), "Buy", ui::within(c, 20, 12, 200, 46));
  auto& affordable = panels.buy.addComponent<Affordable>();
  affordable.price = panels.buy.findChild("PriceTag")->findChild("Price")->requireComponent<Text>();
  affordable.button = buy;
  affordable.cost = weapon.price;
  buy.onClick.add(bindCall(&panels.confirm, &GameObject::setActive, true));
  Button& confirm = ui::makeButton(panels.confirm, std::string(scene_names::kConfirmButton), "Confirm",
                                   ui::within(c, 20, 70, 200, 46), {0.2F, 0.65F, 0.3F, 1});
  confirm.onClick.add(bindCall(&entry, &WeaponShopEntry::Buy));
  Button& cancel = ui::makeButton(panels.confirm, std::string(scene_names::kCancelButton), "Cancel",
                                  ui::within(c, 20, 12, 200, 46), {0.45F, 0.2F, 0.2F, 1});
  cancel.onClick.add(bindCall(&panels.confirm, &GameObject::setActive, false));
  panels.useButton.onClick.add(bindCall(&entry, &WeaponShopEntry::Use));

  for (Button* equip : {&confirm, &panels.useButton}) {
    if (list.equipCard) refreshOnPress(*equip, row);
    refreshOnPress(*equip, lobby.preview);
  }
}

struct CosmeticList {
  std::string_view carousel;
  std::string_view tab;
  const char* label;
  std::span<const catalogue::CosmeticItem> (*items)();
  CosmeticShopEntry& (*addEntry)(GameObject&);
};

// In slot order: the carousel at position 4 + n starts on "ID<n>".
const CosmeticList kCosmeticLists[] = {
    {scene_names::kSkinCarousel, scene_names::kSkinTab, "Skins", &catalogue::skins, &addCosmeticEntry<ShopSkin_A>},
    {scene_names::kHairCarousel, scene_names::kHairTab, "Hair", &catalogue::hairs, &addCosmeticEntry<ShopSkin_E>},
    {scene_names::kBeardCarousel, scene_names::kBeardTab, "Beards", &catalogue::beards, &addCosmeticEntry<ShopSkin_C>},
    {scene_names::kHelmetCarousel, scene_names::kHelmetTab, "Helmets", &catalogue::helmets,
     &addCosmeticEntry<ShopSkin_B>},
    {scene_names::kAccessoryCarousel, scene_names::kAccessoryTab, "Extras", &catalogue::accessories,
     &addCosmeticEntry<ShopSkin_D>},
};

CosmeticShopEntry& buildCosmeticItem(const Lobby& lobby, GameObject& row, const CosmeticList& list,
                                     const catalogue::CosmeticItem& cosmetic) {
  const Rect c = kCardRect;
  GameObject& item = makeCard(row, std::string(cosmetic.code));
  GameObject& entryObject = item.createChild(std::string(scene_names::kShopEntry));
  CosmeticShopEntry& entry = list.addEntry(entryObject);
  ui::makeImage(entryObject, "Swatch", "swatch", ui::within(c, 30, 110, 180, 156), cosmetic.color);
  const EntryPanels panels = makeEntryPanels(entryObject, "Wearing it!");
  wireEntry(entry, panels, cosmetic.name, 0);
  panels.useButton.onClick.add(bindCall(&entry, &CosmeticShopEntry::Use));
  refreshOnPress(panels.useButton, lobby.preview);
  return entry;
}

// The lists of one shop: a carousel per list after the decorations (the
// first list shown), each filled by `fill`, and a tab button per list that
// shows its own carousel only.
template <class List, class Fill>
void buildShopLists(const Lobby& lobby, GameObject& lists, GameObject& tabs, std::span<const List> shopLists,
                    Fill fill) {
  std::vector<GameObject*> carousels;
  for (const List& list : shopLists) {
    const CarouselParts parts = makeCarousel(lists, std::string(list.carousel));
    fill(list, parts.row);
    parts.carousel.gameObject().setActive(carousels.empty());
    carousels.push_back(&parts.carousel.gameObject());
  }
  const float gap = 10;
  const auto count = static_cast<float>(shopLists.size());
  const float width = (760 - gap * (count - 1)) / count;
  for (std::size_t i = 0; i < shopLists.size(); ++i) {
    const Rect rect = ui::within(kPanelRect, 20 + static_cast<float>(i) * (width + gap), 425, width, 40);
    Button& tab = makeMenuButton(lobby, tabs, std::string(shopLists[i].tab), shopLists[i].label, rect);
    for (GameObject* list : carousels) tab.onClick.add(bindCall(list, &GameObject::setActive, list == carousels[i]));
  }
}

// The shop's lists are made when the shop first opens (docs/CONTENT.md):
// `fill` gets the areas it needs and the lists' object, standing nowhere yet.
template <class Fill>
void buildWhenOpened(const Lobby& lobby, GameObject& panel, std::string_view listsName, Fill fill) {
  const Ref<AudioSource> clicks = lobby.clicks;
  const Ref<GameObject> preview = lobby.preview;
  const Ref<GameObject> noMoney = lobby.noMoney;
  panel.addComponent<BuildOnFirstShow>().content =
      Template{std::string(listsName), [clicks, preview, noMoney, fill](GameObject& lists) {
                 fill(Lobby{clicks.require(), preview.require(), noMoney.require()}, lists);
               }};
}

}  // namespace

void buildWeaponShop(const Lobby& lobby, GameObject& panel) {
  buildWhenOpened(lobby, panel, scene_names::kWeaponLists, [](const Lobby& areas, GameObject& lists) {
    GameObject& tabs = addListDecorations(lists, "Weapons", "Tabs", "Buy with the coins your kills earn");
    buildShopLists(areas, lists, tabs, std::span<const WeaponList>(kWeaponLists),
                   [&](const WeaponList& list, GameObject& row) {
                     const std::span<const catalogue::WeaponItem> items = list.items();
                     for (std::size_t i = 0; i < items.size(); ++i) buildWeaponItem(areas, row, list, i, items[i]);
                   });
  });
}

void buildCosmeticShop(const Lobby& lobby, GameObject& panel) {
  // Everything here is the player's already, so the wardrobe is the inventory.
  panel.addComponent<OnenableInventory>();
  buildWhenOpened(lobby, panel, scene_names::kCosmeticLists, [](const Lobby& areas, GameObject& lists) {
    GameObject& tabs = addListDecorations(lists, "Wardrobe", "Tabs", "Everything here is yours to wear");
    buildShopLists(areas, lists, tabs, std::span<const CosmeticList>(kCosmeticLists),
                   [&](const CosmeticList& list, GameObject& row) {
                     std::vector<Ref<ShopSkin_B>> helmets;
                     for (const catalogue::CosmeticItem& cosmetic : list.items()) {
                       CosmeticShopEntry& entry = buildCosmeticItem(areas, row, list, cosmetic);
                       if (auto* helmet = dynamic_cast<ShopSkin_B*>(&entry)) helmets.emplace_back(helmet);
                     }
                     if (helmets.empty()) return;
                     // On the row, so it is active before the entries below it.
                     auto& group = row.addComponent<ControleShop>();
                     group.SKIN_TYPE = std::string(info(Category::Helmet).equippedKey);
                     group.Details = std::move(helmets);
                   });
  });
}

}  // namespace arena::scenes::lobby
