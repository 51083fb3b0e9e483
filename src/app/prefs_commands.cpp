// `arena prefs dump` and `arena prefs set`: for testers and the curious.

#include <cstdio>
#include <string>
#include <variant>

#include "app/commands.h"
#include "app/profile_session.h"
#include "platform/prefs/escape.h"
#include "platform/prefs/number_text.h"
#include "platform/prefs/store.h"

namespace arena::app {
namespace {

// Keys are shown like strings in the file, without the quotes.
std::string shownKey(const std::string& key) {
  std::string quoted;
  prefs::appendQuoted(quoted, key);
  return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

int dumpPrefs(const Options& options) {
  ProfileSession session(options.profile);
  for (const std::string& line : session.notices()) printLine(line);
  const prefs::Entries entries = session.takeEntries();
  for (const auto& [key, value] : entries) {
    std::string out = shownKey(key) + "\t";
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out += "int\t";
      prefs::appendInt(out, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      out += "float\t";
      prefs::appendFloat(out, *f);
    } else {
      out += "string\t";
      prefs::appendQuoted(out, std::get<std::string>(value));
    }
    std::printf("%s\n", out.c_str());
  }
  return kExitOk;
}

int setPref(const Options& options) {
  prefs::Store store;
  if (options.type == "int" && !prefs::parseInt(options.value)) {
    throw UsageError("prefs set: '" + options.value + "' is not a 32-bit whole number");
  }
  if (options.type == "float" && !prefs::parseFloat(options.value)) {
    throw UsageError("prefs set: '" + options.value + "' is not a number");
  }
  ProfileSession session(options.profile);
  for (const std::string& line : session.notices()) printLine(line);
  store = prefs::Store(session.takeEntries());
  if (options.type == "int") {
    store.setInt(options.key, *prefs::parseInt(options.value));
  } else if (options.type == "float") {
    store.setFloat(options.key, *prefs::parseFloat(options.value));
  } else {
    store.setString(options.key, options.value);
  }
  auto persistence = session.takePersistence();
  persistence->submit(store.takeSnapshot());
  const bool saved = persistence->waitDurable();
  for (const std::string& line : persistence->takeNotices()) printLine(line);
  if (!saved) {
    std::fprintf(stderr, "arena: could not save %s\n", session.dir().c_str());
    return kExitSave;
  }
  std::printf("set %s\n", shownKey(options.key).c_str());
  return kExitOk;
}

}  // namespace arena::app
