#pragma once
// `arena simulate`'s command line: which matches to play, with what kit,
// how many side by side, and where the figures go.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace arena::app {

// The weapon the autopilot fights with (the player's slots 1, 2 and 4).
enum class Hand { Pistol, Rifle, Knife };

struct KitSpec {
  // Starter: the free weapons; Best: the dearest of each list; Entry: what a
  // player owns when they can first afford the room; Fixed: the given indices.
  enum class Kind { Starter, Best, Entry, Fixed };
  Kind kind = Kind::Entry;
  int pistol = 0;
  int rifle = 0;
  int knife = 0;
  Hand hand = Hand::Rifle;
};

struct SimulateOptions {
  bool career = false;
  std::optional<int> room;  // one room; empty: every room
  int matches = 0;
  std::uint64_t seed = 1;
  KitSpec kit;
  int jobs = 0;  // 0: one per core
  std::optional<std::string> csv;
  std::optional<std::string> plot;
};

// Everything after the word "simulate"; throws UsageError.
SimulateOptions parseSimulate(const std::vector<std::string>& args);
// "pistol=I,rifle=J,knife=K[,hand=pistol|rifle|knife]" or a kit's name.
KitSpec parseKit(const std::string& text);

}  // namespace arena::app
