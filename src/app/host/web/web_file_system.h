#pragma once
// The profile's file layer in the browser: the POSIX calls on Emscripten's
// in-memory files, which IndexedDB keeps (web_persistence.h). Those files have
// no hard links and no locks: a second name is a copy, and the page holds the
// profile's Web Lock before the game starts, so the folder needs none of its own.

#include "platform/prefs/posix_file_system.h"

namespace arena::web {

class WebFileSystem final : public prefs::PosixFileSystem {
 public:
  std::error_code moveAside(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code hardLink(const std::filesystem::path& existing, const std::filesystem::path& link) override;
  prefs::LockResult lockExclusive(const std::filesystem::path& lockFile) override;
};

}  // namespace arena::web
