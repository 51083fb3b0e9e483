/*
 * Runs the engine for tests and sorts its log into errors and other lines, starting in the
 * constructor so that setup is recorded too.
 */
#include "support/engine_fixture.h"

#include <algorithm>

namespace arena::testing {

EngineTest::EngineTest() { capture(); }

EngineTest::EngineTest(EngineConfig config) : engine(config) { capture(); }

void EngineTest::capture() {
  engine.log().addSink([this](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) {
      errors_.emplace_back(line);
    } else {
      lines_.emplace_back(line);
    }
  });
}

void EngineTest::frames(int n, std::int64_t micros) {
  for (int i = 0; i < n; ++i) engine.runFrame(micros);
}

void EngineTest::advance(double seconds) {
  const std::int64_t target = Clock::toMicros(seconds);
  // Whole frames are run, so the time is rounded up: 2.0 seconds takes 120 frames, or 2,000,040
  // microseconds.
  for (std::int64_t passed = 0; passed < target; passed += kFrameMicros) engine.runFrame(kFrameMicros);
}

void EngineTest::scenes(std::vector<SceneBuilder> builders, int first) {
  std::vector<SceneEntry> list;
  for (std::size_t i = 0; i < builders.size(); ++i) {
    list.push_back({"scene " + std::to_string(i), std::move(builders[i])});
  }
  // The build list must be in place before loading, since `first` is an index into it.
  engine.setBuildList(std::move(list));
  engine.loadScene(first);
}

bool EngineTest::logged(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace arena::testing
