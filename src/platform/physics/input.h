#pragma once
// The input state a front end fills in and the game reads: keys held by key
// code, named axes ("Mouse X", "Mouse Y": movement since the last frame) and
// mouse buttons. The window, the autopilot and tests all write it the same way.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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

class Input {
 public:
  bool key(int code) const { return held_.contains(code); }
  void setKey(int code, bool down) {
    if (down) {
      held_.insert(code);
    } else {
      held_.erase(code);
    }
  }

  float axis(std::string_view name) const {
    const auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0F : it->second;
  }
  void setAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }

  bool mouseButton(int button) const { return buttons_.contains(button); }
  void setMouseButton(int button, bool down) {
    if (down) {
      buttons_.insert(button);
    } else {
      buttons_.erase(button);
    }
  }

  void clear() {
    held_.clear();
    axes_.clear();
    buttons_.clear();
  }

 private:
  std::unordered_set<int> held_;
  std::unordered_map<std::string, float> axes_;
  std::unordered_set<int> buttons_;
};

}  // namespace arena
