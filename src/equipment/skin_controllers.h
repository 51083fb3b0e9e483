#pragma once
// The appearance appliers, one class per cosmetic category (A skin, B helmet,
// C beard, D accessory, E hair), each with its own model set and code field.

#include <string>

#include "equipment/applier_kinds.h"

namespace arena {

class SkinControllerA : public AppearanceApplier {
 public:
  SkinControllerA() : AppearanceApplier(applier::kSkin, A_Characters, A_Skin) {}
  Ref<GameObject> A_Characters;
  std::string A_Skin;
};

class SkinControllerB : public AppearanceApplier {
 public:
  SkinControllerB() : AppearanceApplier(applier::kHelmet, B_Characters, B_Skin) {}
  Ref<GameObject> B_Characters;
  std::string B_Skin;
};

class SkinControllerC : public AppearanceApplier {
 public:
  SkinControllerC() : AppearanceApplier(applier::kBeard, C_Characters, C_Skin) {}
  Ref<GameObject> C_Characters;
  std::string C_Skin;
};

class SkinControllerD : public AppearanceApplier {
 public:
  SkinControllerD() : AppearanceApplier(applier::kAccessory, D_Characters, D_Skin) {}
  Ref<GameObject> D_Characters;
  std::string D_Skin;
};

class SkinControllerE : public AppearanceApplier {
 public:
  SkinControllerE() : AppearanceApplier(applier::kHair, E_Characters, E_Skin) {}
  Ref<GameObject> E_Characters;
  std::string E_Skin;
};

}  // namespace arena
