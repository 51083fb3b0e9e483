// The lifecycle rules game components rely on.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/engine_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

using Journal = std::vector<std::string>;

// Records every callback it receives into a journal that outlives the engine
// (the engine's own teardown still reports destructions).
class Recorder : public Component {
 public:
  explicit Recorder(std::shared_ptr<Journal> journal, std::string tag = "r")
      : journal_(std::move(journal)), tag_(std::move(tag)) {}
  int value = 0;
  // Minus one means start never ran, which a test can tell apart from a start that saw the default
  // value 0.
  int valueSeenAtStart = -1;

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override {
    // Copied at start, so a test can check later what the field held at the first run, whatever it
    // was set to afterwards.
    valueSeenAtStart = value;
    note("start");
  }
  void onFrame() override { note("frame"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  // An entry is the tag, a dot and the callback, as in "body.create", so several recorders can
  // share one journal and still be told apart.
  void note(const char* what) { journal_->push_back(tag_ + "." + what); }
  std::shared_ptr<Journal> journal_;
  std::string tag_;
};

TEST_F(EngineTest, CallbacksRunInLifecycleOrder) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  GameObject& object = make("Thing");
  object.addComponent<Recorder>(journal);
  EXPECT_EQ(j, (Journal{"r.create", "r.enable"}));  // at once; first run waits for the frame
  frames(2);
  // Start comes once, in the same frame as the first per-frame callback and just before it; the
  // second frame adds only another frame entry.
  EXPECT_EQ(j, (Journal{"r.create", "r.enable", "r.start", "r.frame", "r.frame"}));

  j.clear();
  object.setActive(false);
  object.setActive(true);
  engine.destroy(object);
  EXPECT_EQ(j, (Journal{"r.disable", "r.enable"}));  // destruction waits for the end of the frame
  frames(1);
  // An object marked for destruction still gets this frame's callback, and disable comes before
  // destroy. There is no second start, since hiding and showing a component that has already
  // started does not start it again.
  EXPECT_EQ(j, (Journal{"r.disable", "r.enable", "r.frame", "r.disable", "r.destroy"}));
}

TEST_F(EngineTest, ShowingAnObjectThenSettingItsFieldIsSeenByItsFirstRun) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  GameObject& panel = make("Panel");
  panel.setActive(false);
  auto& recorder = panel.addComponent<Recorder>(journal);
  EXPECT_TRUE(j.empty());  // nothing runs on an inactive object

  // Create and enable run inside this call, but start waits for the frame. That gap is what lets
  // the caller set fields on the next line and have the first run see them.
  panel.setActive(true);
  recorder.value = 42;
  frames(1);
  EXPECT_EQ(recorder.valueSeenAtStart, 42);
  EXPECT_EQ(j, (Journal{"r.create", "r.enable", "r.start", "r.frame"}));
}

TEST_F(EngineTest, ActivationReachesChildrenOnlyWhenEveryAncestorIsActive) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  GameObject& parent = make("Parent");
  parent.setActive(false);
  GameObject& child = make("Child", &parent);
  child.addComponent<Recorder>(journal, "child");
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  parent.setActive(true);
  // The child was added under an inactive parent, so its create was held back too; showing the
  // parent delivers both callbacks at once.
  EXPECT_EQ(j, (Journal{"child.create", "child.enable"}));
  child.setActive(false);
  // With the child hidden by its own flag, hiding and showing the parent must add nothing to the
  // journal. Were the flag ignored, the last entry would be "child.enable".
  parent.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(j.back(), "child.disable");  // still hidden by its own flag
}

TEST_F(EngineTest, DisabledComponentIsCreatedButNeitherStartedNorRunEachFrame) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  GameObject& object = make("Thing");
  object.setActive(false);
  auto& recorder = object.addComponent<Recorder>(journal);
  // Switched off before the object is shown, so activation brings create but no enable.
  recorder.setEnabled(false);
  object.setActive(true);
  frames(2);
  EXPECT_EQ(j, (Journal{"r.create"}));
  // Enabling runs onEnable only; start is still owed from before and comes in the next frame,
  // ahead of the first per-frame call.
  recorder.setEnabled(true);
  frames(1);
  EXPECT_EQ(j, (Journal{"r.create", "r.enable", "r.start", "r.frame"}));
}

