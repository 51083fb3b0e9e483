/*
 * Works a byte at a time through a 256-entry table that is built at compile time, so nothing has
 * to be set up before the first call.
 */
#include "platform/prefs/checksum.h"

#include <array>

namespace arena::prefs {

namespace {

constexpr std::array<std::uint32_t, 256> makeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFU;
  for (const char ch : bytes) c = kTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFU] ^ (c >> 8);
  // For empty input the two inversions cancel and the result is 0.
  return c ^ 0xFFFFFFFFU;
}

}  // namespace arena::prefs
