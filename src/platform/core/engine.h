#pragma once
// The engine: owns the scenes and every service the game reaches (time, the
// preferences store, input, device, random numbers, the log) and runs frames.
//
// Frame order: first runs -> fixed physics steps -> every frame -> routines
// and delayed calls whose wait is over -> end of frame (destructions, scene
// switch, preferences flush).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/device/random.h"
#include "platform/physics/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/persistence.h"
#include "platform/prefs/store.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_load.h"
#include "platform/scene/template.h"
#include "platform/time/clock.h"
#include "platform/time/timer_queue.h"

namespace arena {

class Camera;

struct EngineConfig {
  std::int64_t fixedStepMicros = 20'000;  // 50 physics steps per second
  int maxFixedStepsPerFrame = 16;
  int sceneLoadFrames = 12;  // frames a background load takes to reach 0.9
  std::uint64_t seed = 1;
};


namespace detail {
// The objects of one name, sorted in hierarchy order when a find needs it;
// each object knows its list and its slot in it, so it leaves in constant
// time, without looking its name up again.
struct NameList {
  std::vector<GameObject*> objects;
  std::uint64_t sortedAt = 0;  // the order epoch of the last sort; 0: not sorted since a change
  std::uint32_t inTree = 0;    // while room is made for copies of a tree: its objects of this name
};
}  // namespace detail

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The engine that runs the game on this thread (the newest made there), for
  // the few class-wide operations that have no object to reach it through.
  static Engine& current();

  Log& log() { return log_; }
  Clock& time() { return clock_; }
  const Clock& time() const { return clock_; }
  prefs::Store& prefs() { return prefs_; }
  Input& input() { return input_; }
  Device& device() { return device_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  PhysicsWorld& physics() { return physics_; }

  // Where the store goes at the end of a frame in which it changed. Without
  // one the store lives in memory only.
  void setPersistence(std::unique_ptr<prefs::Persistence> persistence);
  // Hands over pending changes and waits until they are durable (pause, quit).
  // False when the newest snapshot could not be written.
  bool saveNow();

  void runFrame(std::int64_t unscaledMicros);
  void runFrameSeconds(double seconds) { runFrame(Clock::toMicros(seconds)); }
  // Called after every fixed step with the step's length in seconds.
  void setPhysicsIntegrator(std::function<void(float)> integrate) { integrate_ = std::move(integrate); }

  // Scenes.
  void setBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  // Outside a frame (start-up) the scene loads at once; inside one, at its end.
  void loadScene(int index);
  std::shared_ptr<SceneLoad> loadSceneAsync(int index);
  Scene* activeScene() const { return active_.get(); }
  int activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }
  Scene& keptAlive() { return *keptAlive_; }
  // Called after every scene switch, once the new scene has gone live.
  void setSceneLoadedHook(std::function<void(Scene&)> hook) { sceneLoaded_ = std::move(hook); }

  // Objects.
  GameObject& createObject(std::string_view name, GameObject* parent = nullptr);
  GameObject& instantiate(const Template& t, GameObject* parent = nullptr);
  GameObject& instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  // Room in the find-by-name lists for `copies` more trees named as this
  // one, so that building them while it stands grows no list.
  void reserveNames(const GameObject& tree, std::size_t copies);
  // Marks the object and its subtree; they go at the end of the frame, or
  // after `delaySeconds` of game time.
  void destroy(GameObject& object, double delaySeconds = 0);
  void keepAcrossLoads(GameObject& object);
  // The first active object with this exact name: kept-alive objects first,
  // then the active scene, in hierarchy order; objects marked for destruction
  // are skipped.
  GameObject* find(std::string_view name) const;
  // The same for code that finds one object again and again (the match's
  // controller, at every kill): `last` keeps the answer, and while that object
  // is still the only one of its name, active and not marked, it is the
  // answer again without a search.
  GameObject* find(std::string_view name, Ref<GameObject>& last) const;
  Camera* mainCamera() const;

