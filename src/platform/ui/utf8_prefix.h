#pragma once
// Character counting for text the player types: a limit counts characters,
// not bytes, and cutting must never split a multi-byte character.

#include <cstddef>
#include <string_view>

namespace arena::utf8 {

// Characters in valid UTF-8; stray continuation bytes are not counted.
std::size_t length(std::string_view text);
// The longest start of `text` holding at most `count` characters.
std::string_view prefix(std::string_view text, std::size_t count);
// `text` without its last character.
std::string_view dropLast(std::string_view text);

}  // namespace arena::utf8
