#pragma once
// Stored keys as the commands show them: `arena prefs dump` prints
// KEY<TAB>int|float|string<TAB>value, key and strings escaped as in the file.

#include <string>

#include "platform/prefs/value.h"

namespace arena::app {

// A key escaped like a string in the file, without the quotes.
std::string shownKey(const std::string& key);
std::string dumpLine(const std::string& key, const prefs::Value& value);

}  // namespace arena::app
