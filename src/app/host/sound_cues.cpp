/*
 * Turns changes in game state into sounds by comparing each step with the one before. listen()
 * checks play counts, weapon readiness and health against remembered values, and a change goes
 * through play() to the host's output(). Anything met for the first time only sets a baseline and
 * stays silent. The remembered values are updated even while muted, so unmuting does not replay
 * what was missed.
 */
#include "app/host/sound_cues.h"

#include <cmath>
#include <numbers>

#include "match/arena_character.h"
#include "platform/core/engine.h"
#include "platform/shooter/health.h"
#include "platform/shooter/weapon.h"
#include "platform/ui/audio_source.h"

namespace arena::window {
namespace {

using Samples = SoundCues::Samples;

// A decaying burst: noise for shots, a falling tone for hits.
Samples generate(double seconds, double startHz, double endHz, double noise, double decay) {
  const auto count = static_cast<std::size_t>(seconds * SoundCues::kRate);
  std::vector<float> out(count);
  std::uint32_t seed = 0x2545F491U;
  double phase = 0;
  float smooth = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SoundCues::kRate;
    const double hz = startHz + (endHz - startHz) * t / seconds;
    // The phase is summed sample by sample because the pitch moves. With sin(2 * pi * hz * t) a
    // slide from 900 to 200 Hz would fall twice as fast and pass through zero before the end.
    phase += 2 * std::numbers::pi * hz / SoundCues::kRate;
    seed = seed * 1664525U + 1013904223U;
    const double white = static_cast<double>(seed >> 8) / static_cast<double>(1U << 24) * 2 - 1;
    smooth += 0.35F * (static_cast<float>(white) - smooth);  // soften the hiss
    // The decay is chosen with the length so that cutting the sound off is barely heard: a shot
    // ends at exp(-38 * 0.09), about 3% of its starting level.
    const double envelope = std::exp(-decay * t);
    out[i] = static_cast<float>(envelope * ((1 - noise) * std::sin(phase) + noise * smooth));
  }
  return std::make_shared<const std::vector<float>>(std::move(out));
}

template <class T>
void collect(GameObject& object, std::vector<T*>& found) {
  // An inactive object ends the walk here, so its whole subtree is left out.
  if (!object.activeInHierarchy()) return;
  for (T* t : object.getComponents<T>()) {
    if (t->isActiveAndEnabled()) found.push_back(t);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) collect(object.child(i), found);
}

template <class T>
std::vector<T*> collectAll(Engine& engine) {
  std::vector<T*> found;
  for (Scene* scene : {&engine.keptAlive(), engine.activeScene()}) {
    if (scene == nullptr) continue;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) collect(scene->root(i), found);
  }
  return found;
}

}  // namespace

SoundCues::SoundCues()
    : shot_(generate(0.09, 900, 200, 0.8, 38)), hit_(generate(0.07, 520, 260, 0.3, 45)),
      hurt_(generate(0.16, 170, 90, 0.25, 20)) {}

bool SoundCues::muted(Engine& engine) { return engine.prefs().getInt(kMuteKey) != 0; }

void SoundCues::toggleMute(Engine& engine) { engine.prefs().setInt(kMuteKey, muted(engine) ? 0 : 1); }

void SoundCues::play(Cue cue, Samples samples, int rate, float volume) {
  // Counted before the check below, so heard() also includes a cue whose clip is empty.
  ++heard_[static_cast<std::size_t>(cue)];
  if (samples == nullptr || samples->empty() || rate <= 0) return;
  output(std::move(samples), rate, volume);
}

void SoundCues::rescan(Engine& engine) {
  std::vector<Watched> now;
  for (AudioSource* source : collectAll<AudioSource>(engine)) {
    // A source not seen before starts from its present count, so plays from before it was found
    // make no sound.
    int plays = source->playCount();
    for (const Watched& old : sources_) {
      if (old.source.get() == source) plays = old.plays;  // keep its count, so a click in this step is heard
    }
    now.push_back(Watched{source, plays});
  }
  sources_ = std::move(now);
}

void SoundCues::listen(Engine& engine) {
  if (engine.activeScene() != scene_) {
    // Another scene: nothing seen before can be compared any more.
    scene_ = engine.activeScene();
    sources_.clear();
    ready_.clear();
    health_.clear();
    // Far above the limit below, so the new scene is scanned in this same call.
    stepsSinceScan_ = 1 << 20;
  }
  // Walking both scenes is the costly part, so it runs on every 30th call, half a second at 60
  // steps a second.
  if (++stepsSinceScan_ >= 30) {
    rescan(engine);
    stepsSinceScan_ = 0;
  }
  const bool quiet = muted(engine);

  for (Watched& w : sources_) {
    AudioSource* source = w.source.get();
    if (source == nullptr) continue;
    // Several plays within one step make one click: a count going from 3 to 5 sounds once.
    if (source->playCount() > w.plays && !quiet && !source->mute) {
      // The clip is copied once per click; clicks are rare and short.
      play(Cue::Click, std::make_shared<const std::vector<float>>(source->clip.samples), source->clip.sampleRate,
           source->volume());
    }
    w.plays = source->playCount();
  }

  for (Component* c : Character::all(engine)) {
    const bool player = c->gameObject().name() == ArenaCharacter::kPlayerName;
    std::vector<Weapon*> weapons;
    collect(c->gameObject(), weapons);
    for (Weapon* weapon : weapons) {
      const bool ready = weapon->ready();
      // try_emplace leaves an existing entry alone, so it->second still holds the last step's
      // value when it is compared, and must be overwritten only afterwards.
      auto [it, fresh] = ready_.try_emplace(weapon, ready);
      // A weapon that could fire and now cannot has just fired.
      if (!fresh && it->second && !ready && !quiet) play(Cue::Shot, shot_, kRate, player ? 0.7F : 0.3F);
      it->second = ready;
    }
    if (auto* health = c->gameObject().getComponentInChildren<Health>()) {
      auto [it, fresh] = health_.try_emplace(health, health->current);
      // Only a drop sounds. Going from 100 to 80 is one cue however many hits caused it, and
      // healing is silent.
      if (!fresh && health->current < it->second && !quiet) {
        if (player) {
          play(Cue::Hurt, hurt_, kRate, 0.8F);
        } else {
          play(Cue::Hit, hit_, kRate, 0.5F);
        }
      }
      it->second = health->current;
    }
  }
}

}  // namespace arena::window
