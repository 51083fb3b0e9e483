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

namespace {

// The engine's hidden holder of numbers whose clip has ended; it belongs to
// the arena scene and goes with it.
struct DamageNumberPool {
  Ref<GameObject> holder;
};

GameObject* takeFromPool(Engine& engine) {
  GameObject* holder = engine.extension<DamageNumberPool>().holder.get();
  if (holder == nullptr || holder->childCount() == 0) return nullptr;
  return &holder->child(holder->childCount() - 1);
}

}  // namespace

void FloatingTextControler::CreateFloatingText(const std::string& text, const Transform& location) {
  Engine& engine = Engine::current();
  Camera* camera = engine.mainCamera();
  if (!poupupText || !canvas || camera == nullptr) return;
  GameObject* pooled = takeFromPool(engine);
  GameObject& copy = pooled != nullptr ? *pooled : engine.instantiate(*poupupText);
  const Vec3 screen = camera->worldToScreen(location.position());
  // Keep the copy's own local placement under the canvas, then put it on the
  // projected point, whether or not that point is on the screen. It comes
  // last under the canvas, so it shows over older numbers.
  copy.setParent(canvas.get(), false);
  copy.transform().setPosition({screen.x, screen.y, 0});
  auto& damage = copy.requireComponent<DamageText>();
  damage.SetText(text);
  if (pooled != nullptr) damage.ShowForClip();  // a new copy starts its clip at its first frame
}

void DamageText::SetText(const std::string& text) { DamageTXT->setText(text); }

void DamageText::ShowForClip() {
  invoke(animator->currentClipLength(), [this] { Release(); });  // one pointer: no allocation
}

void DamageText::Release() {
  Engine& e = engine();
  Ref<GameObject>& holder = e.extension<DamageNumberPool>().holder;
  if (!holder) {
    GameObject& made = e.createObject("DamageNumberPool");
    made.setActive(false);
    holder = made;
  }
  // Sized to nothing, as a new copy is, so it cannot show before it is placed again.
  DamageTXT->rect = {};
  gameObject().setParent(holder.get(), false);
}

}  // namespace arena
