/*
 * Formats stored keys and values for printing, appending each part to one string.
 */
#include "app/profile_text.h"

#include <variant>

#include "platform/prefs/escape.h"
#include "platform/prefs/number_text.h"

namespace arena::app {

std::string shownKey(const std::string& key) {
  std::string quoted;
  prefs::appendQuoted(quoted, key);
  // Cuts the surrounding quotes appendQuoted adds: "ab" is 4 characters, so substr(1, 2) leaves
  // ab.
  return quoted.substr(1, quoted.size() - 2);
}

std::string dumpLine(const std::string& key, const prefs::Value& value) {
  std::string line = shownKey(key) + "\t";
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    line += "int\t";
    prefs::appendInt(line, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    line += "float\t";
    prefs::appendFloat(line, *f);
  } else {
    line += "string\t";
    // std::get throws std::bad_variant_access if the value holds anything but a string here.
    prefs::appendQuoted(line, std::get<std::string>(value));
  }
  return line;
}

}  // namespace arena::app
