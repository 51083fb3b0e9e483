// Engine costs: one frame of a busy scene, and find-by-name.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"

namespace arena {
namespace {

struct Spinner : Component {
  float angle = 0;
  void onFrame() override { angle += engine().time().deltaTime(); }
};
struct Mover : Component {
  void onFrame() override { transform().setLocalPosition(transform().localPosition() + Vec3{0.01F, 0, 0}); }
};
struct Marker : Component {};  // no per-frame work: must cost nothing per frame

void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = engine.createObject("Object" + std::to_string(i));
    o.addComponent<Spinner>();
    o.addComponent<Mover>();
    o.addComponent<Marker>();
  }
  engine.runFrame(16'667);
  for (auto _ : state) engine.runFrame(16'667);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components);

// A tree of `count` objects, `depth` levels deep, with the target last.
void BM_FindByName(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const auto depth = static_cast<int>(state.range(1));
  Engine engine;
  int made = 0;
  while (made < count - depth) {
    GameObject* parent = nullptr;
    for (int level = 0; level < depth && made < count - depth; ++level, ++made) {
      parent = &engine.createObject("Node" + std::to_string(made), parent);
    }
  }
  GameObject* parent = nullptr;
  for (int level = 0; level < depth; ++level) {
    parent = &engine.createObject(level + 1 == depth ? "RoomController" : "Path", parent);
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine.find("RoomController"));
}
BENCHMARK(BM_FindByName)->Args({1000, 1})->Args({1000, 10})->Args({10000, 10});

}  // namespace
}  // namespace arena
