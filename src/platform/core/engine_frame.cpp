// One frame: first runs, fixed steps, every frame, routines and delayed
// calls, then the end of the frame.

#include <algorithm>

#include "platform/core/engine.h"

namespace arena {

// Runs one frame in a fixed order, so that what one pass queues finds its place in a later pass or
// the next frame. runStarts goes first because the physics and frame passes skip a component whose
// started_ is still false. Both passes walk lists by index while each component remembers its own
// slot; callbacks may therefore switch components on and off mid-pass. Leaving a list only nulls
// the entry, and compact closes the gaps after the pass. Queued destructions and the scene switch
// wait for endOfFrame, when these walks are over.
void Engine::runFrame(std::int64_t unscaledMicros) {
  inFrame_ = true;
  const int steps = clock_.beginFrame(unscaledMicros, config_.maxFixedStepsPerFrame);
  runStarts();
  for (int i = 0; i < steps; ++i) runPhysicsStep();
  runFrameList();
  runTimers();
  endOfFrame();
  inFrame_ = false;
}

void Engine::enlist(Component& c) {
  // A negative slot means not listed, so a repeated call adds no second entry.
  if (c.wantsFrame_ && c.frameSlot_ < 0) {
    c.frameSlot_ = static_cast<std::int32_t>(frameList_.size());
    frameList_.push_back(&c);
  }
  if (c.wantsPhysics_ && c.physicsSlot_ < 0) {
    c.physicsSlot_ = static_cast<std::int32_t>(physicsList_.size());
    physicsList_.push_back(&c);
  }
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

void Engine::delist(Component& c) {
  if (c.frameSlot_ >= 0) {
    // The entry is nulled, not erased: erasing would shift later components under a running pass
    // and make their stored slots wrong.
    frameList_[static_cast<std::size_t>(c.frameSlot_)] = nullptr;
    c.frameSlot_ = -1;
    ++frameHoles_;
  }
  if (c.physicsSlot_ >= 0) {
    physicsList_[static_cast<std::size_t>(c.physicsSlot_)] = nullptr;
    c.physicsSlot_ = -1;
    ++physicsHoles_;
  }
  if (c.startQueued_) {
    std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
    c.startQueued_ = false;
  }
}

void Engine::runStarts() {
  // Components enabled by a first run start in the next frame.
  std::vector<Component*>& queue = starting_;
  queue.swap(startQueue_);
  for (Component* c : queue) {
    // A component delisted after the swap still has its entry here, because delist searches only
    // startQueue_; its cleared flag is what skips it.
    if (c == nullptr || !c->startQueued_) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->active_) continue;
    // Set before the call, so an onStart that throws is logged once and not tried again.
    c->started_ = true;
    guarded(c, "onStart", [c] { c->onStart(); });
  }
  queue.clear();
}

void Engine::runPhysicsStep() {
  clock_.setInPhysicsStep(true);
  const std::size_t count = physicsList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = physicsList_[i];
    if (c == nullptr || !c->started_) continue;
    guarded(c, "onPhysicsStep", [c] { c->onPhysicsStep(); });
    // The callback may have delisted the component already; its slot is then -1 and the hole has
    // been counted.
    if (!c->wantsPhysics_ && c->physicsSlot_ >= 0) {
      physicsList_[static_cast<std::size_t>(c->physicsSlot_)] = nullptr;
      c->physicsSlot_ = -1;
      ++physicsHoles_;
    }
  }
  compact(physicsList_, &Component::physicsSlot_, physicsHoles_);
  physics_.step(clock_.fixedDeltaTime());
  if (integrate_) integrate_(clock_.fixedDeltaTime());
  clock_.setInPhysicsStep(false);
}

void Engine::runFrameList() {
  // Only the components present when the pass began run; those enabled
  // during it wait for their first run in the next frame.
  const std::size_t count = frameList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = frameList_[i];
    if (c == nullptr || !c->started_) continue;
    guarded(c, "onFrame", [c] { c->onFrame(); });
    if (!c->wantsFrame_ && c->frameSlot_ >= 0) {
      frameList_[static_cast<std::size_t>(c->frameSlot_)] = nullptr;
      c->frameSlot_ = -1;
      ++frameHoles_;
    }
  }
  compact(frameList_, &Component::frameSlot_, frameHoles_);
}

void Engine::compact(std::vector<Component*>& list, std::int32_t Component::*slot, std::size_t& holes) {
  if (holes == 0) return;
  holes = 0;
  std::size_t out = 0;
  // Order is kept: [A, null, C] becomes [A, C], and C's slot goes from 2 to 1. Writing in place
  // works because out never passes the entry being read.
  for (Component* c : list) {
    if (c == nullptr) continue;
    c->*slot = static_cast<std::int32_t>(out);
    list[out++] = c;
  }
  list.resize(out);
}

void Engine::endOfFrame() {
  // Destructions may destroy more objects from their callbacks: drain them all.
  while (!destroyQueue_.empty()) {
    std::vector<Handle>& batch = destroying_;
    // After the swap destroyQueue_ is empty, so destructions asked for by callbacks collect there
    // and not in the list being walked.
    batch.swap(destroyQueue_);
    for (const Handle h : batch) {
      if (GameObject* o = ObjectTable::instance().get(h)) destroyNow(*o);
    }
    batch.clear();
  }
  advanceLoads();
  if (pendingLoad_ >= 0) {
    // Cleared before building, so a load requested while the new scene goes live is kept for the
    // next frame's end.
    const int index = std::exchange(pendingLoad_, -1);
    if (auto scene = buildScene(index)) switchTo(std::move(scene));
  }
  if (persistence_) {
    // Comes after the destructions and the scene switch, so preferences their callbacks change are
    // in this snapshot.
    if (prefs_.dirty()) persistence_->submit(prefs_.takeSnapshot());
    for (const std::string& line : persistence_->takeNotices()) log_.notice(line);
  }
}

}  // namespace arena
