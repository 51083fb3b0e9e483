// A panel whose contents are built at its first show: they start as the
// contents of a panel built with its scene would, and are made only once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "scenes/lobby_first_show.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

// Records what it was given by the time it was created, and in what order.
class Probe : public Component {
 public:
  int setting = 0;
  int seenAtCreate = -1;
  std::vector<std::string>* created = nullptr;

 protected:
  void onCreate() override {
    seenAtCreate = setting;
    if (created != nullptr) created->emplace_back(gameObject().name());
  }
};

TEST_F(EngineTest, APanelsContentsAreMadeOnceAtItsFirstShowAndStartOnlyWhenWhole) {
  std::vector<std::string> created;
  int builds = 0;
  GameObject& panel = make("Panel");
  panel.setActive(false);
  panel.addComponent<scenes::BuildOnFirstShow>().content = Template{"Lists", [&](GameObject& lists) {
    ++builds;
    for (const char* name : {"First", "Second"}) {
      GameObject& child = lists.createChild(name);
      auto& probe = child.addComponent<Probe>();
      // Set after adding, as the scene builders do: a component created on
      // adding would not see it.
      probe.setting = 7;
      probe.created = &created;
      child.createChild(std::string(name) + "Inner").addComponent<Probe>().created = &created;
    }
  }};
  frames(2);
  EXPECT_EQ(builds, 0);
  EXPECT_EQ(panel.childCount(), 0U);

  panel.setActive(true);
  ASSERT_EQ(panel.childCount(), 1U);
  GameObject& lists = panel.child(0);
  EXPECT_EQ(lists.name(), "Lists");
  EXPECT_TRUE(lists.activeInHierarchy());
  EXPECT_EQ(created, (std::vector<std::string>{"First", "FirstInner", "Second", "SecondInner"}))
      << "hierarchy order, once the whole tree stands";
  EXPECT_EQ(lists.child(0).getComponent<Probe>()->seenAtCreate, 7);
  EXPECT_EQ(lists.child(1).getComponent<Probe>()->seenAtCreate, 7);

  panel.setActive(false);
  panel.setActive(true);
  frames(1);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(panel.childCount(), 1U);
  EXPECT_EQ(created.size(), 4U);
  EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace arena
