#pragma once
// What the desktop channel shows the player: toasts, and a placeholder card
// for every advert or channel page it was asked for. Each stays on screen
// for a couple of seconds of real time, newest at the bottom.

#include <cstdint>
#include <deque>
#include <string>

#include "app/render/font.h"
#include "app/render/viewport.h"

namespace arena {
class Engine;
}

namespace arena::render {

class ToastBoard {
 public:
  static constexpr double kSeconds = 2.5;
  static constexpr std::size_t kMostShown = 4;

  // Picks up what the channel handled since the last call; `now` in seconds.
  void update(Engine& engine, double now);
  void draw(UiBatch& ui, Font& font, const Viewport& view) const;
  std::size_t showing() const { return shown_.size(); }

 private:
  struct Shown {
    std::string text;
    bool card;  // an advert or a page: a placeholder card rather than a toast
    double until;
  };
  std::deque<Shown> shown_;
  std::uint64_t seen_ = 0;
};

}  // namespace arena::render