  // Runs a callback, turning any exception into one log line.
  template <class F>
  void guarded(const Component* component, const char* what, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      reportError(component, what, e.what());
    }
  }
  void reportError(const Component* component, const char* what, const char* message);

  // Active components of one kind that asked to be listed (characters, say),
  // so that game code need not search the scene for them. Kept as the kind's
  // extension: asked every frame, it is found by index, not by a hashed type.
  template <class T>
  std::vector<Component*>& roster() {
    return extension<Roster<T>>().members;
  }

  // State that a layer above the core keeps once per engine (counters, say),
  // made on first use and gone with the engine, so engines side by side
  // never share it.
  template <class T>
  T& extension() {
    // Bots ask for theirs several times a frame: an index, not a hashed type.
    static const std::size_t index = nextExtensionIndex();
    if (index >= extensions_.size()) extensions_.resize(index + 1);
    std::shared_ptr<void>& slot = extensions_[index];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  std::size_t liveObjectCount() const { return objectCount_; }
  std::size_t pendingTimerCount() const { return timers_.size(); }
  std::size_t frameListSize() const { return frameList_.size(); }

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;
  friend class Camera;

  struct RoutineSlot {
    Routine::Handle coroutine;
    Component* owner = nullptr;
    Handle ownerObject;
    std::uint32_t generation = 1;
    bool running = false;
    bool cancelled = false;
  };
  struct PendingLoad {
    std::shared_ptr<SceneLoad> load;
    std::unique_ptr<Scene> staged;
  };

  // Object bookkeeping (engine_objects.cpp).
  GameObject& createIn(Scene& scene, std::string_view name);
  std::unique_ptr<GameObject> makeObject(std::string_view name);
  void registerObject(GameObject& object);
  void unregisterObject(GameObject& object);
  void renameObject(GameObject& object);  // after its name changed
  void goLive(GameObject& object);
  void refreshActive(GameObject& object);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void attachComponent(GameObject& object, Component& c);
  void destroyNow(GameObject& object);
  void destroyTree(GameObject& object);
  void markTree(GameObject& object);
  bool before(const GameObject& a, const GameObject& b) const;
  // Objects moved within the hierarchy: every name's order must be checked again.
  void reordered() { ++orderEpoch_; }

  // Per-frame lists (engine_frame.cpp).
  void enlist(Component& c);
  void delist(Component& c);
  void runStarts();
  void runPhysicsStep();
  void runFrameList();
  void runTimers();
  void endOfFrame();
  // Closes the gaps left by components that dropped out; `holes` counts them,
  // so a frame in which none did leaves the list as it is.
  void compact(std::vector<Component*>& list, std::int32_t Component::*slot, std::size_t& holes);

  // Routines and timers (engine_time.cpp).
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void resumeRoutine(RoutineId id);
  void scheduleAfterSuspend(RoutineId id);
  void freeRoutine(RoutineId id);
  RoutineSlot* routineSlot(RoutineId id);
  void invoke(Component& owner, double seconds, std::function<void()> call);

  // Scenes (engine_scenes.cpp).
  std::unique_ptr<Scene> buildScene(int index);
  void switchTo(std::unique_ptr<Scene> scene);
  void advanceLoads();

  EngineConfig config_;
  Log log_;
  Clock clock_;
  prefs::Store prefs_;
  std::unique_ptr<prefs::Persistence> persistence_;
  Input input_;
  Device device_;
  Random random_;
  Resources resources_;
  PhysicsWorld physics_;
  std::function<void(float)> integrate_;
  std::function<void(Scene&)> sceneLoaded_;

  std::vector<SceneEntry> buildList_;
  std::unique_ptr<Scene> keptAlive_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> retiring_;  // the scene being unloaded
  int pendingLoad_ = -1;
  std::vector<PendingLoad> loads_;
  bool inFrame_ = false;

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameList = detail::NameList;
  void joinNameList(GameObject& object);
  void leaveNameList(GameObject& object);
  mutable std::unordered_map<std::string, NameList, NameHash, std::equal_to<>> byName_;
  std::uint64_t orderEpoch_ = 1;
  mutable std::vector<int> pathA_, pathB_;  // scratch for before()
  std::size_t objectCount_ = 0;

  std::vector<Component*> startQueue_;
  std::vector<Component*> frameList_;
  std::vector<Component*> physicsList_;
  std::size_t frameHoles_ = 0, physicsHoles_ = 0;  // nulled entries in each list
  std::vector<Handle> destroyQueue_;
  std::vector<Camera*> cameras_;
  template <class T>
  struct Roster {
    std::vector<Component*> members;
  };
  // By extension index (one per type, shared by every engine of the process).
  std::vector<std::shared_ptr<void>> extensions_;
  static std::size_t nextExtensionIndex();

  TimerQueue timers_;
  std::vector<RoutineSlot> routines_;
  std::vector<std::uint32_t> freeRoutines_;
  std::vector<RoutineId> nextFrame_;
  // Scratch lists of one frame's passes, kept so that a frame allocates nothing.
  std::vector<Component*> starting_;
  std::vector<RoutineId> resuming_;
  std::vector<Timer> later_;
  std::vector<Handle> destroying_;
};

}  // namespace arena
