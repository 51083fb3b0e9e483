#include "platform/shooter/character.h"

#include <algorithm>
#include <array>
#include <functional>
#include <typeindex>
#include <utility>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/actor.h"

namespace arena {

const std::vector<Component*>& Character::all(Engine& engine) { return engine.roster<Character>(); }

Character* Character::nearest(Engine& engine, Vec3 at, float range,
                              const std::function<bool(const Character&)>& accept) {
  // Markers are added with the roster, so the first added is the first in all().
  return static_cast<Character*>(engine.physics().nearestMarker(at, range, typeid(Character), [&](Component& c) {
    const auto& other = static_cast<const Character&>(c);
    return other.alive && accept(other);
  }));
}

std::size_t Character::nearestFew(Engine& engine, Vec3 at, float range,
                                  const std::function<bool(const Character&)>& accept, std::span<Character*> out,
                                  float near, std::optional<int> pass) {
  constexpr std::size_t kMost = 16;
  const std::size_t k = std::min(out.size(), kMost);
  std::array<float, kMost> distance{};
  std::size_t n = 0;
  if (k == 0) return 0;
  // The bound is the k-th distance once the list is full, so the rings stop early.
  auto visit = [&](Component& c, float d) {
    auto& other = static_cast<Character&>(c);
    const auto kept = out.begin() + static_cast<std::ptrdiff_t>(n);
    if (!other.alive || (n == k && !(d < distance[k - 1])) || std::find(out.begin(), kept, &other) != kept ||
        !accept(other)) {
      return;
    }
    std::size_t i = n < k ? n++ : k - 1;
    for (; i > 0 && d < distance[i - 1]; --i) {
      out[i] = out[i - 1];
      distance[i] = distance[i - 1];
    }
    out[i] = &other;
    distance[i] = d;
  };
  auto bound = [&] { return n == k ? distance[k - 1] : range; };
  // Handed over by reference, so no std::function allocates for a look round.
  engine.physics().visitMarkers(at, typeid(Character), std::ref(visit), std::ref(bound), near, pass);
  return n;
}

void Character::onEnable() {
  engine().roster<Character>().push_back(this);
  marker_ = engine().physics().addMarker(*this, typeid(Character));
  actor_ = gameObject().getComponent<Actor>();
  body_ = gameObject().getComponent<Rigidbody>();
  sideChanged();
}

void Character::onDisable() {
  auto& list = engine().roster<Character>();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  engine().physics().removeMarker(std::exchange(marker_, kNoMarker));
}

void Character::sideChanged() {
  if (marker_ == kNoMarker) return;
  engine().physics().setMarkerGroup(marker_, actor_ != nullptr ? std::optional<int>(actor_->side()) : std::nullopt);
}

void Character::noteHitBy(Character& attacker) {
  lastAttacker_ = attacker;
  lastHitTime_ = engine().time().time();
}

void Character::die(const std::string& attacker) {
  if (!onDying(attacker)) return;
  handleDeath(attacker);
}

bool Character::onDying(const std::string& /*attacker*/) {
  if (!alive) return false;
  alive = false;
  return true;
}

void Character::handleDeath(const std::string& attacker) {
  // A dead body stops where it fell.
  // One added after the character was enabled is not remembered, but found.
  Rigidbody* body = body_ != nullptr ? body_ : gameObject().getComponent<Rigidbody>();
  if (body != nullptr) body->velocity = {};
  // Those added meanwhile are not told; each is copied before it runs, as a
  // listener that adds another may move the list under it.
  const std::size_t count = deathListeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const DeathListener listener = deathListeners_[i];
    engine().guarded(this, "death listener", [&] { listener(*this, attacker); });
  }
}

}  // namespace arena
