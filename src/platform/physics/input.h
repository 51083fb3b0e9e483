#pragma once
// The input state a front end fills in and the game reads: keys held by key
// code, named axes ("Mouse X", "Mouse Y": movement since the last frame) and
// mouse buttons. The window, the autopilot and tests all write it the same way.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace arena {

namespace keys {
// Key codes of the lower-case letters and the few other keys the game uses.
inline constexpr int kA = 'a';
inline constexpr int kD = 'd';
inline constexpr int kS = 's';
inline constexpr int kW = 'w';
inline constexpr int kEscape = 27;
inline constexpr int kSpace = ' ';
}  // namespace keys

// Held keys, buttons and axes are short lists rather than hash sets: a frame
// holds a handful, and clearing keeps the storage, so the autopilot's
// clear-and-set every frame allocates nothing.
class Input {
 public:
  bool key(int code) const { return contains(held_, code); }
  void setKey(int code, bool down) { set(held_, code, down); }

  float axis(std::string_view name) const {
    for (const auto& [n, value] : axes_) {
      if (n == name) return value;
    }
    return 0.0F;
  }
  void setAxis(std::string_view name, float value) {
    for (auto& [n, v] : axes_) {
      if (n == name) {
        v = value;
        return;
      }
    }
    axes_.emplace_back(std::string(name), value);
  }

  bool mouseButton(int button) const { return contains(buttons_, button); }
  void setMouseButton(int button, bool down) { set(buttons_, button, down); }

  void clear() {
    held_.clear();
    // An axis at rest keeps its name, so setting it next frame makes no new one.
    for (auto& [name, value] : axes_) value = 0.0F;
    buttons_.clear();
  }

 private:
  static bool contains(const std::vector<int>& list, int code) {
    return std::find(list.begin(), list.end(), code) != list.end();
  }
  static void set(std::vector<int>& list, int code, bool down) {
    const auto it = std::find(list.begin(), list.end(), code);
    if (down && it == list.end()) list.push_back(code);
    if (!down && it != list.end()) list.erase(it);
  }

  std::vector<int> held_;
  std::vector<std::pair<std::string, float>> axes_;
  std::vector<int> buttons_;
};

}  // namespace arena
