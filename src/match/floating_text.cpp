#include "match/floating_text.h"

#include <optional>

#include "match/arena_character.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/recycler.h"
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

// The number's colour by who took the hit: the player red, a bot gold.
constexpr Color kPlayerWound{1, 0.3F, 0.25F, 1};
constexpr Color kBotWound{1, 0.85F, 0.2F, 1};

// Numbers that may show at once: a number shows for its clip, and a room's
// fight made at most 33 in a match, 41 over fourteen hours of the hardest
// room (docs/PERFORMANCE.md); past these, a number's storage from the heap.
constexpr std::size_t kNumbersAtOnce = 64;

// The engine's hidden holder of numbers whose clip has ended; it belongs to
// the arena scene and goes with it. The storage set aside for new numbers
// stays with the engine, kept for the next arena's.
struct DamageNumberPool {
  Ref<GameObject> holder;
  std::optional<Recycler::Reserve> spares;
};

GameObject* takeFromPool(Engine& engine) {
  GameObject* holder = engine.extension<DamageNumberPool>().holder.get();
  if (holder == nullptr || holder->childCount() == 0) return nullptr;
  return &holder->child(holder->childCount() - 1);
}

// A number beyond those made so far; the first one's storage, counted as it
// is made, sets aside that of the others that may show with it.
GameObject& makeNumber(Engine& engine, const Template& number) {
  DamageNumberPool& pool = engine.extension<DamageNumberPool>();
  if (pool.spares) return engine.instantiate(number);
  const Recycler::Tally tally;
  GameObject& made = engine.instantiate(number);
  pool.spares.emplace(tally, kNumbersAtOnce - 1);
  engine.reserveNames(made, kNumbersAtOnce - 1);
  return made;
}

}  // namespace

void FloatingTextControler::CreateFloatingText(const std::string& text, const Transform& location) {
  Engine& engine = Engine::current();
  Camera* camera = engine.mainCamera();
  if (!poupupText || !canvas || camera == nullptr) return;
  GameObject* pooled = takeFromPool(engine);
  GameObject& copy = pooled != nullptr ? *pooled : makeNumber(engine, *poupupText);
  const Vec3 screen = camera->worldToScreen(location.position());
  // Keep the copy's own local placement under the canvas, then put it on the
  // projected point, whether or not that point is on the screen. It comes
  // last under the canvas, so it shows over older numbers.
  copy.setParent(canvas.get(), false);
  // A point behind the camera has no place on the screen (its projection is
  // mirrored): its number goes far off the canvas instead.
  const bool behind = !camera->orthographic && screen.z <= 0;
  copy.transform().setPosition(behind ? Vec3{-1e4F, -1e4F, 0} : Vec3{screen.x, screen.y, 0});
  auto& damage = copy.requireComponent<DamageText>();
  damage.SetText(text);
  // Whose wound it is shows in the colour, set every time as a pooled copy may carry the last one's.
  const auto* victim = location.gameObject().getComponentInParent<ArenaCharacter>();
  if (damage.DamageTXT) {
    const Color wound = victim != nullptr && !victim->AI_Inteligent ? kPlayerWound : kBotWound;
    damage.DamageTXT->setColor({wound.r, wound.g, wound.b, damage.DamageTXT->color().a});
  }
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
