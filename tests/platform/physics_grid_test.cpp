// The physics world's grid gives the answers of testing every collider in
// turn: the same first hit for every ray and the same wall pushes, however
// the colliders sit on cell borders, span cells, move, turn, change size, go
// inactive or are destroyed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spatial_grid.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

constexpr float kCell = SpatialGrid::kCellSize;
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Ray {
  std::string name;
  Vec3 origin;
  Vec3 direction;
  float maxDistance = 60;
};

class PhysicsGridTest : public testing::EngineTest {
 protected:
  PhysicsWorld& physics() { return engine.physics(); }

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  // Mostly anywhere, often exactly on a cell border or a hair beside one.
  float coordinate(float span) {
    const float border = std::round(uniform(-span, span) / kCell) * kCell;
    switch (pick(4)) {
      case 0:
        return border;
      case 1:
        return std::nextafter(border, pick(2) == 0 ? -kInf : kInf);
      default:
        return uniform(-span, span);
    }
  }
  Vec3 somewhere(float span) { return {coordinate(span), uniform(0, 3), coordinate(span)}; }

  // Where the walls leave a body placed at `at` with `velocity`: through the
  // grid, and by testing every wall.
  struct Placement {
    Vec3 at;
    Vec3 velocity;
    bool operator==(const Placement&) const = default;
  };
  struct Push {
    Placement grid;
    Placement everyWall;
  };
  Push pushBothWays(Rigidbody& body, Vec3 at, Vec3 velocity) {
    Push push;
    body.transform().setPosition(at);
    body.velocity = velocity;
    physics().resolveWalls(body);
    push.grid = {body.transform().position(), body.velocity};
    body.transform().setPosition(at);
    body.velocity = velocity;
    physics().resolveWallsEvery(body);
    push.everyWall = {body.transform().position(), body.velocity};
    return push;
  }

  // A body: a turned, scaled parent with spheres on it and on its children,
  // some on its upright axis and some off it.
  GameObject& addBody(Vec3 at) {
    GameObject& root = make("Body" + std::to_string(objects_.size()));
    root.transform().setPosition(at);
    root.transform().setRotation(pick(2) == 0 ? Quat::euler(0, uniform(0, 360), 0)
                                              : Quat::euler(uniform(-40, 40), uniform(0, 360), uniform(-40, 40)));
    if (pick(3) == 0) root.transform().setLocalScale({uniform(0.5F, 2), uniform(0.5F, 2), uniform(0.5F, 2)});
    if (pick(3) != 0) root.addComponent<SphereCollider>().setRadius(uniform(0.1F, 0.6F));
    for (int i = 0; i < 3; ++i) {
      GameObject& part = root.createChild("Part");
      part.transform().setLocalPosition(pick(2) == 0 ? Vec3{0, uniform(0, 2), 0} : somewhere(1.5F));
      auto& s = part.addComponent<SphereCollider>();
      s.setRadius(uniform(0.05F, 1.5F));
      if (pick(3) == 0) s.setCenter({uniform(-0.5F, 0.5F), 0, uniform(-0.5F, 0.5F)});
    }
    objects_.push_back(&root);
    bodies_.push_back(&root);
    return root;
  }
  GameObject& addBox(Vec3 at, Vec3 size) {
    GameObject& box = make("Box" + std::to_string(objects_.size()));
    box.transform().setPosition(at);
    box.addComponent<BoxCollider>().setSize(size);
    objects_.push_back(&box);
    return box;
  }

