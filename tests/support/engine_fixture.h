#pragma once
// A test fixture that builds a scene in a few lines, runs frames, advances
// game time and reads the log and the store.
//
//   TEST_F(EngineTest, Example) {
//     auto& panel = add<MyPanel>("Panel");
//     frames(1);
//     EXPECT_TRUE(logged("opened"));
//   }

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace arena::testing {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kFrameMicros = 16'667;  // 60 frames per second

  EngineTest();
  explicit EngineTest(EngineConfig config);

  // Runs n frames of the given real duration.
  void frames(int n, std::int64_t micros = kFrameMicros);
  // Runs 60 fps frames until at least `seconds` of real time have passed.
  void advance(double seconds);

  // A new top-level object in the active scene, optionally under a parent.
  GameObject& make(std::string name, GameObject* parent = nullptr) {
    return engine.createObject(std::move(name), parent);
  }
  // A new object carrying one component of type T.
  template <class T, class... Args>
  T& add(std::string name, Args&&... args) {
    return make(std::move(name)).addComponent<T>(std::forward<Args>(args)...);
  }
  // Registers the given scene builders as the build list and loads `first`.
  void scenes(std::vector<SceneBuilder> builders, int first = 0);

  bool logged(std::string_view line) const;
  // Lines of the debug log written since the last clearLog().
  const std::vector<std::string>& logLines() const { return lines_; }
  const std::vector<std::string>& errors() const { return errors_; }
  void clearLog() {
    lines_.clear();
    errors_.clear();
  }
  prefs::Store& store() { return engine.prefs(); }

  Engine engine;

 private:
  void capture();
  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
};

}  // namespace arena::testing
