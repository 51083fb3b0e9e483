#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace arena::prefs
