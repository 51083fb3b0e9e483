#pragma once
// The order a batch's matches are played in: longest first, as far as the
// batch has learnt. A match's length is set by its room and kit, so matches
// are grouped by those; a group's cost is the mean time its finished matches
// took, and a group not yet timed counts as the longest, so every group is
// timed in the first round. The last matches to start are then short ones
// and the workers finish close together. Only the order changes: each match
// is still played alone from its own seed.

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "app/simulate_runner.h"

namespace arena::app {

class MatchQueue {
 public:
  explicit MatchQueue(const std::vector<MatchSpec>& specs);

  // The next match to play, or none once all are handed out or after stop().
  std::optional<std::size_t> take();
  void finished(std::size_t match, double seconds);
  void stop();

 private:
  struct Group {
    std::vector<std::size_t> matches;  // in the specs' order
    std::size_t handedOut = 0;
    double seconds = 0;  // of its finished matches
    int timed = 0;
    std::size_t left() const { return matches.size() - handedOut; }
  };

  std::mutex lock_;
  std::vector<Group> groups_;
  std::vector<std::size_t> groupOf_;  // by match
  bool stopped_ = false;
};

}  // namespace arena::app
