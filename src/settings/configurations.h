#pragma once
// The look and aim sensitivity panel. Slider moves apply at once to the
// player's third-person input; Save keeps them in the store, Cancel goes
// back to what is stored. A value that is not finite never reaches the turn
// speeds or the store; a stored one is skipped as if its key were missing.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class Slider;
class ThirdPersonInput;
namespace prefs {
class Store;
}

class Configurations : public Component {
 public:
  static constexpr std::string_view kObjectName = "Configuracoes";

  Ref<ThirdPersonInput> Player;  // set by the player's input at its start-up
  Ref<Slider> SensibilidadeSlider;
  Ref<Slider> MiraSensibilidadeSlider;

  void OpenConfig();
  void Sensibilidade();
  void ZoomSensibilidade();
  void Save();
  void Cancel();
};

// The look sensitivity sets both turn speeds, the aim sensitivity the zoom
// turn multiplier; values that are not finite change nothing.
void setLookSensitivity(ThirdPersonInput& input, float value);
void setAimSensitivity(ThirdPersonInput& input, float value);
// The stored value onto the input, when there is one.
void applyStoredLookSensitivity(const prefs::Store& store, ThirdPersonInput& input);
void applyStoredAimSensitivity(const prefs::Store& store, ThirdPersonInput& input);

}  // namespace arena
