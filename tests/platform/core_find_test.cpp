// Find by name and references that can tell whether their target still exists.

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
  EXPECT_EQ(engine.find("Target"), &first);
  first.setActive(false);
  EXPECT_EQ(engine.find("Target"), &second);
  EXPECT_EQ(engine.find("target"), nullptr);  // exact names only
  a.setActive(true);
  second.setName("Renamed");
  EXPECT_EQ(engine.find("Renamed"), &second);
  EXPECT_EQ(engine.find("Target"), nullptr);
}

TEST_F(EngineTest, FindSkipsAnObjectMarkedForDestruction) {
  GameObject& doomed = make("Profile");
  GameObject& survivor = make("Profile");
  engine.destroy(doomed);
  EXPECT_EQ(engine.find("Profile"), &survivor);
  frames(1);
  EXPECT_EQ(engine.find("Profile"), &survivor);
}

TEST_F(EngineTest, KeptAliveObjectsComeFirst) {
  GameObject& local = make("Controller");
  GameObject& kept = make("Controller");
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
  Ref<GameObject> childRef = child;
  engine.destroy(parent);
  EXPECT_TRUE(child.markedForDestruction());
  EXPECT_EQ(engine.find("Child"), nullptr);
  frames(1);
  EXPECT_FALSE(childRef.exists());
}

}  // namespace
}  // namespace arena
