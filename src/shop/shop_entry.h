#pragma once
// The layout every shop entry shares, weapons and cosmetics alike: use
// control and in-use marker, buy/use/confirm panels with their name and
// price texts, the change notice, and the profile found at activation. The
// entry sits on a child of its item object; the item's position in its list
// is the item index and its name the item code, read afresh every time.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;
class PlayFabLogin;

// Who keeps an entry's use control and in-use marker up to date.
enum class MarkerRefresh : std::uint8_t { EveryFrame, OnActivation, ByGroup };

// A category's pair of profile saves.
struct EquipSaves {
  void (PlayFabLogin::*online)();
  void (PlayFabLogin::*offline)();
};

class ShopEntry : public Component {
 public:
  Ref<GameObject> Btn_Use;
  Ref<GameObject> Btn_Used;
  Ref<GameObject> PanelBuy;
  Ref<GameObject> PanelUse;
  Ref<GameObject> panelConfirm;
  Ref<GameObject> ChangeNotification;
  Ref<PlayFabLogin> PC;
  std::int32_t Valor = 0;
  std::string SkinName;

  // The item object above the entry; an entry at the top of a scene is a
  // scene-layout error.
  GameObject& item() const;
  int itemIndex() const;
  std::string_view itemCode() const;

  // The in-use marker when equipped, the use control otherwise.
  void showEquipped(bool equipped);

 protected:
  // Activation steps shared by every entry: the five texts, then the profile.
  void fillTextsAndFindProfile();
  // The use panel when owned, the buy panel otherwise.
  void showOwned(bool owned);
  // The tail every equip shares: the notice, then the category's saves.
  void announceAndSave(const EquipSaves& saves);
};

}  // namespace arena
