#pragma once
// Sits in the shop for the buttons' sake and has no work of its own.

#include "platform/core/component.h"

namespace arena {

class ShopButtons : public Component {};

}  // namespace arena
