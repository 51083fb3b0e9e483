/*
 * Hands out match indices to threads, choosing by the average time that finished matches of the
 * same group took. Callers take an index, play the match and report its time through finished, and
 * one lock guards the changing state.
 */
#include "app/simulate_queue.h"

#include <limits>
#include <string>
#include <tuple>

namespace arena::app {

MatchQueue::MatchQueue(const std::vector<MatchSpec>& specs) : groupOf_(specs.size()) {
  using Key = std::tuple<int, std::string, double>;
  std::vector<Key> keys;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    // Matches alike in room, kit and length are expected to take about as long, so they share one
    // average.
    const Key key{specs[i].room, specs[i].kit.label(), specs[i].matchSeconds};
    std::size_t g = 0;
    while (g < keys.size() && keys[g] != key) ++g;
    if (g == keys.size()) {
      keys.push_back(key);
      groups_.emplace_back();
    }
    groups_[g].matches.push_back(i);
    groupOf_[i] = g;
  }
}

std::optional<std::size_t> MatchQueue::take() {
  const std::lock_guard guard(lock_);
  if (stopped_) return std::nullopt;
  // Costliest group first; among groups not yet timed, the one with most left.
  const auto cost = [](const Group& g) {
    // Untimed groups count as infinitely costly, so each gets tried early. Two infinities compare
    // equal, which lets the tie-break on matches left decide between them.
    return g.timed == 0 ? std::numeric_limits<double>::infinity() : g.seconds / g.timed;
  };
  Group* best = nullptr;
  for (Group& g : groups_) {
    if (g.left() == 0) continue;
    if (best == nullptr || cost(g) > cost(*best) || (cost(g) == cost(*best) && g.left() > best->left())) best = &g;
  }
  if (best == nullptr) return std::nullopt;
  return best->matches[best->handedOut++];
}

void MatchQueue::finished(std::size_t match, double seconds) {
  const std::lock_guard guard(lock_);
  Group& g = groups_[groupOf_[match]];
  g.seconds += seconds;
  ++g.timed;
}

void MatchQueue::stop() {
  const std::lock_guard guard(lock_);
  // Matches already handed out can still be reported; only take is affected.
  stopped_ = true;
}

}  // namespace arena::app