  // Crates, walls over many cells, boxes whose faces lie on cell borders, a
  // floor too big for cells, and bodies all over.
  void buildField() {
    addBox({0, -0.5F, 0}, {400, 1, 400});
    for (int i = 0; i < 12; ++i) addBox(somewhere(40), {uniform(0.2F, 3), uniform(0.5F, 3), uniform(0.2F, 3)});
    for (int i = 0; i < 4; ++i) {
      const bool alongX = pick(2) == 0;
      addBox(somewhere(30), alongX ? Vec3{uniform(10, 60), 2, 0.5F} : Vec3{0.5F, 2, uniform(10, 60)});
    }
    addBox({kCell * 2 + 1, 1, kCell * 3}, {2, 2, 2});  // faces at x = 8 and x = 10
    // Twins in one place: rays meet both at once, and the first enabled wins.
    for (int i = 0; i < 2; ++i) addBox({-kCell, 1, -kCell * 2}, {3, 2, 3});
    for (int i = 0; i < 40; ++i) addBody(somewhere(40));
    for (int i = 0; i < 2; ++i) make("Twin ball").addComponent<SphereCollider>().setRadius(1.5F);
    // A box, then a ball whose surface passes through the box's centre: a ray
    // from there meets both at distance 0, and the sphere wins.
    addBox({30, 1, 30}, {2, 2, 2});
    GameObject& ball = make("Ball on the box");
    ball.transform().setPosition({30, 1, 31.5F});
    ball.addComponent<SphereCollider>().setRadius(1.5F);
  }

  Ray randomRay() {
    Vec3 dir{uniform(-1, 1), uniform(-0.3F, 0.3F), uniform(-1, 1)};
    switch (pick(5)) {
      case 0:  // along a grid axis
        dir = pick(2) == 0 ? Vec3{pick(2) == 0 ? 1.0F : -1.0F, 0, 0} : Vec3{0, 0, pick(2) == 0 ? 1.0F : -1.0F};
        break;
      case 1:  // straight down or up
        dir = {0, pick(2) == 0 ? -1.0F : 1.0F, 0};
        break;
      default:
        break;
    }
    if (pick(4) == 0) {
      // From outside the occupied cells towards somewhere in the field.
      const Vec3 from{uniform(-300, 300), uniform(0, 3), pick(2) == 0 ? -300.0F : 300.0F};
      const Vec3 from2{from.z, from.y, from.x};
      const Vec3 origin = pick(2) == 0 ? from : from2;
      return {"incoming", origin, somewhere(40) - origin, kInf};
    }
    const float range = pick(6) == 0 ? kInf : uniform(0, 80);
    return {"random", somewhere(45), dir, range};
  }

  // The grid's answer against the scan of every collider, for each ray;
  // returns how many hit something.
  int expectSameHits(const std::vector<Ray>& rays, const std::string& when, const GameObject* ignore = nullptr) {
    int hits = 0;
    for (const Ray& r : rays) {
      const auto grid = physics().raycast(r.origin, r.direction, r.maxDistance, ignore);
      const auto every = physics().raycastEvery(r.origin, r.direction, r.maxDistance, ignore);
      const std::string what = when + ", " + r.name + " ray from (" + std::to_string(r.origin.x) + ", " +
                               std::to_string(r.origin.y) + ", " + std::to_string(r.origin.z) + ")";
      EXPECT_EQ(grid.has_value(), every.has_value()) << what;
      if (!grid || !every) continue;
      ++hits;
      EXPECT_EQ(grid->collider, every->collider) << what;
      EXPECT_EQ(grid->distance, every->distance) << what;
      EXPECT_EQ(grid->point, every->point) << what;
    }
    return hits;
  }
  int expectSameHitsForRandomRays(const std::string& when) {
    std::vector<Ray> rays;
    for (int i = 0; i < 600; ++i) rays.push_back(randomRay());
    return expectSameHits(rays, when);
  }

  GameObject& anyBody() { return *bodies_[static_cast<std::size_t>(pick(static_cast<int>(bodies_.size())))]; }
  GameObject& anyObject() { return *objects_[static_cast<std::size_t>(pick(static_cast<int>(objects_.size())))]; }

  std::vector<GameObject*> objects_;  // boxes and bodies
  std::vector<GameObject*> bodies_;
  std::mt19937 rng_{20240611};
};

