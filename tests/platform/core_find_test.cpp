// Find by name and references that can tell whether their target still exists.

#include <functional>
#include <utility>
#include <vector>

#include "support/engine_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

TEST_F(EngineTest, FindReturnsTheFirstActiveObjectInHierarchyOrder) {
  GameObject& a = make("A");
  GameObject& hidden = make("Target", &a);
  hidden.setActive(false);
  GameObject& b = make("B");
  GameObject& second = make("Target", &b);
  GameObject& first = make("Target", &a);  // created last, but comes first in the hierarchy
  // The search goes A, its two children, then B and its child. The hidden object is passed over,
  // and first wins over second although second was made earlier.
  EXPECT_EQ(engine.find("Target"), &first);
  first.setActive(false);
  EXPECT_EQ(engine.find("Target"), &second);
  EXPECT_EQ(engine.find("target"), nullptr);  // exact names only
  a.setActive(true);
  second.setName("Renamed");
  EXPECT_EQ(engine.find("Renamed"), &second);
  // Both objects still called Target sit under A and are inactive themselves, so renaming second
  // leaves nothing to answer the old name.
  EXPECT_EQ(engine.find("Target"), nullptr);
}

TEST_F(EngineTest, FindSkipsAnObjectMarkedForDestruction) {
  GameObject& doomed = make("Profile");
  GameObject& survivor = make("Profile");
  engine.destroy(doomed);
  // The mark alone takes the object out of the search, before any frame has run. The answer must
  // stay the same once the frame has removed it.
  EXPECT_EQ(engine.find("Profile"), &survivor);
  frames(1);
  EXPECT_EQ(engine.find("Profile"), &survivor);
}

// The remembered find gives the plain find's answer whatever changed since
// its last answer: a second object of the name, hiding, renaming, destroying.
TEST_F(EngineTest, RememberedFindAnswersAsTheSearchDoes) {
  GameObject& parent = make("Parent");
  GameObject& target = make("Target", &parent);
  // Serves as both hint and result: a find writes its answer here, and each step below passes the
  // same reference on, so it starts from what the step before left behind.
  Ref<GameObject> last;
  EXPECT_EQ(engine.find("Target", last), &target);
  EXPECT_EQ(last.get(), &target);
  GameObject* earlier = nullptr;
  // The steps must run in this order: earlier is null until the second one creates the object, and
  // the later ones build on the state the previous ones left.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"unchanged", [] {}},
      {"another of the name, first in the hierarchy", [&] { earlier = &make("Target", &parent); parent.child(1).setSiblingIndex(0); }},
      {"the other hidden", [&] { earlier->setActive(false); }},
      {"the other shown again", [&] { earlier->setActive(true); }},
      {"the other renamed", [&] { earlier->setName("Other"); }},
      {"the parent hidden", [&] { parent.setActive(false); }},
      {"the parent shown", [&] { parent.setActive(true); }},
      {"renamed", [&] { target.setName("Moved"); }},
      {"named back", [&] { target.setName("Target"); }},
      {"marked for destruction", [&] { engine.destroy(target); }},
      {"destroyed", [&] { frames(1); }},
      {"the other named back", [&] { earlier->setName("Target"); }},
  };
  for (const auto& [what, change] : steps) {
    change();
    EXPECT_EQ(engine.find("Target", last), engine.find("Target")) << what;
  }
  // By now target is gone and earlier bears the name again, so this pins a known object. The loop
  // alone would also pass if both searches wrongly gave null.
  EXPECT_EQ(engine.find("Target", last), earlier);
}

TEST_F(EngineTest, RememberedFindIgnoresAnObjectOfAnotherEngine) {
  Engine other;
  GameObject& elsewhere = other.createObject("Target");
  other.runFrame(16'667);
  // The reference is live and its target bears the right name, so only the engine it belongs to
  // can rule it out.
  Ref<GameObject> last = elsewhere;
  EXPECT_EQ(engine.find("Target", last), nullptr);
  GameObject& here = make("Target");
  EXPECT_EQ(engine.find("Target", last), &here);
}

TEST_F(EngineTest, KeptAliveObjectsComeFirst) {
  GameObject& local = make("Controller");
  GameObject& kept = make("Controller");
  // The kept object was made second, so plain creation order would have answered with local.
  engine.keepAcrossLoads(kept);
  EXPECT_EQ(engine.find("Controller"), &kept);
  EXPECT_NE(engine.find("Controller"), &local);
}

TEST_F(EngineTest, ReferenceReportsWhenItsTargetIsGone) {
  struct Marker : Component {};
  GameObject& object = make("Bot");
  Ref<GameObject> toObject = object;
  Ref<Marker> toComponent = &object.addComponent<Marker>();
  Ref<Component> widened = toComponent;
  Ref<Marker> unset;
  EXPECT_TRUE(toObject.exists());
  EXPECT_TRUE(widened.exists());
  EXPECT_FALSE(unset.exists());
  EXPECT_THROW(unset->gameObject(), SceneLayoutError);

  engine.destroy(object);
  EXPECT_TRUE(toComponent.exists());  // still there until the end of the frame
  frames(1);
  EXPECT_FALSE(toObject.exists());
  EXPECT_FALSE(toComponent.exists());
  // A dead reference answers in two ways: get() gives null to callers that check, while the arrow
  // throws.
  EXPECT_EQ(toComponent.get(), nullptr);
  EXPECT_THROW(toObject->name(), SceneLayoutError);

  // A new object in the freed slot is not mistaken for the old one.
  GameObject& next = make("Next");
  EXPECT_FALSE(toObject.exists());
  EXPECT_NE(toObject.handle(), next.handle());
}

TEST_F(EngineTest, DestroyingAParentTakesItsSubtree) {
  GameObject& parent = make("Parent");
  GameObject& child = make("Child", &parent);
  // Taken before the destroy because child itself dangles after the frame; only a Ref can still be
  // asked.
  Ref<GameObject> childRef = child;
  engine.destroy(parent);
  EXPECT_TRUE(child.markedForDestruction());
  EXPECT_EQ(engine.find("Child"), nullptr);
  frames(1);
  EXPECT_FALSE(childRef.exists());
}

}  // namespace
}  // namespace arena
