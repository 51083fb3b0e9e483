#include "match/spawn_bots.h"

#include <string>

#include "match/arena_character.h"
#include "platform/core/engine.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/cover_map.h"

namespace arena {
namespace {

template <class T>
const T& element(const std::vector<T>& list, std::int32_t index, const char* what) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    throw SceneLayoutError(std::string(what) + " index " + std::to_string(index) + " beyond the " +
                           std::to_string(list.size()) + " set in the scene");
  }
  return list[static_cast<std::size_t>(index)];
}

// Blocks of each size a bot's lists may take beyond its build's in play:
// its path, its view of those near, the walls near its body.
constexpr std::size_t kListGrowth = 8;

}  // namespace

void SpawnBots::Spawn() {
  Engine& e = engine();
  RandomN = e.random().range(0, static_cast<std::int32_t>(SpawnPoints.size()));
  GameObject& point = *element(SpawnPoints, RandomN, "spawn point");
  if (!Bot) throw SceneLayoutError("no bot template on \"" + gameObject().path() + "\"");
  // What the first copy holds, counted as it is built and goes live, is
  // what each spare needs: a replacement built while bodies lie then finds
  // its storage kept, however many bodies have lain at once before.
  std::optional<Recycler::Tally> tally;
  if (Spares > 0 && !spares_) tally.emplace();
  GameObject& copy = e.instantiate(*Bot, point.transform().position(), point.transform().rotation());
  BotSpawned = copy;
  copy.requireComponent<Actor>().setSide(SideN);
  auto& bot = copy.requireComponent<ArenaCharacter>();
  bot.SpawnPoint = this;
  bot.RoomControler = Match;
  if (tally) {
    const auto spares = static_cast<std::size_t>(Spares);
    {
      // Room the rest of the game makes for them, made before the spares'
      // blocks are counted out, so it takes none of those.
      const Recycler::Uncounted beside;
      e.reserveNames(copy, spares);
      e.physics().reserveFor(copy, spares);
      CoverMap::roomForClaims(e, Character::all(e).size() + spares);
    }
    spares_.emplace(*tally, spares, kListGrowth);
  }
}

void SpawnPlayer::onStart() {
  const std::int32_t index = engine().random().range(0, static_cast<std::int32_t>(SpawnPoint.size()));
  // Only the point's position counts; the player keeps its own rotation.
  Player->transform().setPosition(element(SpawnPoint, index, "player spawn point")->transform().position());
}

void AI_Random::onStart() {
  // The last of the Componentes children is never drawn.
  Componentes -= 1;
  const std::int32_t index = engine().random().range(0, Componentes);
  gameObject().child(index).setActive(true);
}

}  // namespace arena
