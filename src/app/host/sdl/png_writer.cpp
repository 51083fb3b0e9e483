/*
 * Builds a PNG in memory and writes it out in one go. encodePng() lays out the rows, wraps them in
 * a zlib stream of stored blocks closed by an Adler-32, and frames that as chunks, each closed by
 * its own CRC-32. writePng() checks the buffer size first, which encodePng() relies on.
 */
#include "app/host/sdl/png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace arena::window {
namespace {

constexpr std::size_t kStoredBlock = 65535;  // the most one stored deflate block holds

std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
    table[n] = c;
  }
  return table;
}

// Most significant byte first, as PNG and the zlib checksum need: 1280 becomes 00 00 05 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> static_cast<unsigned>(shift)));
}

void chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers the type and the data but not the
  // length.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(std::span(out).subspan(start)));
}

}  // namespace

// Passing an earlier result as `crc` continues it over more bytes, since the opening XOR undoes
// the closing one. Empty input returns `crc` unchanged.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = crcTable();
  std::uint32_t c = crc ^ 0xFFFFFFFFU;
  for (const std::uint8_t b : bytes) c = table[(c ^ b) & 0xFFU] ^ (c >> 8U);
  return c ^ 0xFFFFFFFFU;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t v : bytes) {
    a = (a + v) % 65521U;
    b = (b + a) % 65521U;
  }
  return (b << 16U) | a;
}

std::vector<std::uint8_t> encodePng(std::span<const std::uint8_t> rgba, int width, int height) {
  const auto w = static_cast<std::size_t>(std::max(width, 0));
  const auto h = static_cast<std::size_t>(std::max(height, 0));
  // Each row starts with filter type 0 (none).
  std::vector<std::uint8_t> raw;
  raw.reserve(h * (w * 4 + 1));
  for (std::size_t y = 0; y < h; ++y) {
    raw.push_back(0);
    const auto row = rgba.subspan(y * w * 4, w * 4);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  std::vector<std::uint8_t> z{0x78, 0x01};
  // A 1280 by 720 picture has 720 rows of 5121 bytes, 3687120 in all: 56 full blocks and a last
  // one of 17160. The `at == 0` case still writes one empty final block when there are no rows.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += kStoredBlock) {
    const std::size_t len = std::min(kStoredBlock, raw.size() - at);
    const bool last = at + len >= raw.size();
    z.push_back(last ? 1 : 0);
    // The length and its complement go low byte first, unlike put32: 17160 is 0x4308, written 08
    // 43 F7 BC.
    z.push_back(static_cast<std::uint8_t>(len & 0xFFU));
    z.push_back(static_cast<std::uint8_t>(len >> 8U));
    z.push_back(static_cast<std::uint8_t>(~len & 0xFFU));
    z.push_back(static_cast<std::uint8_t>((~len >> 8U) & 0xFFU));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + len));
    if (last) break;
  }
  put32(z, adler32(raw));

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(w));
  put32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter choice, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

bool writePng(const std::filesystem::path& file, std::span<const std::uint8_t> rgba, int width, int height) {
  // Refused before the file is opened, so bad input does not truncate an existing picture.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return false;
  }
  const std::vector<std::uint8_t> png = encodePng(rgba, width, height);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace arena::window
