#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <thread>

#include "platform/prefs/store.h"

namespace arena::prefs {
namespace {

TEST(PrefsStore, ReadsBackEachTypeAndSetReplacesType) {
  Store store;
  store.setInt("coins", 120);
  store.setFloat("volume", 0.25F);
  store.setString("name", std::string("A\0b", 3));
  EXPECT_EQ(store.getInt("coins"), 120);
  EXPECT_EQ(store.getFloat("volume"), 0.25F);
  EXPECT_EQ(store.getString("name"), std::string("A\0b", 3));

  store.setString("coins", "many");
  EXPECT_EQ(store.getString("coins"), "many");
  EXPECT_EQ(store.getInt("coins", -1), -1);
  EXPECT_EQ(store.entries().size(), 3U);
}

TEST(PrefsStore, MissingKeyOrOtherTypeReadsTheFallback) {
  const Store store(Entries{{"i", 7}, {"f", 1.5F}, {"s", std::string("x")}});
  EXPECT_FALSE(store.hasKey("missing"));
  EXPECT_TRUE(store.hasKey("i"));

  EXPECT_EQ(store.getInt("missing", 42), 42);
  EXPECT_EQ(store.getInt("f", 42), 42);
  EXPECT_EQ(store.getInt("s", 42), 42);
  EXPECT_EQ(store.getFloat("missing", 2.5F), 2.5F);
  EXPECT_EQ(store.getFloat("i", 2.5F), 2.5F);
  EXPECT_EQ(store.getFloat("s", 2.5F), 2.5F);
  EXPECT_EQ(store.getString("missing", "fb"), "fb");
  EXPECT_EQ(store.getString("i", "fb"), "fb");
  EXPECT_EQ(store.getString("f", "fb"), "fb");
  EXPECT_EQ(store.getInt("missing"), 0);
  EXPECT_EQ(store.getString("missing"), "");
}

TEST(PrefsStore, OnlyRealChangesMarkDirty) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Store store(Entries{{"i", 7}, {"f", 0.0F}, {"n", nan}, {"s", std::string("x")}});
  EXPECT_FALSE(store.dirty());

  store.setInt("i", 7);
  store.setFloat("n", nan);  // the same bits, though NaN != NaN
  store.setString("s", "x");
  store.deleteKey("missing");
  EXPECT_FALSE(store.dirty());

  store.setFloat("f", -0.0F);  // equal to 0.0 but a different value to store
  EXPECT_TRUE(store.dirty());
  EXPECT_TRUE(std::signbit(store.getFloat("f", 1.0F)));

  (void)store.takeSnapshot();
  store.setFloat("i", 7.0F);  // same number, other type
  EXPECT_TRUE(store.dirty());

  (void)store.takeSnapshot();
  store.deleteKey("i");
  EXPECT_TRUE(store.dirty());

  (void)store.takeSnapshot();
  store.deleteAll();
  EXPECT_TRUE(store.dirty());
  EXPECT_TRUE(store.entries().empty());

  (void)store.takeSnapshot();
  store.deleteAll();
  EXPECT_FALSE(store.dirty());
}

TEST(PrefsStore, SnapshotIsFrozenAndClearsDirty) {
  Store store;
  store.setInt("coins", 1);
  const Snapshot snap = store.takeSnapshot();
  EXPECT_FALSE(store.dirty());

  store.setInt("coins", 2);
  store.setInt("level", 3);
  EXPECT_EQ(std::get<std::int32_t>(snap->at("coins")), 1);
  EXPECT_EQ(snap->size(), 1U);
  EXPECT_EQ(store.takeSnapshot()->size(), 2U);
}

bool sameBits(const Entries& a, const Entries& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return x.first == y.first && sameValue(x.second, y.second);
         });
}

// Snapshots reuse the maps of dropped ones. Whatever the changes in between
// (values, types, strings growing and shrinking, keys coming and going), each
// snapshot must read exactly as the store did, and stay so while it is held,
// even as later snapshots are taken and earlier ones dropped on another thread.
TEST(PrefsStore, RecycledSnapshotsAreExactAndFrozen) {
  // With keys coming and going (maps copied whole), and with a fixed set of
  // keys whose values change (maps brought up to date from the changes alone),
  // snapshots dropped in any order so the recycled maps are of every age.
  for (const bool keysComeAndGo : {true, false}) {
    SCOPED_TRACE(keysComeAndGo ? "keys come and go" : "fixed keys");
    std::mt19937 rng(99);
    Store store;
    if (!keysComeAndGo) {
      for (int k = 0; k < 12; ++k) store.setInt("k" + std::to_string(k), 0);
    }
    std::deque<std::pair<Snapshot, Entries>> held;  // each snapshot with what it must read as
    for (int frame = 0; frame < 3000; ++frame) {
      for (int change = 0, n = static_cast<int>(rng() % 4); change < n; ++change) {
        const std::string key = "k" + std::to_string(rng() % 12);
        switch (rng() % 5) {
          case 0: store.setInt(key, static_cast<std::int32_t>(rng() % 5)); break;
          case 1: store.setFloat(key, (rng() % 2 == 0 ? -0.0F : 0.5F)); break;
          case 2: store.setString(key, std::string(rng() % 40, static_cast<char>('a' + rng() % 3))); break;
          case 3:
            if (keysComeAndGo) store.deleteKey(key);
            break;
          default: break;  // a frame where this key stays
        }
      }
      if (!store.dirty()) continue;
      held.emplace_back(store.takeSnapshot(), store.entries());
      ASSERT_TRUE(sameBits(*held.back().first, store.entries())) << "frame " << frame;
      if (held.size() > 4 || rng() % 3 == 0) {
        for (const auto& [snap, expected] : held) ASSERT_TRUE(sameBits(*snap, expected)) << "frame " << frame;
        const auto victim = held.begin() + static_cast<std::ptrdiff_t>(rng() % held.size());
        Snapshot dropped = std::move(victim->first);
        held.erase(victim);
        std::thread([gone = std::move(dropped)]() mutable { gone.reset(); }).join();
      }
    }
  }
}

}  // namespace
}  // namespace arena::prefs
