// Finding a component by class: its own class, a base class, or none, asked
// in every order, so what a lookup remembers about one class never answers
// for another.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace arena {
namespace {

struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Tag : Component {};
struct Label : Tag {};

class ComponentLookupTest : public testing::EngineTest {};

TEST_F(ComponentLookupTest, EachClassAndBaseIsFoundOnTheObjectsThatHoldIt) {
  GameObject& round = make("Round");
  auto& roundShape = round.addComponent<Round>();
  auto& roundTag = round.addComponent<Tag>();
  GameObject& square = make("Square");
  auto& label = square.addComponent<Label>();
  auto& squareShape = square.addComponent<Square>();
  GameObject& bare = make("Bare");
  bare.addComponent<Tag>();

  // Asked over and over in a mixed order: the first answer for a class must
  // not stand in for the next object's.
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(round.getComponent<Shape>(), &roundShape);
    EXPECT_EQ(square.getComponent<Shape>(), &squareShape);
    EXPECT_EQ(bare.getComponent<Shape>(), nullptr);
    EXPECT_EQ(round.getComponent<Round>(), &roundShape);
    EXPECT_EQ(square.getComponent<Round>(), nullptr);
    EXPECT_EQ(round.getComponent<Square>(), nullptr);
    EXPECT_EQ(square.getComponent<Tag>(), &label);
    EXPECT_EQ(round.getComponent<Tag>(), &roundTag);
    EXPECT_EQ(round.getComponent<Label>(), nullptr);
    EXPECT_EQ(square.getComponent<Label>(), &label);
  }
  EXPECT_EQ(square.getComponents<Component>().size(), 2U);
  EXPECT_EQ(round.getComponents<Shape>(), std::vector<Shape*>{&roundShape});
}

}  // namespace
}  // namespace arena
