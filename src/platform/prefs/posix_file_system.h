/*
 * Gives the profile code its disk operations behind the FileSystem interface. Failures come back
 * as values, so the callers decide whether to retry, report a SaveFailure or throw ProfileError.
 */
#pragma once
// The real file layer on POSIX calls: open/write/fsync/rename/link/flock.

#include "platform/prefs/file_system.h"

namespace arena::prefs {

class PosixFileSystem : public FileSystem {
 public:
  std::error_code createDirectories(const std::filesystem::path& dir) override;
  std::error_code writeFile(const std::filesystem::path& file, std::string_view bytes) override;
  // ProfileWriter passes the profile's size plus the records already added: after 500 and 40
  // bytes, the next record goes in at 540.
  std::error_code writeAt(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes) override;
  std::error_code syncFile(const std::filesystem::path& file) override;
  std::error_code syncData(const std::filesystem::path& file) override;
  std::error_code syncDirectory(const std::filesystem::path& dir) override;
  std::error_code replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
  // setAside relies on file_exists when `to` is taken, here and from hardLink: it then tries the
  // next name.
  std::error_code moveAside(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code hardLink(const std::filesystem::path& existing, const std::filesystem::path& link) override;
  std::error_code remove(const std::filesystem::path& file) override;
  ReadResult readFile(const std::filesystem::path& file) override;
  LockResult lockExclusive(const std::filesystem::path& lockFile) override;
  std::optional<FileIdentity> identify(const std::filesystem::path& file) override;
};

}  // namespace arena::prefs
