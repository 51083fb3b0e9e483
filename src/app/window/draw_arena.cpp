/*
 * Draws the running match from above with plain 2D shapes. drawArena asks arenaView for the camera
 * and the player's place, then paints back to front: background, boxes, fallen characters, living
 * ones, shots. Positions go from world metres through ArenaView::toCanvas to the canvas and
 * through the Viewport to the window, both steps joined in Screen::at. Sizes follow the same path
 * as metre() times the view's scale.
 */
#include "app/window/draw_arena.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "match/arena_character.h"
#include "platform/core/engine.h"
#include "platform/physics/camera.h"
#include "platform/physics/colliders.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/character.h"
#include "platform/shooter/health.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"
#include "scenes/arena_maps.h"
#include "scenes/character_templates.h"

namespace arena::window {
namespace {

constexpr float kFallbackHalfHeight = 12;  // metres, like the arena camera
constexpr float kBodyRadius = 0.45F;       // metres: the torso's footprint
constexpr float kGridStep = 4;             // metres between floor lines, so movement reads

constexpr Color kOutside{0.05F, 0.06F, 0.07F, 1};
constexpr Color kFloor{0.30F, 0.33F, 0.29F, 1};
constexpr Color kGrid{1, 1, 1, 0.06F};
constexpr Color kWall{0.16F, 0.17F, 0.20F, 1};
constexpr Color kCover{0.55F, 0.43F, 0.29F, 1};
constexpr Color kSkinDefault{0.85F, 0.70F, 0.55F, 1};
constexpr Color kGun{0.08F, 0.08F, 0.09F, 1};
constexpr Color kBlade{0.80F, 0.82F, 0.86F, 1};
constexpr Color kHealthBack{0, 0, 0, 0.55F};
constexpr Color kHealthFill{0.35F, 0.85F, 0.35F, 1};
constexpr Color kTracer{1.0F, 0.95F, 0.55F, 1};
constexpr Color kHitFlash{1.0F, 0.45F, 0.15F, 0.9F};
constexpr double kTracerSeconds = 0.08;  // game time a shot stays on screen

// Side colours: the player's side blue, the bots' red, anything else amber.
constexpr std::array kSides{Color{0.25F, 0.55F, 1.0F, 1}, Color{0.92F, 0.25F, 0.22F, 1}};
constexpr Color kOtherSide{0.95F, 0.75F, 0.20F, 1};

Color sideColor(int side) {
  // The sign is tested before the cast, which would turn -1 into a huge index; -1 and anything
  // from 2 up come out amber.
  return side >= 0 && static_cast<std::size_t>(side) < kSides.size() ? kSides[static_cast<std::size_t>(side)]
                                                                       : kOtherSide;
}

// The tint of the one shown item of a cosmetic set on the character's model, if any.
const Color* lookColor(const GameObject* model, std::string_view set) {
  // The result is null when the model, the set or a shown item with a tint is missing, and the
  // caller then draws a default or nothing. The pointer leads into the item's own component, so it
  // is only good while that lives.
  const GameObject* items = model != nullptr ? model->findChild(set) : nullptr;
  if (items == nullptr) return nullptr;
  for (std::size_t i = 0; i < items->childCount(); ++i) {
    const GameObject& item = items->child(i);
    if (!item.activeSelf()) continue;
    if (const auto* tint = item.getComponent<scenes::ModelTint>()) return &tint->color;
  }
  return nullptr;
}

struct Screen {
  // References only, so a Screen must not outlive the view and arena it was made from.
  const Viewport& view;
  const ArenaView& arena;
  SDL_FPoint at(Vec3 world) const {
    const Vec3 c = arena.toCanvas(world);
    return {view.x(c.x), view.y(c.y)};
  }
};

void drawBoxes(SDL_Renderer* sdl, const Screen& screen, const PhysicsWorld& physics) {
  // Floors first, then what stands on them, so cover is never hidden by a floor.
  for (const bool standing : {false, true}) {
    for (const BoxCollider* box : physics.boxes()) {
      if (box->blocksBodies != standing) continue;
      const Vec3 lo = box->worldMin(), hi = box->worldMax();
      // Only the footprint counts, so both corners are put at height 0. The projection may turn an
      // axis round, hence the min and abs.
      const SDL_FPoint a = screen.at({lo.x, 0, lo.z}), b = screen.at({hi.x, 0, hi.z});
      const SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
      if (!standing) {
        fillRect(sdl, r, kFloor);
        const ClipScope clip(sdl, r);
        // Lines sit on world multiples of 4, so they stay put on the floor as the view moves and
        // meet across adjoining floors: a floor starting at x = -6 gets its first line at -4.
        for (float x = std::ceil(lo.x / kGridStep) * kGridStep; x < hi.x; x += kGridStep) {
          const SDL_FPoint p = screen.at({x, 0, lo.z});
          fillRect(sdl, {p.x, r.y, 1, r.h}, kGrid);
        }
        for (float z = std::ceil(lo.z / kGridStep) * kGridStep; z < hi.z; z += kGridStep) {
          const SDL_FPoint p = screen.at({lo.x, 0, z});
          fillRect(sdl, {r.x, p.y, r.w, 1}, kGrid);
        }
        continue;
      }
      // Height alone tells a wall from cover, with a centimetre's allowance for rounding.
      const bool wall = hi.y - lo.y >= scenes::kWallHeight - 0.01F;
      const Color c = wall ? kWall : kCover;
      fillRect(sdl, r, c);
      outlineRect(sdl, r, shade(c, -0.35F), std::max(1.0F, screen.arena.metre(lo) * screen.view.scale * 0.08F));
    }
  }
}

void drawCharacter(SDL_Renderer* sdl, const Screen& screen, const Character& character) {
  const GameObject& object = character.gameObject();
  const Transform& t = object.transform();
  const Vec3 p = t.position();
  const SDL_FPoint c = screen.at(p);
  const float r = kBodyRadius * screen.arena.metre(p) * screen.view.scale;
  const bool alive = character.alive;
  const auto* actor = object.getComponent<Actor>();
  const GameObject* model = object.findChild("Model");
  const Color* skin = lookColor(model, "Skins");
  const Color* helmet = lookColor(model, "Helmets");
  const Color* hair = lookColor(model, "Hairs");
  const Color* beard = lookColor(model, "Beards");
  const Color* extra = lookColor(model, "Accessories");
  // The colours of the body and head all pass through this, so a fallen character turns grey and
  // partly see-through as a whole.
  const auto look = [alive](Color col) { return alive ? col : Color{grey(col).r, grey(col).g, grey(col).b, 0.6F}; };

  Vec3 facing = t.forward();
  // Flattened before normalizing, so that looking up or down doesn't shorten the facing on the
  // plan.
  facing.y = 0;
  facing = facing.normalized();
  const SDL_FPoint tip = screen.at(p + facing * (kBodyRadius * 1.5F));

  if (alive) {
    if (const auto* inventory = object.getComponent<Inventory>()) {
      if (const Weapon* weapon = inventory->currentWeapon()) {
        // The line starts at the weapon's own position and is drawn before the body, whose discs
        // then cover any part that lies under them.
        const Vec3 hand = weapon->transform().position();
        const float reach = weapon->melee ? 0.55F : 0.95F;
        const SDL_FPoint from = screen.at(hand), to = screen.at(hand + facing * reach);
        thickLine(sdl, from.x, from.y, to.x, to.y, std::max(2.0F, r * 0.28F), weapon->melee ? kBlade : kGun);
      }
    }
  }
  // Two discs make the side's rim: the skin disc at 0.74 r leaves the outer 0.26 r showing.
  // Without an Actor the side is -1.
  fillCircle(sdl, c.x, c.y, r, look(sideColor(actor != nullptr ? actor->side : -1)));
  fillCircle(sdl, c.x, c.y, r * 0.74F, look(skin != nullptr ? *skin : kSkinDefault));
  // Hair at the back of the head, the beard towards the facing, an
  // accessory as a dot at the side, the helmet round it all.
  const float fx = (tip.x - c.x) / (r * 1.5F);
  const float fy = (tip.y - c.y) / (r * 1.5F);
  // (fx, fy) is the facing on screen, about 1 long because the tip lies 1.5 radii ahead, and (-fy,
  // fx) is square to it. With r = 20 and the tip 30 pixels to the right it is (1, 0): hair goes 10
  // left, the beard 9.6 right and the accessory 9 down.
  if (hair != nullptr) fillCircle(sdl, c.x - fx * r * 0.5F, c.y - fy * r * 0.5F, r * 0.26F, look(*hair));
  if (beard != nullptr) fillCircle(sdl, c.x + fx * r * 0.48F, c.y + fy * r * 0.48F, r * 0.2F, look(*beard));
  if (extra != nullptr) fillCircle(sdl, c.x - fy * r * 0.45F, c.y + fx * r * 0.45F, r * 0.16F, look(*extra));
  if (helmet != nullptr) ring(sdl, c.x, c.y, r * 0.74F, r * 0.2F, look(*helmet));
  // Drawn after the helmet, so the mark for the facing stays visible on every head.
  thickLine(sdl, c.x + (tip.x - c.x) * 0.45F, c.y + (tip.y - c.y) * 0.45F, tip.x, tip.y, std::max(2.0F, r * 0.22F),
            look({1, 1, 1, 0.9F}));

  if (const auto* health = object.getComponent<Health>(); health != nullptr && alive) {
    const SDL_FRect back{c.x - r * 1.2F, c.y - r * 1.75F, r * 2.4F, std::max(3.0F, r * 0.25F)};
    fillRect(sdl, back, kHealthBack);
    // Clamped so that a fraction outside 0 to 1 can't draw the fill beyond its back.
    fillRect(sdl, {back.x, back.y, back.w * std::clamp(health->fraction(), 0.0F, 1.0F), back.h}, kHealthFill);
  }
}

// Every character's fresh shot as a bright line, with a flash where it hit a body.
void drawShots(SDL_Renderer* sdl, const Screen& screen, const std::vector<Component*>& characters, double now) {
  for (const Component* c : characters) {
    const auto* inventory = c->gameObject().getComponent<Inventory>();
    // The shot is read from the weapon in hand, so changing weapon ends the old one's tracer at
    // once.
    const Weapon* weapon = inventory != nullptr ? inventory->currentWeapon() : nullptr;
    if (weapon == nullptr || !weapon->lastShot().fired) continue;
    const double age = now - weapon->lastShotTime();
    if (age < 0 || age >= kTracerSeconds) continue;
    const ShotResult& shot = weapon->lastShot();
    const SDL_FPoint a = screen.at(shot.from), b = screen.at(shot.to);
    const float px = screen.arena.metre(shot.to) * screen.view.scale;
    thickLine(sdl, a.x, a.y, b.x, b.y, std::max(2.0F, px * 0.06F), kTracer);
    if (shot.hitBody) fillCircle(sdl, b.x, b.y, std::max(3.0F, px * 0.22F), kHitFlash);
  }
}

}  // namespace

// Without a camera, centre is the middle of the canvas and 24 metres fill its height, with world x
// to the right and z downwards. With one, its pixels are rescaled to the canvas; a camera whose
// pixel size is 0 gets a factor of 1 instead of a division by 0.
Vec3 ArenaView::toCanvas(Vec3 world) const {
  if (camera == nullptr) {
    const float perMetre = kCanvasHeight / (2 * kFallbackHalfHeight);
    return {kCanvasWidth / 2 + (world.x - centre.x) * perMetre, kCanvasHeight / 2 + (world.z - centre.z) * perMetre, 0};
  }
  const Vec3 s = camera->worldToScreen(world);
  const float sx = camera->pixelWidth > 0 ? kCanvasWidth / camera->pixelWidth : 1.0F;
  const float sy = camera->pixelHeight > 0 ? kCanvasHeight / camera->pixelHeight : 1.0F;
  return {s.x * sx, s.y * sy, s.z};
}

// Projects two points a metre apart along x and takes their distance, so it holds for both
// branches of toCanvas and for a camera turned about.
float ArenaView::metre(Vec3 at) const {
  const Vec3 a = toCanvas(at), b = toCanvas(at + Vec3{1, 0, 0});
  return std::hypot(b.x - a.x, b.y - a.y);
}

// On false, out is left as it was. A camera that isn't orthographic is passed over, so toCanvas
// uses its fixed scale around the player. The pointer is borrowed from the engine, which is why
// drawArena fills a new ArenaView on each call.
bool arenaView(Engine& engine, ArenaView& out) {
  const Scene* scene = engine.activeScene();
  const GameObject* player = engine.find(ArenaCharacter::kPlayerName);
  if (scene == nullptr || player == nullptr || player->scene() != scene) return false;
  out.centre = player->transform().position();
  const Camera* camera = engine.mainCamera();
  out.camera = camera != nullptr && camera->orthographic ? camera : nullptr;
  return true;
}

bool drawArena(SDL_Renderer* sdl, const Viewport& view, Engine& engine) {
  ArenaView arena;
  if (!arenaView(engine, arena)) return false;
  const SDL_Rect px = view.pixels();
  // Boxes and shots can reach past the view, so everything below is held to its pixels.
  const ClipScope clip(sdl, {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
                             static_cast<float>(px.h)});
  fillRect(sdl, {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
                 static_cast<float>(px.h)}, kOutside);
  const Screen screen{view, arena};
  drawBoxes(sdl, screen, engine.physics());
  // The fallen under the standing, so a corpse never hides a live bot.
  const std::vector<Component*>& characters = Character::all(engine);
  for (const bool standing : {false, true}) {
    for (const Component* c : characters) {
      const auto* character = dynamic_cast<const Character*>(c);
      if (character != nullptr && character->alive == standing) drawCharacter(sdl, screen, *character);
    }
  }
  drawShots(sdl, screen, characters, engine.time().time());
  return true;
}

}  // namespace arena::window
