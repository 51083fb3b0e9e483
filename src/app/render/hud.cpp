/*
 * Draws the fight's overlay each frame from live game state, projected through the camera. draw
 * first lets watchHits compare the player's health with the last reading, which sets the time and
 * source of the latest hit; the red bands and the arrow then fade from that record. Edge markers
 * and crosshair are worked out afresh each frame, and only for a living player. Sizes are canvas
 * units times the viewport's scale.
 */
#include "app/render/hud.h"

#include <algorithm>
#include <cmath>

#include "match/arena_character.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/body_part.h"
#include "platform/shooter/character.h"
#include "platform/shooter/health.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"

namespace arena::render {
namespace {

constexpr double kHitShowSeconds = 0.8;
constexpr Color kCross{1, 1, 1, 0.95F};
constexpr Color kCrossEnemy{1, 0.3F, 0.25F, 1};
constexpr Color kShadow{0, 0, 0, 0.55F};
constexpr Color kMarker{0.95F, 0.25F, 0.2F, 0.9F};
constexpr float kEdgeInset = 28;  // canvas units from the edge to an edge marker

// -1 stands for no Actor, so two objects without one count as the same side.
int sideOf(const GameObject& object) {
  const auto* actor = object.getComponent<Actor>();
  return actor != nullptr ? actor->side() : -1;
}

// A triangle pointing along (dx, dy) (window pixels, y down) with its tip at (x, y).
void arrow(UiBatch& ui, float x, float y, float dx, float dy, float size, Color c) {
  const float len = std::hypot(dx, dy);
  if (len <= 0) return;
  dx /= len;
  dy /= len;
  // The base lies size behind the tip, its corners 0.6 of size to either side: a tip at (100, 50)
  // pointing up with size 20 has corners at (112, 70) and (88, 70).
  const float bx = x - dx * size, by = y - dy * size;
  ui.triangle(x, y, bx - dy * size * 0.6F, by + dx * size * 0.6F, bx + dy * size * 0.6F, by - dx * size * 0.6F, c);
}

}  // namespace

void Hud::watchHits(Engine& engine, double now) {
  const GameObject* player = engine.find(ArenaCharacter::kPlayerName);
  const auto* health = player != nullptr ? player->getComponent<Health>() : nullptr;
  if (health == nullptr) return;
  // The starting -1 keeps the first reading from counting as a hit, and a rise in health is only
  // recorded.
  if (lastHealth_ >= 0 && health->current < lastHealth_) {
    hitAt_ = now;
    // Whose fresh shot ended at the player's body: the hit came from there.
    hitKnown_ = false;
    // Shots ending within 2 units of a point 1.2 above the player's position qualify, the nearest
    // winning; with none, the edges flash without an arrow.
    float best = 2.0F;
    for (const Component* c : Character::all(engine)) {
      if (&c->gameObject() == player) continue;
      const auto* inventory = c->gameObject().getComponent<Inventory>();
      const Weapon* weapon = inventory != nullptr ? inventory->currentWeapon() : nullptr;
      if (weapon == nullptr || !weapon->lastShot().hitBody || now - weapon->lastShotTime() > 0.1) continue;
      const float off = (weapon->lastShot().to - player->transform().position() - Vec3{0, 1.2F, 0}).length();
      if (off < best) {
        best = off;
        hitFrom_ = weapon->lastShot().from;
        hitKnown_ = true;
      }
    }
  }
  lastHealth_ = health->current;
}

void Hud::draw(UiBatch& ui, Engine& engine, const CameraView& camera, double now) {
  edgeMarkers_ = 0;
  const GameObject* player = engine.find(ArenaCharacter::kPlayerName);
  const auto* me = player != nullptr ? player->getComponent<Character>() : nullptr;
  if (me == nullptr) return;
  watchHits(engine, now);
  const Viewport& v = camera.canvas;
  const float s = v.scale;
  const PixelRect area = v.canvas();
  const float cx = area.x + area.w / 2, cy = area.y + area.h / 2;

  // Red at the edges for a moment after a hit, while the player stands.
  const double since = now - hitAt_;
  // hitAt_ starts at -10, so nothing flashes at time 0, and since >= 0 ignores a hit that lies
  // ahead of a clock that has restarted. At 0.4 seconds the alpha is half of 0.45.
  if (me->alive && since >= 0 && since < kHitShowSeconds) {
    const float a = 0.45F * static_cast<float>(1 - since / kHitShowSeconds);
    const float band = 40 * s;
    const Color red{0.85F, 0.05F, 0.05F, a};
    ui.rect({0, 0, static_cast<float>(camera.widthPx), band}, red);
    ui.rect({0, static_cast<float>(camera.heightPx) - band, static_cast<float>(camera.widthPx), band}, red);
    // The side bands leave out the corners, where an overlap would deepen the red.
    ui.rect({0, band, band, static_cast<float>(camera.heightPx) - 2 * band}, red);
    ui.rect({static_cast<float>(camera.widthPx) - band, band, band, static_cast<float>(camera.heightPx) - 2 * band}, red);
    if (hitKnown_) {
      // An arrow on a ring round the crosshair, toward the shooter (seen from above, ahead is up).
      const Vec3 to = hitFrom_ - player->transform().position();
      const Vec3 f = camera.forward();
      // A shooter straight ahead gives angle 0 and an arrow pointing up; one directly to the right
      // gives 90 degrees and the direction (1, 0).
      const float yaw = std::atan2(f.x, f.z), angle = std::atan2(to.x, to.z) - yaw;
      const float dx = std::sin(angle), dy = -std::cos(angle);
      const float r = 90 * s;
      arrow(ui, cx + dx * (r + 22 * s), cy + dy * (r + 22 * s), dx, dy, 22 * s, {1, 0.2F, 0.15F, a * 2});
    }
  }

  if (!me->alive) return;
  // Enemies out of view: a marker on the canvas's edge in their direction.
  const int mine = sideOf(*player);
  for (const Component* c : Character::all(engine)) {
    const auto* other = dynamic_cast<const Character*>(c);
    if (other == nullptr || !other->alive || sideOf(other->gameObject()) == mine) continue;
    const Vec3 at = other->transform().position() + Vec3{0, 1.2F, 0};
    Vec3 p = camera.toWindow(at);
    const bool behind = p.z <= 0.1F;
    // Tested against the canvas, not the window, so an enemy visible only in the margin round it
    // still gets a marker.
    const bool inside = !behind && p.x >= area.x && p.x <= area.x + area.w && p.y >= area.y && p.y <= area.y + area.h;
    if (inside) continue;
    float dx = p.x - cx, dy = p.y - cy;
    if (behind) {
      // Dividing by a negative depth mirrored the point; this puts it back on its own side.
      dx = -dx;
      dy = std::abs(dy) + area.h;  // behind the camera: at the bottom edge, on its side
    }
    const float hx = area.w / 2 - kEdgeInset * s, hy = area.h / 2 - kEdgeInset * s;
    // Scales the direction until it meets the first edge: with half sizes 772 and 422, an offset
    // of (1544, 200) takes k 0.5 and lands at (772, 100). 1e9 stands in where an axis is 0.
    const float k = std::min(std::abs(dx) > 0 ? hx / std::abs(dx) : 1e9F, std::abs(dy) > 0 ? hy / std::abs(dy) : 1e9F);
    arrow(ui, cx + dx * k, cy + dy * k, dx, dy, 20 * s, kMarker);
    ++edgeMarkers_;
  }

  // The crosshair: red while the ray under it meets an enemy's body.
  Color cross = kCross;
  const Vec3 forward = camera.forward();
  if (const auto hit = engine.physics().raycast(camera.position, forward, 200, player)) {
    const auto* part = hit->collider != nullptr ? hit->collider->gameObject().getComponentInParent<Character>() : nullptr;
    if (part != nullptr && part->alive && sideOf(part->gameObject()) != mine) cross = kCrossEnemy;
  }
  const float gap = 6 * s, len = 12 * s, w = 2.5F * s;
  for (const Color c : {kShadow, cross}) {
    // The shadow pass comes first, 1.5 units larger on every side, so a dark rim remains round the
    // bars.
    const float grow = c == kShadow ? 1.5F * s : 0;
    ui.rect({cx - gap - len - grow, cy - w / 2 - grow, len + 2 * grow, w + 2 * grow}, c);
    ui.rect({cx + gap - grow, cy - w / 2 - grow, len + 2 * grow, w + 2 * grow}, c);
    ui.rect({cx - w / 2 - grow, cy - gap - len - grow, w + 2 * grow, len + 2 * grow}, c);
    ui.rect({cx - w / 2 - grow, cy + gap - grow, w + 2 * grow, len + 2 * grow}, c);
  }
  ui.circle(cx, cy, 1.6F * s, cross);
}

}  // namespace arena::render
