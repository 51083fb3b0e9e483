#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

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
    std::vector<std::string> names;
    for (int k = 0; k < 12; ++k) names.push_back("k" + std::to_string(k));
    std::deque<Store::Key> keys(names.begin(), names.end());  // writes through them are snapshotted too
    if (!keysComeAndGo) {
      for (const std::string& name : names) store.setInt(name, 0);
    }
    std::deque<std::pair<Snapshot, Entries>> held;  // each snapshot with what it must read as
    for (int frame = 0; frame < 3000; ++frame) {
      for (int change = 0, n = static_cast<int>(rng() % 4); change < n; ++change) {
        const std::size_t index = rng() % 12;
        const std::string& key = names[index];
        switch (rng() % 7) {
          case 0: store.setInt(key, static_cast<std::int32_t>(rng() % 5)); break;
          case 5: store.setInt(keys[index], static_cast<std::int32_t>(rng() % 5)); break;
          case 6: store.setString(keys[index], std::string(rng() % 40, 'k')); break;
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

// More snapshots held than the store recycles, and snapshots held after the
// store is gone, dropped on another thread: each reads as the store did when
// it was taken, and every map is freed exactly once (the sanitizer build
// checks the second half).
TEST(PrefsStore, SnapshotsOutnumberingOrOutlivingTheStoreStayExact) {
  auto store = std::make_unique<Store>();
  std::vector<std::pair<Snapshot, Entries>> held;
  auto take = [&](int i) {
    store->setInt("coins", i);
    store->setString("name", std::string(static_cast<std::size_t>(i % 3) * 20, 'n'));
    held.emplace_back(store->takeSnapshot(), store->entries());
  };
  for (int i = 0; i < 12; ++i) take(i);
  for (const auto& [snap, expected] : held) ASSERT_TRUE(sameBits(*snap, expected));
  // Dropped on the writer's side, oldest first; the freed maps are reused.
  std::thread([&] {
    for (std::size_t i = 0; i < 8; ++i) held[i].first.reset();
  }).join();
  held.erase(held.begin(), held.begin() + 8);
  for (int i = 12; i < 20; ++i) take(i);
  for (const auto& [snap, expected] : held) ASSERT_TRUE(sameBits(*snap, expected));
  store.reset();
  for (const auto& [snap, expected] : held) ASSERT_TRUE(sameBits(*snap, expected));
  std::thread([gone = std::move(held)]() mutable { gone.clear(); }).join();
}

// Whatever the history (keys added, deleted, all cleared, the store copied or
// moved), every key reads as a plain map of the same writes says, whether it
// was written by name, through a Key that remembers its entry or through a
// set of keys that remembers all of theirs.
TEST(PrefsStore, EveryKeyReadsAsWrittenThroughAnyHistory) {
  std::mt19937 rng(7);
  Store store;
  std::map<std::string, std::int32_t> model;
  std::vector<std::string> names;
  for (int k = 0; k < 150; ++k) names.push_back("key" + std::to_string(k));
  std::deque<Store::Key> handles(names.begin(), names.end());
  std::array<std::string_view, 150> setNames;
  std::copy(names.begin(), names.end(), setNames.begin());
  Store::KeySet<150> all(setNames);
  for (int step = 0; step < 4000; ++step) {
    const std::size_t index = rng() % 150;
    const std::string& key = names[index];
    switch (rng() % 10) {
      case 0: store.deleteKey(key); model.erase(key); break;
      case 1: {
        Store copy(store);  // a copy has its own table, over its own map
        copy.setInt("only in the copy", 1);
        store = copy;
        store.deleteKey("only in the copy");
        break;
      }
      case 2: {
        Store moved(std::move(store));
        store = std::move(moved);
        break;
      }
      case 3:
        if (rng() % 50 == 0) {
          store.deleteAll();
          model.clear();
        }
        break;
      default: {
        const auto value = static_cast<std::int32_t>(rng() % 1000);
        switch (rng() % 3) {
          case 0: store.setInt(key, value); break;
          case 1: store.setInt(handles[index], value); break;
          default: store.setInt(all, index, value);
        }
        model[key] = value;
      }
    }
    if (step % 97 != 0) continue;
    ASSERT_EQ(store.entries().size(), model.size()) << "step " << step;
    for (int k = 0; k < 150; ++k) {
      const std::string probe = "key" + std::to_string(k);
      const auto it = model.find(probe);
      ASSERT_EQ(store.hasKey(probe), it != model.end()) << probe << " at step " << step;
      ASSERT_EQ(store.getInt(probe, -1), it == model.end() ? -1 : it->second) << probe << " at step " << step;
    }
  }
}

// A Key found in one store never writes into another: not into the store
// its entries were moved to, nor after the store was replaced or its key erased.
TEST(PrefsStore, AKeyWritesOnlyIntoTheStoreItNames) {
  Store first(Entries{{"coins", 1}});
  Store::Key coins("coins");
  first.setInt(coins, 2);  // found and remembered

  Store second(std::move(first));
  first.setInt(coins, 3);  // the emptied store gets the key afresh
  EXPECT_EQ(first.getInt("coins"), 3);
  EXPECT_EQ(second.getInt("coins"), 2);

  second.setInt(coins, 4);
  second = Store(Entries{{"coins", 10}});
  second.setInt(coins, 11);
  EXPECT_EQ(second.getInt("coins"), 11);
  EXPECT_EQ(first.getInt("coins"), 3);

  second.deleteKey("coins");
  second.setString(coins, "back");
  EXPECT_EQ(second.getString("coins"), "back");
  EXPECT_EQ(second.entries().size(), 1U);
}

// A writer that remembers what it wrote may skip the store's values while
// none of its keys changed; any other way its keys could have changed says so.
TEST(PrefsStore, UnchangedSinceSeesEveryChangeToTheSetsKeys) {
  struct Case {
    const char* what;
    std::function<void(Store&)> make;
    bool unchanged;
  };
  const Case cases[] = {
      {"nothing", [](Store&) {}, true},
      {"the same value again", [](Store& s) { s.setInt("a", 1); }, true},
      {"another key", [](Store& s) { s.setInt("other", 9); }, true},
      {"a key of the set, by name", [](Store& s) { s.setInt("a", 2); }, false},
      {"a string of the set, by name", [](Store& s) { s.setString("b", "y"); }, false},
      {"a key of the set, to another type", [](Store& s) { s.setFloat("a", 1); }, false},
      {"a key of the set, through another set", [](Store& s) {
         Store::Key b("b");
         s.setString(b, "z");
       }, false},
      {"a key added", [](Store& s) { s.setInt("c", 3); }, false},
      {"another key erased", [](Store& s) { s.deleteKey("other"); }, false},
      {"a key of the set erased and added back", [](Store& s) {
         s.deleteKey("a");
         s.setInt("a", 1);
       }, false},
      {"emptied", [](Store& s) { s.deleteAll(); }, false},
      {"moved out and back", [](Store& s) {
         Store away(std::move(s));
         s = std::move(away);
       }, true},
      {"moved out", [](Store& s) { Store away(std::move(s)); }, false},
      {"replaced by a copy of itself", [](Store& s) { s = Store(s); }, false},
      {"replaced by other contents", [](Store& s) { s = Store(Entries{{"a", 1}, {"b", std::string("x")}}); }, false},
  };
  for (const Case& c : cases) {
    Store store(Entries{{"a", 0}, {"b", std::string()}, {"other", 0}});
    Store::KeySet<2> set({"a", "b"});
    store.setInt(set, 0, 1);
    store.setString(set, 1, "x");
    const std::uint64_t mark = store.edits();
    EXPECT_TRUE(store.unchangedSince(set, mark)) << c.what;
    c.make(store);
    EXPECT_EQ(store.unchangedSince(set, mark), c.unchanged) << c.what;
  }
  // A key of the set that the store lacks was never written there.
  Store partly(Entries{{"a", 1}});
  Store::KeySet<2> set({"a", "q"});
  partly.setInt(set, 0, 2);
  EXPECT_FALSE(partly.unchangedSince(set, partly.edits()));
}

}  // namespace
}  // namespace arena::prefs
