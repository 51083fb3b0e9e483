#include "platform/core/engine.h"

#include <atomic>
#include <cassert>
#include <stdexcept>

#include "platform/core/recycler.h"
#include "platform/core/type_name.h"

namespace arena {
namespace {
// Per thread: engines side by side on worker threads each stay their thread's own.
thread_local Engine* g_current = nullptr;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(config),
      clock_(config.fixedStepMicros),
      random_(config.seed),
      keptAlive_(std::make_unique<Scene>(*this, -1, "kept alive")),
      active_(std::make_unique<Scene>(*this, -1, "empty")) {
  keptAlive_->live_ = true;
  active_->live_ = true;
  g_current = this;
}

Engine::~Engine() {
  // Unload everything with its callbacks while every service still exists.
  for (Scene* scene : {active_.get(), keptAlive_.get()}) {
    while (scene->rootCount() > 0) destroyNow(scene->root(scene->rootCount() - 1));
  }
  for (PendingLoad& load : loads_) load.staged.reset();
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].coroutine) routines_[i].coroutine.destroy();
  }
  if (persistence_) {
    if (prefs_.dirty()) persistence_->submit(prefs_.takeSnapshot());
    persistence_->waitDurable();
    for (const std::string& line : persistence_->takeNotices()) log_.notice(line);
  }
  if (g_current == this) g_current = nullptr;
  // What the match's trees gave back goes with it; the next engine on this
  // thread fills its own lists.
  Recycler::release();
}

std::size_t Engine::nextExtensionIndex() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}

Engine& Engine::current() {
  if (g_current == nullptr) throw std::logic_error("no engine is running");
  return *g_current;
}

void Engine::setPersistence(std::unique_ptr<prefs::Persistence> persistence) {
  persistence_ = std::move(persistence);
}

bool Engine::saveNow() {
  if (!persistence_) return true;
  if (prefs_.dirty()) persistence_->submit(prefs_.takeSnapshot());
  const bool ok = persistence_->waitDurable();
  for (const std::string& line : persistence_->takeNotices()) log_.notice(line);
  return ok;
}

void Engine::reportError(const Component* component, const char* what, const char* message) {
  std::string line = "error";
  if (component != nullptr) {
    line += " in " + component->typeName() + "." + what + " on \"" + component->gameObject().path() + "\"";
  } else {
    line += std::string(" in ") + what;
  }
  line += ": ";
  line += message;
  log_.error(line);
}

}  // namespace arena
