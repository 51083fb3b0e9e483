#include "match/floating_text.h"

#include "match/arena_character.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/camera.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

namespace arena {

thread_local std::shared_ptr<const Template> FloatingTextControler::poupupText;
thread_local Ref<GameObject> FloatingTextControler::canvas;

void FloatingTextControler::Initialize() {
  Engine& engine = Engine::current();
  engine.log().write("Inicializou");
  canvas = engine.find(kCanvasName);
  poupupText = engine.resources().load(kTemplatePath);
}

void FloatingTextControler::CreateFloatingText(const std::string& text, const Transform& location) {
  Engine& engine = Engine::current();
  Camera* camera = engine.mainCamera();
  if (!poupupText || !canvas || camera == nullptr) return;
  GameObject& copy = engine.instantiate(*poupupText);
  const Vec3 screen = camera->worldToScreen(location.position());
  // Keep the copy's own local placement under the canvas, then put it on the
  // projected point, whether or not that point is on the screen.
  copy.setParent(canvas.get(), false);
  // A point behind the camera has no place on the screen (its projection is
  // mirrored): its number goes far off the canvas instead.
  const bool behind = !camera->orthographic && screen.z <= 0;
  copy.transform().setPosition(behind ? Vec3{-1e4F, -1e4F, 0} : Vec3{screen.x, screen.y, 0});
  auto& number = copy.requireComponent<DamageText>();
  number.SetText(text);
  // The player's own wounds show red; a bot's keep the number's own colour.
  const auto* victim = location.gameObject().getComponentInParent<ArenaCharacter>();
  if (victim != nullptr && !victim->AI_Inteligent && number.DamageTXT) {
    number.DamageTXT->setColor({1, 0.3F, 0.25F, number.DamageTXT->color().a});
  }
}

void DamageText::SetText(const std::string& text) { DamageTXT->setText(text); }

void DamageText::onStart() { engine().destroy(gameObject(), animator->currentClipLength()); }

}  // namespace arena
