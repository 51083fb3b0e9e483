#pragma once
// CRC-32 (the common reflected 0xEDB88320 polynomial) over a profile file's
// body, so a file cut short or changed on the disk is caught when loading.

#include <cstdint>
#include <string_view>

namespace arena::prefs {

std::uint32_t crc32(std::string_view bytes);

}  // namespace arena::prefs
