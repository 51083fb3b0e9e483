#pragma once
// The few file operations the profile code needs, behind an interface so tests
// can make any one of them fail, or stop the "process" at any of them.
// Every call reports failure through its return value and never throws.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace arena::prefs {

// Far above any real profile (a few KiB), so reading one is one small
// allocation and a wrong file in its place can never take the memory.
inline constexpr std::size_t kMaxProfileBytes = 16 * 1024 * 1024;

struct ReadResult {
  std::string bytes;
  // no_such_file_or_directory when the file is absent; too_many_symbolic_link_levels
  // when the name is a symbolic link, which is never followed.
  std::error_code error;
  // Set, with no error and no bytes, when the name holds something that is not
  // a profile: what it is ("a named pipe", "a folder", "larger than 16 MiB").
  std::string unfit;
};

// Which file a name leads to, to see that it is still the one opened.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Held for as long as the lock should last; destroying it releases the lock.
class FileLock {
 public:
  virtual ~FileLock() = default;
  // Empty while the lock file's name still leads to the file this lock is
  // on; otherwise what happened to it. A cleanup that removed or replaced it
  // would let a second game take a lock of its own on the new file.
  virtual std::string lost() const { return {}; }
};

struct LockResult {
  std::unique_ptr<FileLock> lock;  // set on success
  std::error_code error;           // resource_unavailable_try_again when held elsewhere
  std::optional<long> holderPid;   // the holder's pid, when it could be read and that process runs
  std::string unfit;               // set when the name holds something that is not a lock file
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual std::error_code createDirectories(const std::filesystem::path& dir) = 0;
  // Puts a new file holding `bytes` at `file`; does not flush. Whatever was at
  // the name (a file, a link) is removed first, never written through.
  virtual std::error_code writeFile(const std::filesystem::path& file, std::string_view bytes) = 0;
  // Writes `bytes` at `offset` of an existing file, in place (never creates
  // one, never through a link); does not flush.
  virtual std::error_code writeAt(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes) = 0;
  // Waits until the file's data is on the disk (fsync).
  virtual std::error_code syncFile(const std::filesystem::path& file) = 0;
  // Waits until the file's data is on the disk, leaving out its times
  // (fdatasync): all a write needs that neither grows the file nor gives it
  // new blocks.
  virtual std::error_code syncData(const std::filesystem::path& file) = 0;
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
  // Reads a regular file of up to kMaxProfileBytes; never follows a symbolic
  // link and never waits on a pipe or device (see ReadResult::unfit).
  virtual ReadResult readFile(const std::filesystem::path& file) = 0;
  // Takes an exclusive lock on `lockFile` (created if needed, never through a
  // symbolic link) without waiting, and records this process's pid in it.
  virtual LockResult lockExclusive(const std::filesystem::path& lockFile) = 0;
  // The file a name leads to (not following a link); nullopt when there is
  // none, or when this file layer cannot tell.
  virtual std::optional<FileIdentity> identify(const std::filesystem::path& /*file*/) { return std::nullopt; }
};

}  // namespace arena::prefs