TEST_F(PhysicsGridTest, RaysHitWhatAScanOfEveryColliderHits) {
  buildField();
  const std::vector<Ray> special{
      {"grid line x=0", {0, 1, -200}, {0, 0, 1}, kInf},
      {"grid line z=8", {300, 1.2F, 8}, {-1, 0, 0}, kInf},
      {"from outside the occupied cells", {5000, 1, 13}, {-1, 0, 0.001F}, kInf},
      {"through cell corners", {-40, 1, -40}, {1, 0, 1}, kInf},
      {"onto a face on a cell border", {0, 1, kCell * 3}, {1, 0, 0}, 60},
      {"straight down", {kCell * 2 + 1, 5, kCell * 3}, {0, -1, 0}, 60},
      {"zero length inside a box", {kCell * 2 + 1, 1, kCell * 3}, {0, 0, 1}, 0},
      {"zero length in the open", {1000, 50, 1000}, {1, 0, 0}, 0},
      {"negative length", {0, 1, 0}, {1, 0, 0}, -1},
      {"no direction", {0, 1, 0}, {0, 0, 0}, 60},
      {"not a number", {0, 1, 0}, {std::nanf(""), 0, 1}, 60},
      {"beyond the grid's reach", {2e4F, 1, 0}, {-1, 0, 0}, kInf},
      {"onto the twin boxes", {-kCell, 1, 20}, {0, 0, -1}, 60},
      {"onto the twin balls", {-20, 0, 0}, {1, 0, 0}, 60},
      {"from a box into a ball", {30, 1, 30}, {0, 0, 1}, 60},
  };
  EXPECT_GT(expectSameHits(special, "as built"), 5);
  EXPECT_GT(expectSameHitsForRandomRays("as built"), 200);  // the rays do meet colliders

  // Every change below is followed by rays at once, before any physics step.
  using Change = std::function<void()>;
  const std::vector<std::pair<std::string, Change>> changes{
      {"bodies moved across cells",
       [&] {
         for (GameObject* o : objects_) o->transform().setPosition(o->transform().position() + somewhere(10));
       }},
      {"bodies turned upright and tilted",
       [&] {
         for (GameObject* o : objects_) {
           o->transform().setRotation(pick(2) == 0 ? Quat::euler(0, uniform(0, 360), 0)
                                                   : Quat::euler(uniform(-90, 90), uniform(0, 360), 0));
         }
       }},
      {"parts moved to other bodies",
       [&] {
         for (int i = 0; i < 10; ++i) {
           GameObject& from = anyBody();
           if (from.childCount() > 0) from.child(std::size_t{0}).setParent(&anyBody(), pick(2) == 0);
         }
       }},
      {"boxes shrunk in place",
       [&] {
         // Still inside the cells they were binned in: rays meet their new size at once.
         for (GameObject* o : objects_) {
           if (auto* b = o->getComponent<BoxCollider>()) b->setSize(b->size() * 0.5F);
         }
       }},
      {"colliders added with their size set just after",
       [&] {
         for (int i = 0; i < 5; ++i) {
           GameObject& crate = make("Late crate");
           crate.transform().setPosition(somewhere(40));
           crate.addComponent<BoxCollider>().setSize({uniform(1, 30), 2, uniform(1, 4)});
           auto& ball = make("Late ball").addComponent<SphereCollider>();
           ball.setRadius(uniform(0.5F, 6));
         }
       }},
      {"colliders switched off",
       [&] {
         for (int i = 0; i < 8; ++i) anyObject().setActive(false);
         for (int i = 0; i < 8; ++i) {
           if (auto* c = anyObject().getComponent<Collider>()) c->setEnabled(false);
         }
       }},
      {"colliders switched back on",
       [&] {
         for (GameObject* o : objects_) {
           o->setActive(true);
           if (auto* c = o->getComponent<Collider>()) c->setEnabled(true);
         }
       }},
      {"bodies destroyed",
       [&] {
         for (int i = 0; i < 6; ++i) {
           GameObject& gone = anyBody();
           // Moved just before, so that it goes while waiting to be binned again.
           gone.transform().setPosition(gone.transform().position() + somewhere(5));
           if (gone.childCount() > 0) gone.child(std::size_t{0}).transform().setLocalPosition(somewhere(1));
           engine.destroy(gone);
           std::erase(objects_, &gone);
           std::erase(bodies_, &gone);
         }
         frames(1);
       }},
  };
  for (const auto& [name, change] : changes) {
    change();
    expectSameHits(special, name);
    expectSameHitsForRandomRays(name);
  }

  // A body's own colliders are skipped for its own shots.
  std::vector<Ray> fromInside;
  for (int i = 0; i < 50; ++i) fromInside.push_back(randomRay());
  for (Ray& r : fromInside) r.origin = bodies_.back()->transform().position();
  expectSameHits(fromInside, "shots from a body", bodies_.back());
}

