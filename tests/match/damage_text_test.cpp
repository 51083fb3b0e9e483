// Hits on body parts: the game's damage rule and the floating numbers.

#include "arena_fixture.h"
#include "match/floating_text.h"
#include "match/number_format.h"
#include "platform/physics/camera.h"
#include "platform/ui/animator.h"

namespace arena {
namespace {

using testing::EngineTest;

// Checks what a hit on a body part does to health and which number floats up on the canvas. The
// fixture registers a text template, a canvas, a camera and a target whose arm passes hits to the
// health on its parent. Initialize has to run before a hit can show a number, while the damage
// lands either way. A number leaves the canvas when its clip ends and is used again by a later
// hit.
class DamageTextTest : public EngineTest {
 protected:
  void SetUp() override {
    // The floating-text template: a root with its number and a one-second clip.
    engine.resources().add(std::string(FloatingTextControler::kTemplatePath),
                           Template{"PoupupTextParent", [](GameObject& root) {
                                      auto& text = root.addComponent<DamageText>();
                                      auto& animator = root.addComponent<Animator>();
                                      animator.addClip("Rise", 1.0F);
                                      animator.defaultClip = "Rise";
                                      text.animator = &animator;
                                      text.DamageTXT = &root.createChild("Number").addComponent<Text>();
                                    }});
    canvas = &make(std::string(FloatingTextControler::kCanvasName));
    camera = &add<Camera>("Main Camera");
    camera->pixelWidth = 1000;
    camera->pixelHeight = 500;
    GameObject& body = make("Target");
    body.transform().setPosition({0, 0, 10});
    body.addComponent<ArenaCharacter>();
    health = &body.addComponent<Health>();
    // The damage table adds up to 1432.5, so the target outlives every case and each health
    // difference is the full amount forwarded.
    health->maxHealth = 10000;
    health->current = 10000;
    part = &body.createChild("Arm").addComponent<ArenaBodyPart>();
  }

  // The texts on the canvas, in creation order.
  std::vector<std::string> shown() const {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < canvas->childCount(); ++i) {
      texts.push_back(canvas->child(i).requireComponent<DamageText>().DamageTXT->text());
    }
    return texts;
  }

  GameObject* canvas = nullptr;
  Camera* camera = nullptr;
  Health* health = nullptr;
  ArenaBodyPart* part = nullptr;
};

TEST_F(DamageTextTest, TheScaleAppliesTwiceAndShownNumbersStopAt500) {
  struct Case {
    float damage;
    float scale;
    const char* text;
    float forwarded;
  };
  // Damage is multiplied by the scale twice, and up to 500 that product is both shown and dealt:
  // 125 x 2 x 2 = 500. Above 500 the text stops at 500 and the health loses the once-scaled
  // amount: 200 x 2 x 2 = 800 shows "500" but takes 400.
  const Case cases[] = {
      {30, 1, "30", 30}, {30, 0.5F, "7.5", 7.5F}, {200, 2, "500", 400}, {250, 1.5F, "500", 375}, {125, 2, "500", 500},
      {30, 2, "120", 120},
  };
  FloatingTextControler::Initialize();
  EXPECT_TRUE(logged("Inicializou"));
  for (const Case& c : cases) {
    part->damageScale = c.scale;
    const float before = health->current;
    part->hit(Damage{c.damage, "Player", {}});
    EXPECT_FLOAT_EQ(before - health->current, c.forwarded) << c.damage << " x " << c.scale;
    // No time passes between cases, so earlier numbers are still on the canvas and the newest is
    // the last child.
    EXPECT_EQ(shown().back(), c.text) << c.damage << " x " << c.scale;
  }
}

TEST_F(DamageTextTest, TheNumberSitsWhereThePartIsSeenAndGoesWhenItsClipEnds) {
  FloatingTextControler::Initialize();
  part->transform().setLocalPosition({0, 5, 0});  // up at (0, 5, 10): half way to the top edge
  part->hit(Damage{10, "Player", {}});
  ASSERT_EQ(canvas->childCount(), 1U);
  const Vec3 at = canvas->child(0).transform().position();
  const Vec3 expected = camera->worldToScreen(part->transform().position());
  EXPECT_FLOAT_EQ(at.x, expected.x);
  EXPECT_FLOAT_EQ(at.y, expected.y);
  // Depth is not carried over: x and y follow the projected point, but z stays 0 on the canvas.
  EXPECT_EQ(at.z, 0.0F);
  advance(0.9);
  EXPECT_EQ(canvas->childCount(), 1U);
  // Kept to tell later whether the object was only taken off the canvas or destroyed.
  const Ref<GameObject> first = canvas->child(0);
  // Brings the total to 1.1 s, past the one-second clip; the 0.9 s before fell short of it.
  advance(0.2);
  EXPECT_EQ(canvas->childCount(), 0U);
  // Hidden, it waits for the next hit, which shows it again from the start.
  ASSERT_TRUE(first.exists());
  EXPECT_FALSE(first->activeInHierarchy());
  part->hit(Damage{20, "Player", {}});
  ASSERT_EQ(canvas->childCount(), 1U);
  EXPECT_EQ(&canvas->child(0), first.get());
  EXPECT_EQ(shown(), std::vector<std::string>{"20"});
  // The clip must start again on reuse, or the second number would not get its full second on
  // screen.
  EXPECT_EQ(first->requireComponent<DamageText>().animator->elapsed(), 0.0);
  advance(1.1);
  EXPECT_EQ(canvas->childCount(), 0U);
}

TEST_F(DamageTextTest, AHitBeforeInitializeStillLands) {
  // These are static and can still hold what an earlier test set, so they are cleared to get the
  // state before Initialize. The fixture's own canvas object remains, which lets the child count
  // below prove that nothing was added.
  FloatingTextControler::poupupText.reset();
  FloatingTextControler::canvas.reset();
  part->hit(Damage{30, "Player", {}});
  EXPECT_FLOAT_EQ(health->current, 10000 - 30);
  EXPECT_EQ(canvas->childCount(), 0U);
  EXPECT_TRUE(errors().empty());
}

// Whole values print without a decimal point, and a third is cut to seven significant digits. It
// needs no engine, hence no fixture.
TEST(NumberFormat, GeneralFormWithTheLocaleSeparator) {
  EXPECT_EQ(formatGeneral(120), "120");
  EXPECT_EQ(formatGeneral(7.5F), "7.5");
  EXPECT_EQ(formatGeneral(562.5F), "562.5");
  EXPECT_EQ(formatGeneral(1.0F / 3.0F), "0.3333333");
  EXPECT_EQ(formatGeneral(500), "500");
}

}  // namespace
}  // namespace arena
