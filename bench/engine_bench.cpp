// Engine costs: one frame of a busy scene, and find-by-name.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "alloc_count.h"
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

// A tree of `count` objects in chains `depth` levels deep, with the target
// "RoomController" at the bottom of the last chain.
void buildFindTree(Engine& engine, int count, int depth) {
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
}

void BM_FindByName(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const auto depth = static_cast<int>(state.range(1));
  Engine engine;
  buildFindTree(engine, count, depth);
  for (auto _ : state) benchmark::DoNotOptimize(engine.find("RoomController"));
}
BENCHMARK(BM_FindByName)->ArgsProduct({{100, 1000, 10000}, {1, 10}});

// A name many objects share, as "Label" in the lobby (616 of them): each
// under a button of its own, every other button hidden, and the one found
// made last and moved to the front, so neither the order of making nor the
// first entry gives the answer. `allocs` counts the allocations per find.
void BM_FindBySharedName(benchmark::State& state) {
  const auto sharing = static_cast<int>(state.range(0));
  Engine engine;
  GameObject* last = nullptr;
  for (int i = 0; i < sharing; ++i) {
    GameObject& button = engine.createObject("Button" + std::to_string(i));
    button.setActive(i % 2 == 0);
    last = &engine.createObject("Label", &button);
  }
  last->parent()->setSiblingIndex(0);
  last->parent()->setActive(true);
  if (engine.find("Label") != last) state.SkipWithError("found the wrong object");
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(engine.find("Label"));
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindBySharedName)->Arg(1000);

// The same find right after the hierarchy changed (a button moved to the
// front): the list of the name is sorted again first, as at the first find
// after a scene is built.
void BM_FindBySharedNameAfterAMove(benchmark::State& state) {
  const auto sharing = static_cast<int>(state.range(0));
  Engine engine;
  std::vector<GameObject*> buttons;
  for (int i = 0; i < sharing; ++i) {
    buttons.push_back(&engine.createObject("Button" + std::to_string(i)));
    engine.createObject("Label", buttons.back());
  }
  std::size_t next = 0;
  for (auto _ : state) {
    GameObject& moved = *buttons[next++ % buttons.size()];
    moved.setSiblingIndex(0);
    if (engine.find("Label") != &moved.child(std::size_t{0})) state.SkipWithError("found the wrong object");
  }
}
BENCHMARK(BM_FindBySharedNameAfterAMove)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arena

namespace arena {
namespace {

// Baseline for find-by-name: a depth-first search over the whole hierarchy,
// which is what a scene without a name index would do.
GameObject* depthFirst(GameObject& o, std::string_view name) {
  if (o.name() == name && o.activeInHierarchy() && !o.markedForDestruction()) return &o;
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    if (GameObject* found = depthFirst(o.child(i), name)) return found;
  }
  return nullptr;
}

void BM_FindByNameDepthFirstBaseline(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const auto depth = static_cast<int>(state.range(1));
  Engine engine;
  buildFindTree(engine, count, depth);
  Scene& scene = *engine.activeScene();
  for (auto _ : state) {
    GameObject* found = nullptr;
    for (std::size_t i = 0; i < scene.rootCount() && found == nullptr; ++i) {
      found = depthFirst(scene.root(i), "RoomController");
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindByNameDepthFirstBaseline)->ArgsProduct({{100, 1000, 10000}, {1, 10}});

// 1,000 delayed calls pending far in the future: the cost of a frame in
// which none is due, against scanning every pending call each frame.
void BM_FrameWith1000PendingCalls(benchmark::State& state) {
  Engine engine;
  struct Idle : Component {};
  auto& owner = engine.createObject("Owner").addComponent<Idle>();
  for (int i = 0; i < 1000; ++i) owner.invoke(3600.0 + i, [] {});
  engine.runFrame(16'667);
  for (auto _ : state) engine.runFrame(16'667);
}
BENCHMARK(BM_FrameWith1000PendingCalls);

// The same with 1,000 routines each waiting on a timed wait.
void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
  Engine engine;
  struct Sleeper : Component {
    Routine sleep(double seconds) { co_await waitSeconds(seconds); }
  };
  auto& owner = engine.createObject("Owner").addComponent<Sleeper>();
  for (int i = 0; i < 1000; ++i) owner.startRoutine(owner.sleep(3600.0 + i));
  engine.runFrame(16'667);
  for (auto _ : state) engine.runFrame(16'667);
}
BENCHMARK(BM_FrameWith1000WaitingRoutines);

void BM_ScanEveryPendingCallBaseline(benchmark::State& state) {
  struct Pending {
    std::int64_t due;
    std::function<void()> call;
  };
  std::vector<Pending> pending;
  for (int i = 0; i < 1000; ++i) pending.push_back({Clock::toMicros(3600.0 + i), [] {}});
  std::int64_t now = 0;
  for (auto _ : state) {
    now += 16'667;
    for (Pending& p : pending) {
      if (p.due <= now) p.call();
    }
    benchmark::DoNotOptimize(now);
  }
}
BENCHMARK(BM_ScanEveryPendingCallBaseline);

// An empty frame: what the engine costs before any component does anything.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) engine.runFrame(16'667);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
}  // namespace arena