// A body part straight above its upright body is binned from its body when
// the body moves; a part moved on its body in the same frame, before or
// after the body, is still found where it stands.
TEST_F(PhysicsGridTest, PartsMovedOnTheirBodiesAsTheBodiesMoveAreFoundWhereTheyStand) {
  buildField();
  std::vector<Transform*> parts;
  for (GameObject* o : bodies_) {
    o->transform().setRotation(Quat::euler(0, uniform(0, 360), 0));
    if (o->childCount() == 0) continue;
    GameObject& part = o->child(std::size_t{0});
    part.transform().setLocalPosition({0, uniform(0, 2), 0});
    part.requireComponent<SphereCollider>().setCenter({});
    parts.push_back(&part.transform());
  }
  ASSERT_GT(parts.size(), 20U);
  auto aimedAtParts = [&] {
    std::vector<Ray> rays;
    for (Transform* p : parts) {
      const Vec3 at = p->position();
      const Vec3 from = at + Vec3{6, 0, 0};
      rays.push_back({"at a part", from, at - from, 60});
    }
    return rays;
  };
  expectSameHits(aimedAtParts(), "on their axes");
  for (const bool partFirst : {true, false, true}) {
    for (Transform* p : parts) {
      const Vec3 to{pick(2) == 0 ? 0 : uniform(1, 2), uniform(0, 2), pick(2) == 0 ? 0 : uniform(-2, -1)};
      if (partFirst) p->setLocalPosition(to);
      Transform& body = p->gameObject().parent()->transform();
      body.setPosition(body.position() + Vec3{uniform(-3, 3), 0, uniform(-3, 3)});
      if (!partFirst) p->setLocalPosition(to);
    }
    EXPECT_GT(expectSameHits(aimedAtParts(), partFirst ? "parts moved first" : "bodies moved first"),
              static_cast<int>(parts.size()) / 2);
  }
}

