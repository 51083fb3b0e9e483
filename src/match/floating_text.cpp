#include "match/floating_text.h"

#include "platform/core/engine.h"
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
  copy.transform().setPosition({screen.x, screen.y, 0});
  copy.requireComponent<DamageText>().SetText(text);
}

void DamageText::SetText(const std::string& text) { DamageTXT->setText(text); }

void DamageText::onStart() { engine().destroy(gameObject(), animator->currentClipLength()); }

}  // namespace arena
