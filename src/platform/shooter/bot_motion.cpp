// How a bot moves: paths on the walk grid, strafing and backing off, the
// push of allies too near, and the tally of seconds it moved and stuck.

#include <algorithm>
#include <cmath>

#include "platform/core/deterministic_math.h"
#include "platform/core/engine.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/bot_common.h"
#include "platform/shooter/bot_tally.h"
#include "platform/shooter/character.h"
#include "platform/shooter/nav_grid.h"

namespace arena {

using namespace bot;

void BotBrain::goTo(Vec3 goal, double now) {
  move_ = Move::Path;
  const Vec3 here = transform().position();
  // A moving goal is planned for again once it has moved a share of the way.
  const float slack = std::max(1.0F, 0.25F * flatDistance(here, goal));
  if (hasPath_ && flatDistance(goal, pathGoal_) <= slack && now < replanAt_) return;
  NavGrid::of(engine()).findPath(here, goal, path_);
  pathIndex_ = 0;
  pathGoal_ = goal;
  hasPath_ = true;
  replanAt_ = now + 1.5;
}

Vec3 BotBrain::steer(double now, const Character* t, Vec3 here) {
  Vec3 dir;
  if (now < unstickUntil_) {
    dir = unstick_;
  } else if (move_ == Move::Path && hasPath_ && !path_.empty()) {
    while (pathIndex_ + 1 < path_.size() && flatDistance(here, path_[pathIndex_]) < kArrived) ++pathIndex_;
    const Vec3 to = flat(path_[pathIndex_] - here);
    const bool last = pathIndex_ + 1 == path_.size();
    dir = last && to.length() < kArrived * 0.5F ? Vec3{} : to.normalized();
  } else if ((move_ == Move::Strafe || move_ == Move::Away) && t != nullptr) {
    const NavGrid& grid = engine().extension<NavGrid>();
    const Vec3 toward = flat(t->transform().position() - here).normalized();
    Vec3 side = Vec3{toward.z, 0, -toward.x} * strafe_;
    if (!grid.open(here + side * 0.8F)) {
      strafe_ = -strafe_;
      side = -side;
    }
    const Vec3 away = -toward;
    dir = move_ == Move::Away && grid.open(here + away * 0.8F) ? away * 0.8F : side * 0.6F;
  }
  if (dir.length() < 1e-3F) return separation_ * 0.25F;
  return (dir + separation_ * 0.5F).normalized() * std::min(1.0F, dir.length());
}

void BotBrain::tallyMotion(float dt, bool wantsToMove, Vec3 here) {
  const float step = flatDistance(here, lastPosition_);
  lastPosition_ = here;
  if (!wantsToMove) {
    windowSeconds_ = 0;
    windowMetres_ = 0;
    return;
  }
  tally_->movingSeconds += dt;
  windowSeconds_ += dt;
  windowMetres_ += step;
  // Half a second with hardly a step: plan afresh and sidestep a little.
  if (windowSeconds_ >= 0.5F && windowSeconds_ - dt < 0.5F && windowMetres_ < 0.25F) {
    replanAt_ = 0;
    const double now = engine().time().time();
    const float a = engine().random().range(0.0F, 360.0F) / kRadToDeg;
    unstick_ = Vec3{det::sin(a), 0, det::cos(a)};
    unstickUntil_ = now + 0.35;
  }
  if (windowSeconds_ >= 1.0F) {
    if (windowMetres_ < 0.5F) tally_->stuckSeconds += windowSeconds_;
    windowSeconds_ = 0;
    windowMetres_ = 0;
  }
}

}  // namespace arena
