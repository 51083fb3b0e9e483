/*
 * Fills a shop entry's texts, switches its panels and marker, and runs the notice and saves that
 * follow an equip. Activation must go through fillTextsAndFindProfile first, because it stores the
 * profile in PC, which announceAndSave then requires. Index and code come from the parent object
 * at each call, so they follow the item if its list is reordered.
 */
#include "shop/shop_entry.h"

#include "platform/core/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"
#include "profile/ownership.h"
#include "profile/play_fab_login.h"

namespace arena {
namespace {

enum class Shown : std::uint8_t { Name, Price };

// Which text sits where below the panels, in the order they are written.
struct TextSlot {
  Ref<GameObject> ShopEntry::*panel;
  int child;
  int grandchild;
  Shown shown;
};

// Texts are found by position, counting from 0: {PanelUse, 2, 2} is the third child of the panel's
// third child. Reordering children in the scene therefore means changing this table too.
constexpr TextSlot kTextSlots[] = {
    {&ShopEntry::PanelUse, 2, 2, Shown::Name},     {&ShopEntry::panelConfirm, 3, 0, Shown::Name},
    {&ShopEntry::panelConfirm, 2, 0, Shown::Price}, {&ShopEntry::PanelBuy, 0, 3, Shown::Price},
    {&ShopEntry::PanelBuy, 1, 2, Shown::Name},
};

}  // namespace

GameObject& ShopEntry::item() const {
  GameObject* parent = gameObject().parent();
  if (parent == nullptr) {
    throw SceneLayoutError("shop entry \"" + gameObject().path() + "\" has no item object above it");
  }
  return *parent;
}

int ShopEntry::itemIndex() const { return item().siblingIndex(); }

std::string_view ShopEntry::itemCode() const { return item().name(); }

void ShopEntry::showEquipped(bool equipped) {
  Btn_Used->setActive(equipped);
  Btn_Use->setActive(!equipped);
}

void ShopEntry::fillTextsAndFindProfile() {
  for (const TextSlot& slot : kTextSlots) {
    Text& text = (this->*slot.panel)->child(slot.child).child(slot.grandchild).requireComponent<Text>();
    text.setText(slot.shown == Shown::Name ? SkinName : decimal(Valor));
  }
  PC = PlayFabLogin::find(engine());
}

void ShopEntry::showOwned(bool owned) {
  PanelUse->setActive(owned);
  PanelBuy->setActive(!owned);
}

void ShopEntry::announceAndSave(const EquipSaves& saves) {
  GameObject& notice = ChangeNotification.require();
  notice.setActive(true);
  // Shown again while still up, the notice must start over, not sit still.
  if (auto* animator = notice.getComponent<Animator>(); animator != nullptr && !animator->defaultClip.empty()) {
    animator->play(animator->defaultClip);
  }
  PlayFabLogin& profile = PC.require();
  // Loggedin and network reachability are tested separately, so being logged out does not skip the
  // reachability choice below.
  if (!profile.Loggedin) (profile.*saves.offline)();
  if (engine().device().networkReachable()) {
    (profile.*saves.online)();
  } else {
    (profile.*saves.offline)();
  }
}

}  // namespace arena