TEST_F(EngineTest, TemplateCopyIsCompleteBeforeAnyCallbackSeesIt) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  // The builder captures the shared pointer by value, so the template holds its own share of the
  // journal for each copy it makes.
  Template bot{"Bot", [journal](GameObject& root) {
                 root.addComponent<Recorder>(journal, "body").value = 7;
                 root.createChild("Head").addComponent<Recorder>(journal, "head");
               }};
  GameObject& copy = engine.instantiate(bot, Vec3{1, 2, 3}, Quat::identity());
  // The four entries are there when instantiate returns, the root's pair before the child's, and
  // start is left to the frame.
  EXPECT_EQ(j, (Journal{"body.create", "body.enable", "head.create", "head.enable"}));
  EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copy.child(0).name(), "Head");
  frames(1);
  // The builder sets the 7 after addComponent has returned. Seeing 0 here would mean that start
  // ran before that assignment, and -1 that it did not run at all.
  EXPECT_EQ(copy.getComponent<Recorder>()->valueSeenAtStart, 7);
}

TEST_F(EngineTest, SceneLayoutErrorIsLoggedAsOneLineAndOtherCallbacksGoOn) {
  struct Broken : Component {
    // Left unset on purpose, so the arrow in onStart throws a SceneLayoutError from inside a
    // callback.
    Ref<GameObject> missing;
    void onStart() override { missing->setActive(true); }
  };
  struct Counter : Component {
    int frames = 0;
    void onFrame() override { ++frames; }
  };
  add<Broken>("Broken");
  auto& counter = add<Counter>("Counter");
  frames(1);
  // An assertion that ends the test, because the lines below index the first entry and must not
  // run on an empty list.
  ASSERT_EQ(errors().size(), 1U);
  EXPECT_NE(errors()[0].find("Broken.onStart"), std::string::npos) << errors()[0];
  EXPECT_NE(errors()[0].find("missing GameObject"), std::string::npos) << errors()[0];
  // The exception stops at the callback that threw it: another component still gets its per-frame
  // call in the same frame.
  EXPECT_EQ(counter.frames, 1);
}

TEST_F(EngineTest, ChildIndexBeyondTheListIsASceneLayoutError) {
  GameObject& parent = make("Parent");
  make("Only", &parent);
  EXPECT_EQ(&parent.child(0), parent.findChild("Only"));
  // With one child the only valid index is 0, so 1 and -1 are the nearest misses on either side.
  EXPECT_THROW(parent.child(1), SceneLayoutError);
  EXPECT_THROW(parent.child(-1), SceneLayoutError);
}

TEST_F(EngineTest, ComponentWithoutPerFrameWorkLeavesThePerFrameList) {
  struct Idle : Component {};
  struct Busy : Component {
    int frames = 0;
    void onFrame() override { ++frames; }
  };
  for (int i = 0; i < 50; ++i) add<Idle>("Idle");
  auto& busy = add<Busy>("Busy");
  frames(3);
  EXPECT_EQ(busy.frames, 3);
  // Of 51 components only the one that overrides onFrame is listed, so idle ones add nothing to
  // the work of walking the list.
  EXPECT_EQ(engine.frameListSize(), 1U);
}

TEST_F(EngineTest, PerFrameListClosesTheGapsOfDisabledComponentsAndKeepsItsOrder) {
  struct Busy : Component {
    // Must be set before the first frame, since onFrame uses it without a null check.
    std::vector<char>* order = nullptr;
    char mark = 0;
    void onFrame() override { order->push_back(mark); }
  };
  std::vector<char> order;
  Busy* busy[3] = {&add<Busy>("A"), &add<Busy>("B"), &add<Busy>("C")};
  for (int i = 0; i < 3; ++i) {
    busy[i]->order = &order;
    busy[i]->mark = static_cast<char>('a' + i);
  }
  frames(1);
  // Taken off and put back many times: the list holds the live ones only.
  for (int round = 0; round < 100; ++round) {
    // In the first round B leaves the list and comes back at its end, turning A B C into A C B.
    // Later rounds take it off the end and put it back there.
    busy[1]->setEnabled(false);
    frames(1);
    busy[1]->setEnabled(true);
    frames(1);
  }
  // Three entries after a hundred rounds: no entry of an earlier stay may remain, or B would be
  // run more than once a frame.
  EXPECT_EQ(engine.frameListSize(), 3U);
  order.clear();
  busy[0]->setEnabled(false);
  frames(1);
  EXPECT_EQ(order, (std::vector<char>{'c', 'b'}));
  EXPECT_EQ(engine.frameListSize(), 2U);
  busy[0]->setEnabled(true);
  order.clear();
  frames(1);
  // A component enabled again joins at the end and does not get its old place back, so A now runs
  // last.
  EXPECT_EQ(order, (std::vector<char>{'c', 'b', 'a'}));
}

