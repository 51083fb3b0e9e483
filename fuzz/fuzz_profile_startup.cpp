// Arbitrary stored key sets into the profile's start-up and one offline save.
// Whatever the store holds (wrong types, huge or negative numbers, odd
// ownership strings, a megabyte of name), the start-up must leave a usable
// profile: level at least 1, the matching XP target, and a save that writes
// a well-formed ownership string for its category. In memory only: no disk.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "key_set.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "profile/item_category.h"
#include "profile/keys.h"
#include "profile/play_fab_login.h"

namespace {

using namespace arena;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_profile_startup: %s\n", what.c_str());
  std::abort();
}

void run(std::string_view bytes) {
  // The first byte picks which category's offline save follows the start-up.
  const Category saved = static_cast<Category>((bytes.empty() ? 1U : static_cast<unsigned>(bytes[0])) % kCategoryCount);
  if (!bytes.empty()) bytes.remove_prefix(1);

  PlayFabLogin::playerInstance.reset();
  Engine engine;
  std::string errors;
  engine.log().addSink([&errors](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.append(line.substr(0, 200)).append("\n");
  });
  fuzz::applyKeySet(bytes, engine.prefs());

  engine.createObject("Username").addComponent<Text>();
  PlayFabLogin& profile = engine.createObject(std::string(PlayFabLogin::kObjectName)).addComponent<PlayFabLogin>();
  engine.runFrame(16'667);
  if (!errors.empty()) fail("the start-up reported an error:\n" + errors);

  if (profile.Level < 1) fail("level below 1: " + std::to_string(profile.Level));
  if (static_cast<std::int64_t>(profile.XPNextLevel) != std::int64_t{profile.Level} * 500 + 500) {
    fail("XPNextLevel " + std::to_string(profile.XPNextLevel) + " for level " + std::to_string(profile.Level));
  }

  profile.save(saved, false);
  const prefs::Store& store = engine.prefs();
  const CategoryInfo& c = info(saved);
  const auto it = store.entries().find(c.ownershipKey);
  if (it == store.entries().end() || !std::holds_alternative<std::string>(it->second)) {
    fail("the save wrote no ownership string for " + std::string(c.name));
  }
  const std::string& written = std::get<std::string>(it->second);
  if (written.size() != c.count()) {
    fail(std::string(c.name) + " ownership string has " + std::to_string(written.size()) + " characters, not " +
         std::to_string(c.count()));
  }
  if (written.find_first_not_of("01") != std::string::npos) fail(std::string(c.name) + " ownership string is not 0/1");
  if (store.getInt(keys::kLevel, -1) != profile.Level) fail("the save did not write the level back");
  if (store.getInt(keys::kSaveNoNet, -1) != 1) fail("the offline save did not mark SAVENONET");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    run(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception& e) {
    fail(std::string("an exception escaped: ") + e.what());
  } catch (...) {
    fail("an exception of unknown type escaped");
  }
  return 0;
}
