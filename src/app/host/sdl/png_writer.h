#pragma once
// A minimal PNG writer: 8-bit RGBA, stored (uncompressed) deflate blocks.
// Screenshots stay readable by every image tool without another library.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace arena::window {

// `rgba` holds height rows of width * 4 bytes, top row first.
std::vector<std::uint8_t> encodePng(std::span<const std::uint8_t> rgba, int width, int height);
bool writePng(const std::filesystem::path& file, std::span<const std::uint8_t> rgba, int width, int height);

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

}  // namespace arena::window
