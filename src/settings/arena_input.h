#pragma once
// The player's third-person input with the game's start-up: it hands itself
// to the sensitivity panel ("Configuracoes") and takes the stored look and
// aim sensitivities, so every match starts from what was saved.

#include "platform/core/ref.h"
#include "platform/shooter/third_person_input.h"

namespace arena {

class Configurations;

class ArenaInput : public ThirdPersonInput {
 public:
  Ref<Configurations> Config;

 protected:
  void onInputStarted() override;
};

}  // namespace arena
