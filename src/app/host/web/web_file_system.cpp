#include "app/host/web/web_file_system.h"

#include <cstdio>

namespace arena::web {
namespace {

bool taken(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

}  // namespace

// One page at a time owns the folder (the Web Lock), so nothing can take
// `to` between the look and the rename.
std::error_code WebFileSystem::moveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (taken(to)) return std::make_error_code(std::errc::file_exists);
  return replace(from, to);
}

// Nothing writes a file in place after it got a second name (a save appends
// to the main file only after replacing it), so a copy reads the same as a link.
std::error_code WebFileSystem::hardLink(const std::filesystem::path& existing, const std::filesystem::path& link) {
  if (taken(link)) return std::make_error_code(std::errc::file_exists);
  prefs::ReadResult read = readFile(existing);
  if (read.error) return read.error;
  return writeFile(link, read.bytes);
}

prefs::LockResult WebFileSystem::lockExclusive(const std::filesystem::path&) {
  return {std::make_unique<prefs::FileLock>(), {}, std::nullopt, {}};
}

}  // namespace arena::web
