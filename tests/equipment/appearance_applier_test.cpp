// Appearance appliers: seeding a missing code, and showing exactly the
// models named like the stored code at every activation.

#include <string>
#include <vector>

#include "equipment/skin_controllers.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

// Checks that the five skin controllers turn a stored code into the set of visible models. Each
// test creates named models, prepares the store, activates a host that carries one controller and
// reads which direct children are still active. The controllers look at the store only when they
// are activated, so it has to be filled before applyOn or before the host is switched off and on
// again.
class ApplierTest : public testing::EngineTest {
 protected:
  GameObject& models(const std::vector<std::string>& names) {
    GameObject& set = make("Models");
    for (const std::string& name : names) make(name, &set);
    return set;
  }
  // Reads each child's own flag in child order, so position i of the result belongs to name i
  // given to models.
  static std::vector<bool> shownModels(const GameObject& set) {
    std::vector<bool> shown;
    for (std::size_t i = 0; i < set.childCount(); ++i) shown.push_back(set.child(i).activeSelf());
    return shown;
  }
  // Builds an applier of type A on a model set and activates it; returns
  // its code field.
  template <class A, Ref<GameObject> A::*Set, std::string A::*Code>
  std::string applyOn(GameObject& set) {
    GameObject& host = make("Character");
    // The host is switched off before the component is added, so that the model set is in place
    // when activation runs the controller's onEnable.
    host.setActive(false);
    A& applier = host.addComponent<A>();
    // The member pointers let one template serve all five controllers, whose fields differ only in
    // name.
    applier.*Set = set;
    host.setActive(true);
    return applier.*Code;
  }
};

TEST_F(ApplierTest, OnAnEmptyStoreEachCategorySeedsItsDefaultAndShowsIt) {
  struct Case {
    const char* name;
    // Every instance of applyOn has this same signature, so the table can hold a different
    // controller in each row.
    std::string (ApplierTest::*apply)(GameObject& set);
    const char* codeKey;
    const char* defaultCode;
    const char* carouselKey;
    int startValue;
  };
  // The start value follows the number in the default code: A00 goes with 0, C01 with 1.
  const Case cases[] = {
      {"skin", &ApplierTest::applyOn<SkinControllerA, &SkinControllerA::A_Characters, &SkinControllerA::A_Skin>,
       "SKIN", "A00", "ID0", 0},
      {"helmet", &ApplierTest::applyOn<SkinControllerB, &SkinControllerB::B_Characters, &SkinControllerB::B_Skin>,
       "HELMET", "B00", "ID3", 0},
      {"beard", &ApplierTest::applyOn<SkinControllerC, &SkinControllerC::C_Characters, &SkinControllerC::C_Skin>,
       "BEARD", "C01", "ID2", 1},
      {"accessory", &ApplierTest::applyOn<SkinControllerD, &SkinControllerD::D_Characters, &SkinControllerD::D_Skin>,
       "ACESS", "D00", "ID4", 0},
      {"hair", &ApplierTest::applyOn<SkinControllerE, &SkinControllerE::E_Characters, &SkinControllerE::E_Skin>,
       "HAIR", "E01", "ID1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the keys of the previous category, so the count of two entries below covers this one
    // alone.
    store().deleteAll();
    const std::string letter(1, c.defaultCode[0]);
    GameObject& set = models({letter + "00", letter + "01", letter + "02"});
    const std::string code = (this->*c.apply)(set);
    EXPECT_EQ(store().getString(c.codeKey), c.defaultCode);
    ASSERT_TRUE(store().hasKey(c.carouselKey));
    EXPECT_EQ(store().getInt(c.carouselKey), c.startValue);
    EXPECT_EQ(store().entries().size(), 2U);
    EXPECT_EQ(code, c.defaultCode);
    // The third character is the model's position: for "C01" it is '1', so the second of the three
    // models must show. The "02" model is never a default and stays hidden.
    const int shownAt = c.defaultCode[2] - '0';
    EXPECT_EQ(shownModels(set), (std::vector<bool>{shownAt == 0, shownAt == 1, false}));
  }
}

TEST_F(ApplierTest, AStoredCodeStandsAndOnlyExactNamesShow) {
  store().setString("HELMET", "B07");
  // The near misses differ by letter case or by a trailing space and must hide, while both models
  // with the exact name show.
  GameObject& set = models({"B00", "B07", "b07", "B07 ", "B07"});
  GameObject& visor = make("Visor", &set.child(1));
  visor.setActive(false);
  const std::string code =
      applyOn<SkinControllerB, &SkinControllerB::B_Characters, &SkinControllerB::B_Skin>(set);
  EXPECT_EQ(code, "B07");
  EXPECT_FALSE(store().hasKey("ID3"));  // nothing is seeded while a code is stored
  EXPECT_EQ(store().getString("HELMET"), "B07");
  EXPECT_EQ(shownModels(set), (std::vector<bool>{false, true, false, false, true}));
  EXPECT_FALSE(visor.activeSelf());  // grandchildren are not the applier's business
}

TEST_F(ApplierTest, TheModelsFollowTheStoreOnlyAtActivation) {
  GameObject& set = models({"D00", "D01", "D02"});
  applyOn<SkinControllerD, &SkinControllerD::D_Characters, &SkinControllerD::D_Skin>(set);
  GameObject& host = *engine.find("Character");
  store().setString("ACESS", "D02");
  // Frames pass with a changed store and nothing moves: the controller does not poll.
  frames(2);
  EXPECT_EQ(shownModels(set), (std::vector<bool>{true, false, false}));
  // Switching the host off and on runs the activation again, which reads D02 and updates both the
  // models and the code field.
  host.setActive(false);
  host.setActive(true);
  EXPECT_EQ(shownModels(set), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(host.getComponent<SkinControllerD>()->D_Skin, "D02");

  store().setString("ACESS", "D09");  // names no model: every model hides
  host.setActive(false);
  host.setActive(true);
  EXPECT_EQ(shownModels(set), (std::vector<bool>{false, false, false}));
}

TEST_F(ApplierTest, AMissingModelSetIsReportedAfterTheCodeIsRead) {
  store().setString("BEARD", "C05");
  GameObject& host = make("Character");
  // The model set is left unassigned. Activation reports one error from onEnable, yet C_Skin holds
  // the stored code, so the code is read before the set is touched.
  host.setActive(false);
  SkinControllerC& applier = host.addComponent<SkinControllerC>();
  host.setActive(true);
  ASSERT_EQ(errors().size(), 1U);
  EXPECT_NE(errors()[0].find("onEnable"), std::string::npos);
  EXPECT_EQ(applier.C_Skin, "C05");
}

}  // namespace
}  // namespace arena
