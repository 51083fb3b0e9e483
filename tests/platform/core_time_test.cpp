// Game time: the time scale, fixed steps, delayed calls and routines.

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

// Counts how often each kind of waiting comes due, so one test can compare frame waits, timed
// waits and physics steps under the same clock.
class Waiter : public Component {
 public:
  int frameWaits = 0;
  int timedWaits = 0;
  int physicsSteps = 0;
  bool finished = false;

  // Never returns by itself; it goes on until the engine stops it. The count rises after the wait,
  // so it tells how often the routine was resumed.
  Routine countFrames() {
    for (;;) {
      co_await nextFrame();
      ++frameWaits;
    }
  }
  Routine countSeconds(double seconds) {
    for (;;) {
      co_await waitSeconds(seconds);
      ++timedWaits;
    }
  }
  Routine once(double seconds) {
    co_await waitSeconds(seconds);
    finished = true;
  }

 protected:
  void onPhysicsStep() override { ++physicsSteps; }
};

TEST_F(EngineTest, TimeScaleZeroFreezesTimedWorkButNotFrameWaits) {
  auto& w = add<Waiter>("Waiter");
  bool called = false;
  w.startRoutine(w.countFrames());
  w.startRoutine(w.countSeconds(0.1));
  w.invoke(0.5, [&] { called = true; });
  // Set after the work is scheduled, so waits already pending must freeze too. Only the frame wait
  // goes on, once in each of the 120 frames.
  engine.time().setTimeScale(0);
  frames(120);
  EXPECT_EQ(w.frameWaits, 120);
  EXPECT_EQ(w.timedWaits, 0);
  EXPECT_EQ(w.physicsSteps, 0);
  EXPECT_FALSE(called);
  EXPECT_EQ(engine.time().time(), 0.0);

  engine.time().setTimeScale(1);
  advance(1.0);
  EXPECT_TRUE(called);
  // One second holds ten waits of 0.1 s and fifty steps of 0.02 s. The steps get a tolerance of
  // one because frames need not end on a step boundary.
  EXPECT_EQ(w.timedWaits, 10);
  EXPECT_NEAR(w.physicsSteps, 50, 1);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
  auto& w = add<Waiter>("Waiter");
  engine.time().setTimeScale(0.5F);
  frames(1, 20'000);  // the first frame only starts the component
  frames(100, 20'000);
  // A hundred frames of 20 ms at half speed make one second of game time, which is 50 steps of
  // 0.02 s.
  EXPECT_EQ(w.physicsSteps, 50);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.01F);
}

TEST_F(EngineTest, DelayedCallsDueInTheSameStepRunInTheOrderScheduled) {
  auto& w = add<Waiter>("Waiter");
  std::string order;
  w.invoke(0.3, [&] { order += 'c'; });
  w.invoke(0.2, [&] { order += 'a'; });
  w.invoke(0.2, [&] { order += 'b'; });
  w.invoke(0.25, [&] { order += 'x'; });
  // One frame of 0.3 s makes all four calls due together. They run by due time, a and b at 0.2, x
  // at 0.25, c at 0.3, and the tie between a and b goes to the one scheduled first.
  frames(1, 300'000);
  EXPECT_EQ(order, "abxc");
}

TEST_F(EngineTest, DelayedCallSurvivesDeactivationButNotDestruction) {
  auto& kept = add<Waiter>("Kept");
  auto& doomed = add<Waiter>("Doomed");
  int calls = 0;
  kept.invoke(1.0, [&] { ++calls; });
  // Adds 100 so that the total tells who ran: 1 means only the kept call, 101 both.
  doomed.invoke(1.0, [&] { calls += 100; });
  kept.gameObject().setActive(false);
  engine.destroy(doomed.gameObject());
  advance(1.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, DelayedCallScheduledFromADelayedCallRunsNoEarlierThanTheNextFrame) {
  auto& w = add<Waiter>("Waiter");
  int inner = 0;
  // The inner call has no delay left when it is scheduled, yet must wait a frame. Otherwise a call
  // that keeps scheduling itself with zero delay would never let the frame end.
  w.invoke(0, [&] { w.invoke(0, [&] { ++inner; }); });
  frames(1);
  EXPECT_EQ(inner, 0);
  frames(1);
  EXPECT_EQ(inner, 1);
}

TEST_F(EngineTest, RoutineRunsToItsFirstWaitAtOnceThenResumesOnGameTime) {
  struct Stepper : Component {
    std::vector<std::string> trace;
    Routine steps() {
      trace.push_back("begin");
      // Falls between two frames of 5 ms: 0.005 is too early, 0.010 is past it, so the routine
      // resumes in the second.
      co_await waitSeconds(0.009);
      trace.push_back("after wait");
    }
  };
  auto& s = add<Stepper>("Stepper");
  s.startRoutine(s.steps());
  EXPECT_EQ(s.trace, (std::vector<std::string>{"begin"}));
  frames(1, 5'000);
  EXPECT_EQ(s.trace.size(), 1U);
  frames(1, 5'000);
  EXPECT_EQ(s.trace.back(), "after wait");
}

TEST_F(EngineTest, DestroyedObjectsRoutineNeverResumes) {
  struct Late : Component {
    // Points to a local of the test, since the component is gone by the time the result is
    // checked.
    bool* resumed = nullptr;
    Routine run() {
      co_await waitSeconds(0.5);
      *resumed = true;
    }
  };
  bool resumed = false;
  auto& late = add<Late>("Late");
  late.resumed = &resumed;
  late.startRoutine(late.run());
  engine.destroy(late.gameObject());
  advance(1.0);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(engine.find("Late"), nullptr);
  EXPECT_TRUE(errors().empty());
}

TEST_F(EngineTest, DeactivationStopsRoutinesForGood) {
  auto& w = add<Waiter>("Waiter");
  w.startRoutine(w.countFrames());
  w.startRoutine(w.once(0.2));
  frames(3);
  EXPECT_EQ(w.frameWaits, 3);
  w.gameObject().setActive(false);
  w.gameObject().setActive(true);
  advance(1.0);
  // Showing the object again does not revive its routines: the frame count stays at 3, and the 0.2
  // s wait cut short never completes.
  EXPECT_EQ(w.frameWaits, 3);
  EXPECT_FALSE(w.finished);
}

TEST_F(EngineTest, RoutineStartedOnAnInactiveObjectIsRefusedWithALogLine) {
  struct Starter : Component {
    Ref<Waiter> target;
    // The starter itself is active; what counts is the object of the component that is asked to
    // run the routine.
    void onStart() override { target->startRoutine(target->once(0.1)); }
  };
  auto& w = add<Waiter>("Sleeping");
  w.gameObject().setActive(false);
  // The target can be set after adding, because onStart waits for the frame.
  add<Starter>("Starter").target = &w;
  frames(1);
  ASSERT_EQ(errors().size(), 1U);
  EXPECT_NE(errors()[0].find("inactive object \"Sleeping\""), std::string::npos) << errors()[0];
}

TEST_F(EngineTest, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  struct Hider : Component {
    int after = 0;
    Routine run() {
      co_await nextFrame();
      // Stops the routine from within its own body. The wait that follows must never come back, or
      // after would become 1.
      gameObject().setActive(false);
      co_await nextFrame();
      ++after;
    }
  };
  auto& h = add<Hider>("Hider");
  h.startRoutine(h.run());
  frames(5);
  EXPECT_EQ(h.after, 0);
  EXPECT_FALSE(h.gameObject().activeSelf());
  EXPECT_TRUE(errors().empty());
}

TEST_F(EngineTest, DelayedDestroyCountsGameTime) {
  GameObject& body = make("Body");
  engine.destroy(body, 5.0);
  advance(4.9);
  EXPECT_NE(engine.find("Body"), nullptr);
  advance(0.2);
  EXPECT_EQ(engine.find("Body"), nullptr);
}

// A delayed removal is a timer like a delayed call: the two run in the order
// they were scheduled, one that falls due while timers run waits for the next
// frame, and one whose object is already gone does nothing.
TEST_F(EngineTest, DelayedDestroysKeepTheirPlaceAmongDelayedCalls) {
  struct Watcher : Component {};
  auto& watcher = add<Watcher>("Watcher");
  make("Body");
  make("Late");
  GameObject& gone = make("Gone");
  std::vector<std::string> seen;
  auto look = [&] { seen.push_back(engine.find("Body") != nullptr ? "body" : "no body"); };
  watcher.invoke(1.0, look);
  engine.destroy(*engine.find("Body"), 1.0);
  watcher.invoke(1.0, [&] {
    look();
    engine.destroy(*engine.find("Late"), 1e-9);  // already due: waits for the next frame
  });
  engine.destroy(gone, 1.0);
  // The immediate destroy removes the object in the next frame and leaves the timer above without
  // a target. That timer must still run out, log no error and not stay pending.
  engine.destroy(gone);
  advance(0.9);
  EXPECT_TRUE(seen.empty());
  // Goes from 0.9 to 1.1 s in one frame, so the timers set for 1.0 fall due together and only the
  // order of scheduling separates them.
  frames(1, 200'000);
  // The destroy lies between the two looks, so the second must miss the body although the frame
  // has not ended yet.
  EXPECT_EQ(seen, (std::vector<std::string>{"body", "no body"}));
  EXPECT_NE(engine.find("Late"), nullptr);
  frames(1);
  EXPECT_EQ(engine.find("Late"), nullptr);
  EXPECT_EQ(engine.pendingTimerCount(), 0U);
  EXPECT_TRUE(errors().empty());
}

// Delays become whole microseconds as std::llround makes them: halves away
// from zero, the double just below a half down, and huge or odd values as
// the library gives them.
TEST(ClockTest, MicrosRoundLikeTheLibrary) {
  // Half a microsecond: scaled by 1e6 it is 0.5, which rounds to 1, its negative to -1, and three
  // halves to 2.
  const double half = 0.5e-6;
  std::vector<double> seconds = {0.0,    -0.0,   half,        -half,        3 * half,    -3 * half,
                                 5.0,    2.5e-6, 1.0 / 3.0,   -1.0 / 3.0,   1e-7,        4.9999999e-7,
                                 1e9,    -1e9,   0x1p62 / 1e6, 0x1p63 / 1e6, 1e300,       -1e300,
                                 0.016667, 1e-320};
  // Adds the closest doubles on both sides of each value, where adding a half and cutting off
  // could round the wrong way.
  for (const double s : {half, 3 * half, 1.0, 4.611686e12}) {
    seconds.push_back(std::nextafter(s, 0.0));
    seconds.push_back(std::nextafter(s, 1e308));
    seconds.push_back(-std::nextafter(s, 0.0));
  }
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-9.0, 13.0);
  for (int i = 0; i < 20000; ++i) {
    // The exponent is drawn evenly, not the value, so tiny delays come up as often as huge ones.
    // The fixed seed gives the same list on each run.
    const double s = std::pow(10.0, exponent(random));
    seconds.push_back(i % 2 == 0 ? s : -s);
    // A whole number of microseconds plus or minus a half, to aim at ties that random values would
    // hardly ever hit.
    seconds.push_back(std::round(s * 1e6) / 1e6 + (i % 3 == 0 ? half : -half));
  }
  for (const double s : seconds) {
    // The expected value uses the same product s * 1e6, so a mismatch points at the rounding and
    // not at the scaling.
    EXPECT_EQ(Clock::toMicros(s), std::llround(s * 1e6)) << s;
  }
}

}  // namespace
}  // namespace arena
