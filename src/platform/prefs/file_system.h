#pragma once
// The few file operations the profile code needs, behind an interface so tests
// can make any one of them fail, or stop the "process" at any of them.
// Every call reports failure through its return value and never throws.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace arena::prefs {

struct ReadResult {
  std::string bytes;
  std::error_code error;  // no_such_file_or_directory when the file is absent
};

// Held for as long as the lock should last; destroying it releases the lock.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

struct LockResult {
  std::unique_ptr<FileLock> lock;  // set on success
  std::error_code error;           // resource_unavailable_try_again when held elsewhere
  std::optional<long> holderPid;   // the pid written by the holder, when readable
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual std::error_code createDirectories(const std::filesystem::path& dir) = 0;
  // Creates or truncates `file` and writes all of `bytes`; does not flush.
  virtual std::error_code writeFile(const std::filesystem::path& file, std::string_view bytes) = 0;
  // Adds `bytes` at the end of an existing file (never creates one); does not flush.
  virtual std::error_code appendFile(const std::filesystem::path& file, std::string_view bytes) = 0;
  // Waits until the file's data is on the disk (fsync).
  virtual std::error_code syncFile(const std::filesystem::path& file) = 0;
  // Waits until the folder's entries (renames, new names) are on the disk.
  virtual std::error_code syncDirectory(const std::filesystem::path& dir) = 0;
  // Atomically puts `from` in the place of `to`, replacing what was there.
  virtual std::error_code replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Renames `from` to `to` but never replaces: file_exists when `to` is taken.
  virtual std::error_code moveAside(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // A second name for an existing file; file_exists when `link` is taken.
  virtual std::error_code hardLink(const std::filesystem::path& existing, const std::filesystem::path& link) = 0;
  // Removes a file; no_such_file_or_directory when it was not there.
  virtual std::error_code remove(const std::filesystem::path& file) = 0;
  virtual ReadResult readFile(const std::filesystem::path& file) = 0;
  // Takes an exclusive lock on `lockFile` (created if needed) without waiting,
  // and records this process's pid in it.
  virtual LockResult lockExclusive(const std::filesystem::path& lockFile) = 0;
};

}  // namespace arena::prefs