TEST_F(EngineTest, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
  GameObject& canvas = make("Canvas");
  canvas.transform().setPosition({100, 50, 0});
  GameObject& text = make("Text");
  text.transform().setPosition({10, 10, 0});

  text.setParent(&canvas);
  EXPECT_EQ(text.transform().position(), (Vec3{10, 10, 0}));
  // The world position stays, so the local one becomes the difference from the canvas: 10 - 100 =
  // -90 and 10 - 50 = -40.
  EXPECT_EQ(text.transform().localPosition(), (Vec3{-90, -40, 0}));

  GameObject& label = make("Label");
  label.transform().setLocalPosition({5, 5, 0});
  label.setParent(&canvas, false);
  EXPECT_EQ(label.transform().localPosition(), (Vec3{5, 5, 0}));
  // Here the local position stays and the world one moves with the canvas: 100 + 5 = 105 and 50 +
  // 5 = 55.
  EXPECT_EQ(label.transform().position(), (Vec3{105, 55, 0}));
  EXPECT_EQ(label.siblingIndex(), 1);
  // The label is already a child of the canvas, so this would close a loop in the hierarchy and
  // must be refused.
  EXPECT_THROW(canvas.setParent(&label), std::logic_error);
}

// Kept world placements against a chain built afresh with the same local
// placements (nothing kept there yet), after changes at every level, read
// in different orders: a change is noticed however far below it is read and
// whatever was read in between.
TEST_F(EngineTest, KeptWorldPlacementsFollowEveryChangeAbove) {
  GameObject& top = make("Top");
  GameObject& mid = top.createChild("Mid");
  GameObject& leaf = mid.createChild("Leaf");
  mid.transform().setLocalPosition({1, 2, 3});
  leaf.transform().setLocalPosition({0, 1.5F, 0.25F});
  auto expectFresh = [&](const char* step) {
    SCOPED_TRACE(step);
    GameObject& t = make("FreshTop");
    GameObject& m = t.createChild("FreshMid");
    GameObject& l = m.createChild("FreshLeaf");
    // Only local values are copied, so the fresh chain has to work out its world placements from
    // nothing and can serve as the expected result.
    for (auto [from, to] : {std::pair{&top, &t}, {&mid, &m}, {&leaf, &l}}) {
      to->transform().setLocalPosition(from->transform().localPosition());
      to->transform().setLocalRotation(from->transform().localRotation());
      to->transform().setLocalScale(from->transform().localScale());
    }
    // The leaf is read before the middle, so reading it must itself take in changes made further
    // up, with no earlier read of the middle to help.
    for (auto [kept, fresh] : {std::pair{&leaf, &l}, {&mid, &m}}) {
      EXPECT_EQ(kept->transform().position(), fresh->transform().position());
      EXPECT_EQ(kept->transform().rotation(), fresh->transform().rotation());
      EXPECT_EQ(kept->transform().lossyScale(), fresh->transform().lossyScale());
    }
    engine.destroy(t);
  };
  expectFresh("first read");
  top.transform().setPosition({10, 0, -4});
  expectFresh("the top moved, the leaf read first");
  top.transform().setRotation(Quat::euler({0, 35, 0}));
  (void)mid.transform().position();  // the middle worked out again before the leaf is read
  expectFresh("the top turned, the middle read first");
  mid.transform().setLocalRotation(Quat::euler({20, 0, 10}));
  top.transform().setLocalScale({2, 2, 2});
  expectFresh("two levels changed between reads");
  top.transform().setPosition({-3, 1, 7});
  // The second move comes while the first is still unread. It must count as well, or the leaf
  // would be placed by the position at depth 7.
  top.transform().setPosition({-3, 1, 8});
  expectFresh("the top moved twice unread");

  GameObject& other = make("Other");
  other.transform().setPosition({50, 0, 0});
  leaf.setParent(&other, false);
  // The leaf keeps its local placement of 0, 1.5, 0.25, and the new parent adds 50 to x. What was
  // worked out under the old parents must be dropped.
  EXPECT_EQ(leaf.transform().position(), (Vec3{50, 1.5F, 0.25F}));
  top.transform().setPosition({0, 0, 0});  // no longer above it
  EXPECT_EQ(leaf.transform().position(), (Vec3{50, 1.5F, 0.25F}));
  other.transform().setPosition({60, 0, 0});
  EXPECT_EQ(leaf.transform().position(), (Vec3{60, 1.5F, 0.25F}));
}

}  // namespace
}  // namespace arena
