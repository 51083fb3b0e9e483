#pragma once
// What the game ever stores under each of its keys: the type, and for a
// number its range, for a text its form. `arena prefs set` refuses anything
// else for these keys, an imported profile is checked against them, and the
// start-up repairs the balance and the level by their ranges. Keys not
// listed are not the game's; testers may store anything under them.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/prefs/value.h"

namespace arena::keys {

enum class Form : std::uint8_t {
  Number,     // an int within [low, high], or a finite float
  Text,       // any string
  Ownership,  // "0" and "1" only, exactly `length` of them
  Code,       // `letter` and two digits below `length`, e.g. "A03"
};

struct KnownKey {
  std::string_view name;
  prefs::Type type;
  Form form = Form::Number;
  std::int32_t low = std::numeric_limits<std::int32_t>::min();
  std::int32_t high = std::numeric_limits<std::int32_t>::max();
  std::size_t length = 0;
  char letter = 0;
};

// nullptr for a key that is not the game's.
const KnownKey* findKnownKey(std::string_view name);

// Empty when the game could have stored `value` under `name` (any value, for
// a key not the game's); otherwise what it keeps there, as in
// "COINS keeps an int of at least 0".
std::string whyNeverStored(std::string_view name, const prefs::Value& value);

// `value` moved into the key's range; unchanged for a key without one.
std::int32_t clampToRange(std::string_view name, std::int32_t value);

}  // namespace arena::keys