// A part straight above its upright body is tested where the body stands,
// without asking its transforms: every change that could put it elsewhere,
// or give a zero figure of the other sign, must still hit, to the bit, what
// its transforms say. Each body moves once after it is first binned, so its
// part is binned from the body.
TEST_F(PhysicsGridTest, PartsAboveTheirBodiesAreHitWhereTheirTransformsPutThem) {
  using Change = std::function<void(Transform& body, GameObject& part)>;
  const std::vector<std::pair<std::string, Change>> cases{
      {"moved", [](Transform& b, GameObject&) { b.setPosition({3.5F, 0.25F, -2.75F}); }},
      {"turned about its axis", [](Transform& b, GameObject&) { b.setRotation(Quat::euler(0, 137, 0)); }},
      {"at x = 0", [](Transform& b, GameObject&) { b.setPosition({0, 0.5F, 6}); }},
      {"at -0, its part at height 0", [](Transform& b, GameObject&) { b.setPosition({-0.0F, -1.6F, -0.0F}); }},
      {"its part's offset scaled", [](Transform& b, GameObject&) { b.setLocalScale({0.5F, 1.5F, 2}); }},
      {"turned by a rotation that is not a number", [](Transform& b, GameObject&) { b.setLocalRotation({0, kInf, 0, 1}); }},
      {"its part turned by one, then moved",
       [](Transform& b, GameObject& p) {
         p.transform().setLocalRotation({std::nanf(""), 0, 0, 1});
         b.setPosition(b.position() + Vec3{1, 0, 1});
       }},
      {"its part's centre set off it before a step",
       [](Transform& b, GameObject& p) {
         p.requireComponent<SphereCollider>().setCenter({0.4F, 0, 0.1F});
         b.setPosition(b.position() + Vec3{0.5F, 0, 0});
       }},
  };
  auto same = [](const std::optional<RayHit>& a, const std::optional<RayHit>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->collider == b->collider && std::memcmp(&a->distance, &b->distance, sizeof(float)) == 0 &&
           std::memcmp(&a->point, &b->point, sizeof(Vec3)) == 0;
  };
  for (const auto& [name, change] : cases) {
    GameObject& body = make("Body " + name);
    body.transform().setPosition({5, 0, 5});
    GameObject& part = body.createChild("Head");
    part.transform().setLocalPosition({0, 1.6F, 0});
    part.addComponent<SphereCollider>().setRadius(0.3F);
    int hits = 0;
    for (int stage = 0; stage < 3; ++stage) {
      if (stage == 1) body.transform().setPosition({5.25F, 0, 4.5F});
      if (stage == 2) change(body.transform(), part);
      // At the part's centre from four sides, from above, and from its own x and z.
      const Vec3 at = body.transform().localPosition() + Vec3{0, 1.6F, 0};
      for (const Vec3 from : {Vec3{6, 0, 0}, Vec3{-6, 0, 0}, Vec3{0, 0, 6}, Vec3{0.1F, 0, -6}, Vec3{0, 5, 0}}) {
        const auto grid = physics().raycast(at + from, -from, 20);
        const auto every = physics().raycastEvery(at + from, -from, 20);
        EXPECT_TRUE(same(grid, every)) << name << ", stage " << stage << ", from (" << from.x << ", " << from.y
                                       << ", " << from.z << ")";
        hits += grid && grid->collider == &part.requireComponent<SphereCollider>() ? 1 : 0;
      }
    }
    EXPECT_GE(hits, 10) << name;  // the rays do meet the part
    engine.destroy(body);
    frames(1);
  }
}

// A ray above a box's top heading up misses it, unless the box's size is
// negative and the ray starts between its faces, as the slab test has it.
TEST_F(PhysicsGridTest, RaysFromAboveABoxHeadingUpMissItUnlessItsHeightIsNegative) {
  const BoxCollider& flat = addBox({0, -0.5F, 0}, {40, 1, 40}).requireComponent<BoxCollider>();
  const BoxCollider& inverted = addBox({20, 1, 0}, {2, -2, 2}).requireComponent<BoxCollider>();
  for (const Vec3 dir : {Vec3{0, 1, 0}, Vec3{1, 0, 0}, Vec3{0.5F, 0.2F, 0.5F}}) {
    EXPECT_FALSE(physics().raycast({0, 1, 0}, dir, 30).has_value()) << dir.x << ", " << dir.y << ", " << dir.z;
  }
  const auto down = physics().raycast({0, 1, 0}, {0, -1, 0}, 30);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->collider, &flat);
  EXPECT_EQ(down->distance, 1);
  const auto inside = physics().raycast({20, 1, 0}, {0, 1, 0}, 30);
  ASSERT_TRUE(inside.has_value());
  EXPECT_EQ(inside->collider, &inverted);
  EXPECT_EQ(inside->distance, 0);
}

