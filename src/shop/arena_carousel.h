#pragma once
// The shop and lobby carousels: each starts on the item equipped last in its
// list. A carousel's slot is its position among its siblings minus 4; the
// weapon carousels (under "Weapons") read "W<slot>", the others "ID<slot>",
// and the lobby's room carousel (under "Rooms") always starts on element 0.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/carousel.h"

namespace arena {

class ArenaCarousel : public Carousel {
 public:
  static constexpr std::string_view kWeaponsParent = "Weapons";
  static constexpr std::string_view kRoomsParent = "Rooms";
  static constexpr int kFirstSlotPosition = 4;

  bool Weapon = false;         // the parent is "Weapons"; set at every activation
  std::int32_t IndexAt = 0;    // slot number; set at every activation

  // The start key for the current slot: "W0", "ID3", "ID-2".
  std::string startKey() const;

 protected:
  void onEnable() override;
  void onStartSelection() override;

 private:
  bool parentNamed(std::string_view name) const;
  void readSlot();
};

}  // namespace arena
