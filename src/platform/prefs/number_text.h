#pragma once
// Numbers in a profile file. Ints are plain decimal. Floats are written in the
// shortest decimal form that reads back to the same bits (so -0 stays "-0"),
// infinities as "inf" / "-inf", and any NaN as "nan:" plus its 8-digit bit
// pattern, so every float the game can store comes back bit for bit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace arena::prefs {

void appendInt(std::string& out, std::int32_t value);
void appendFloat(std::string& out, float value);

// The whole token must be the number; anything else gives nullopt.
std::optional<std::int32_t> parseInt(std::string_view token);
std::optional<float> parseFloat(std::string_view token);

}  // namespace arena::prefs
