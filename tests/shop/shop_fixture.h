#pragma once
// A started profile and shop lists built the way the shop scene lays them
// out: a list object, one item object per item, the entry on the item's
// child "Entry" with its controls, panels (texts at the table's child
// paths), a not-enough-coins panel and a change notice two pages down.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/animator.h"
#include "platform/ui/text.h"
#include "profile/profile_fixture.h"
#include "settings/nomoney_panel.h"
#include "shop/shop_entry.h"
#include "shop/weapon_shop_entry.h"

namespace arena::testing {

class ShopTest : public ProfileTest {
 protected:
  void SetUp() override {
    profile = &startProfile();
    clearLog();
  }

  // An inactive list: its entries activate together when it is shown.
  GameObject& list(std::string name) {
    GameObject& l = make(std::move(name));
    l.setActive(false);
    return l;
  }

  template <class E>
  std::vector<E*> entries(GameObject& list, const std::vector<std::string>& items) {
    std::vector<E*> made;
    for (std::size_t i = 0; i < items.size(); ++i) {
      GameObject& host = make("Entry", &make(items[i], &list));
      E& e = host.addComponent<E>();
      wire(e, host);
      e.Valor = 100 + 10 * static_cast<int>(i);
      e.SkinName = "Item " + items[i];
      made.push_back(&e);
    }
    return made;
  }
  template <class E>
  std::vector<E*> entries(GameObject& list, std::size_t count) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < count; ++i) items.push_back("Item" + std::to_string(i));
    return entries<E>(list, items);
  }

  static std::string textAt(const Ref<GameObject>& panel, int child, int grandchild) {
    return panel->child(child).child(grandchild).requireComponent<Text>().text();
  }
  static bool shown(const Ref<GameObject>& o) { return o->activeSelf(); }
  static bool inUse(const ShopEntry& e) { return e.Btn_Used->activeSelf() && !e.Btn_Use->activeSelf(); }
  static bool offeredForUse(const ShopEntry& e) { return !e.Btn_Used->activeSelf() && e.Btn_Use->activeSelf(); }
  static GameObject& page(const ShopEntry& e, int index) { return e.gameObject().findChild("Pages")->child(index); }

  PlayFabLogin* profile = nullptr;

 private:
  // A panel whose child `c` holds a text at its child `g`, for each (c, g).
  GameObject& panel(GameObject& host, std::string name, std::vector<std::pair<int, int>> slots) {
    GameObject& p = make(std::move(name), &host);
    for (const auto& [c, g] : slots) {
      while (p.childCount() <= static_cast<std::size_t>(c)) make("Row", &p);
      GameObject& row = p.child(c);
      while (row.childCount() <= static_cast<std::size_t>(g)) make("Cell", &row);
      row.child(g).addComponent<Text>();
    }
    return p;
  }

  void wire(ShopEntry& e, GameObject& host) {
    e.Btn_Use = make("Btn_Use", &host);
    e.Btn_Used = make("Btn_Used", &host);
    e.PanelBuy = panel(host, "PanelBuy", {{0, 3}, {1, 2}});
    e.PanelUse = panel(host, "PanelUse", {{2, 2}});
    e.panelConfirm = panel(host, "panelConfirm", {{2, 0}, {3, 0}});
    GameObject& pages = make("Pages", &host);
    make("Home", &pages).setActive(false);
    GameObject& notice = make("ChangeNotification", &make("Detail", &pages));
    notice.setActive(false);
    Animator& animator = notice.addComponent<Animator>();
    animator.addClip("Pop", 0.5F);
    animator.defaultClip = "Pop";
    e.ChangeNotification = notice;
    if (auto* weapon = dynamic_cast<WeaponShopEntry*>(&e)) {
      GameObject& nomoney = make("PanelNomoney", &host);
      nomoney.setActive(false);
      nomoney.addComponent<NomoneyPanel>().Valor = make("Price", &nomoney).addComponent<Text>();
      weapon->PanelNomoney = nomoney;
    }
  }
};

}  // namespace arena::testing