TEST_F(PhysicsGridTest, ChangedSizesCountFromTheNextPhysicsStep) {
  buildField();
  expectSameHitsForRandomRays("before resizing");
  for (GameObject* o : objects_) {
    if (auto* s = o->getComponent<SphereCollider>()) s->setRadius(s->radius() * uniform(0.2F, 8));
    for (std::size_t i = 0; i < o->childCount(); ++i) {
      if (auto* s = o->child(i).getComponent<SphereCollider>()) s->setRadius(s->radius() * uniform(0.2F, 8));
    }
    if (auto* b = o->getComponent<BoxCollider>())
      b->setSize(Vec3::scaled(b->size(), {uniform(0.2F, 3), 1, uniform(0.2F, 3)}));
  }
  advance(0.05);
  EXPECT_GT(expectSameHitsForRandomRays("after resizing"), 200);
  // Resized while switched off, or just before leaving (its place taken by
  // a new collider before the step).
  int i = 0;
  for (GameObject* o : objects_) {
    auto* s = o->getComponent<SphereCollider>();
    if (s == nullptr) continue;
    s->setEnabled(false);
    s->setRadius(uniform(0.1F, 4));
    if (++i % 2 == 0) {
      s->setEnabled(true);
    } else {
      make("Newcomer").addComponent<SphereCollider>().setRadius(uniform(0.1F, 4));
    }
    s->setRadius(s->radius() * 2);
  }
  advance(0.05);
  EXPECT_GT(expectSameHitsForRandomRays("after resizing through a switch-off"), 200);
}

TEST_F(PhysicsGridTest, BodiesMovedByTheStepAreFoundWhereTheyStop) {
  buildField();
  for (GameObject* o : bodies_) o->addComponent<Rigidbody>().velocity = {uniform(-20, 20), 0, uniform(-20, 20)};
  for (int i = 0; i < 5; ++i) {
    advance(0.25);
    expectSameHitsForRandomRays("after " + std::to_string(i + 1) + " quarter seconds of steps");
  }
}

TEST_F(PhysicsGridTest, WallsPushBodiesAsATestOfEveryWallDoes) {
  addBox({0, -0.5F, 0}, {400, 1, 400}).requireComponent<BoxCollider>().blocksBodies = false;  // the floor
  for (int i = 0; i < 30; ++i) addBox(somewhere(20), {uniform(0.3F, 12), uniform(0.5F, 3), uniform(0.3F, 12)});
  addBox({4, 1, 4}, {16, 2, 16});  // deep enough to push a body far past its neighbours
  auto& body = add<Rigidbody>("Body");
  body.isKinematic = true;  // moved here by hand only
  frames(1);

  int pushed = 0;
  for (int i = 0; i < 3000; ++i) {
    const Vec3 at = somewhere(24);
    body.radius = pick(10) == 0 ? uniform(1, 6) : uniform(0.1F, 0.8F);
    const Push push = pushBothWays(body, at, {uniform(-5, 5), 0, uniform(-5, 5)});
    EXPECT_EQ(push.grid, push.everyWall) << "from (" << at.x << ", " << at.y << ", " << at.z << ")";
    pushed += push.grid.at == at ? 0 : 1;
  }
  EXPECT_GT(pushed, 500);  // many of the places were in or against a wall
}

