#include <gtest/gtest.h>

#include <map>

#include "platform/prefs/profile_dir.h"
#include "platform/prefs/profile_error.h"

namespace arena::prefs {
namespace {

struct DirCase {
  const char* name;
  std::optional<std::string> flag;
  std::map<std::string, std::string> env;
  const char* expected;  // nullptr: refused
};

TEST(PrefsDir, PicksTheFirstGivenPlace) {
  const std::map<std::string, std::string> all{
      {"ARENA_PROFILE_DIR", "/env/profile"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}};
  const DirCase cases[] = {
      {"flag wins", "rel/dir", all, "rel/dir"},
      {"then ARENA_PROFILE_DIR", std::nullopt, all, "/env/profile"},
      {"then XDG_DATA_HOME", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/arena"},
      {"then HOME", std::nullopt, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/arena"},
      {"empty values count as unset", std::nullopt,
       {{"ARENA_PROFILE_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/arena"},
      {"relative XDG_DATA_HOME is ignored", std::nullopt, {{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}},
       "/h/.local/share/arena"},
      {"nothing set", std::nullopt, {}, nullptr},
      {"empty flag", std::string(), all, nullptr},
  };
  for (const DirCase& c : cases) {
    const EnvLookup env = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    if (c.expected == nullptr) {
      EXPECT_THROW((void)resolveProfileDir(c.flag, env), ProfileError) << c.name;
    } else {
      EXPECT_EQ(resolveProfileDir(c.flag, env), std::filesystem::path(c.expected)) << c.name;
    }
  }
}

}  // namespace
}  // namespace arena::prefs