// A body the walls left alone is not tested again while it stands where it
// was: each thing a wall push reads, changed beside a standing body, must
// push it at once.
TEST_F(PhysicsGridTest, AStandingBodyFeelsEveryChangeToTheWallsBesideIt) {
  struct Case {
    std::string name;
    bool letsThrough;  // the wall beside the body overlaps it but lets bodies through
    std::function<void(GameObject& wall, Rigidbody& body)> change;
  };
  const std::vector<Case> cases{
      {"stops bodies now", true, [](GameObject& w, Rigidbody&) { w.requireComponent<BoxCollider>().blocksBodies = true; }},
      {"the body grows", false, [](GameObject&, Rigidbody& b) { b.radius = 0.8F; }},
      {"moved within its cells", false,
       [](GameObject& w, Rigidbody&) { w.transform().setPosition(w.transform().position() - Vec3{0.35F, 0, 0}); }},
      {"resized", false, [](GameObject& w, Rigidbody&) { w.requireComponent<BoxCollider>().setSize({1.4F, 2, 0.6F}); }},
      {"enabled", false,
       [](GameObject& w, Rigidbody&) {
         auto& box = w.requireComponent<BoxCollider>();
         box.setSize({2.4F, 2, 0.6F});
         box.setEnabled(true);
       }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Each in a cell of its own, in the middle of it.
    const Vec3 at{static_cast<float>(i) * 5 * kCell + kCell / 2, 0, kCell / 2};
    GameObject& wall = addBox(at + (c.letsThrough ? Vec3{0, 1, 0} : Vec3{1, 1, 0}), {0.6F, 2, 0.6F});
    auto& box = wall.requireComponent<BoxCollider>();
    box.blocksBodies = !c.letsThrough;
    if (c.name == "enabled") box.setEnabled(false);
    auto& body = make("Standing" + std::to_string(i)).addComponent<Rigidbody>();
    body.isKinematic = true;
    body.radius = 0.4F;
    frames(1);
    for (int push = 0; push < 2; ++push) {
      const Push first = pushBothWays(body, at, {});
      ASSERT_EQ(first.grid, first.everyWall) << c.name;
      ASSERT_EQ(first.grid.at, at) << c.name << ": the wall already pushes it";
    }
    c.change(wall, body);
    const Push after = pushBothWays(body, at, {});
    EXPECT_EQ(after.grid, after.everyWall) << c.name;
    EXPECT_NE(after.grid.at, at) << c.name << ": the change left it where it stood";
  }
}

// A body keeps the walls near it while it stays in the same cells, and a
// body the walls left alone stands where it was: every way a wall (or the
// body's size) can change in between must still count at the next push.
TEST_F(PhysicsGridTest, WallsKeptNearAWalkingBodyFollowEveryChangeToThem) {
  for (int i = 0; i < 12; ++i) addBox(somewhere(6), {uniform(0.3F, 5), uniform(0.5F, 3), uniform(0.3F, 5)});
  auto& body = add<Rigidbody>("Body");
  body.isKinematic = true;
  body.radius = 0.4F;
  frames(1);

  using Change = std::function<void()>;
  auto anyBox = [&]() -> BoxCollider& {
    GameObject* o = objects_[static_cast<std::size_t>(pick(static_cast<int>(objects_.size())))];
    return o->requireComponent<BoxCollider>();
  };
  const std::vector<Change> changes{
      [&] { anyBox().transform().setPosition(anyBox().transform().position() + Vec3{uniform(-0.3F, 0.3F), 0, 0}); },
      [&] { anyBox().transform().setPosition(somewhere(6)); },
      [&] { anyBox().setSize({uniform(0.3F, 5), 2, uniform(0.3F, 5)}); },
      [&] { anyBox().setEnabled(false); },
      [&] { anyBox().setEnabled(true); },
      [&] { anyBox().blocksBodies = pick(2) == 0; },
      [&] { addBox(somewhere(6), {uniform(0.3F, 5), 2, uniform(0.3F, 5)}); },
      [&] { body.radius = uniform(0.2F, 0.8F); },
  };
  Vec3 at{0, 0, 0};
  int pushed = 0;
  for (int i = 0; i < 4000; ++i) {
    // Short steps, so most pushes are in the cells of the one before; a
    // third of the time it stands.
    if (pick(3) != 0) at += Vec3{uniform(-0.2F, 0.2F), 0, uniform(-0.2F, 0.2F)};
    at.x = std::clamp(at.x, -9.0F, 9.0F);
    at.z = std::clamp(at.z, -9.0F, 9.0F);
    if (pick(8) == 0) changes[static_cast<std::size_t>(pick(static_cast<int>(changes.size())))]();
    const Push push = pushBothWays(body, at, {uniform(-5, 5), 0, uniform(-5, 5)});
    ASSERT_EQ(push.grid, push.everyWall) << "step " << i;
    pushed += push.grid.at == at ? 0 : 1;
    at = push.grid.at;  // walks on from where the walls left it
  }
  EXPECT_GT(pushed, 150);
}

}  // namespace
}  // namespace arena
