#include "platform/prefs/posix_file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

namespace arena::prefs {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Owns a file descriptor so every early return closes it.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // close() can report a delayed write error, so writers close explicitly.
  std::error_code close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code{} : lastError();
  }

 private:
  int fd_;
};

std::error_code writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::error_code syncFd(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return lastError();
  }
  return {};
}

std::error_code syncDataFd(int fd) {
  while (::fdatasync(fd) != 0) {
    if (errno != EINTR) return lastError();
  }
  return {};
}

FileIdentity identityOf(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

// What a name holds when it is not a regular file, for a message.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

class PosixFileLock final : public FileLock {
 public:
  PosixFileLock(int fd, std::filesystem::path path, FileIdentity identity)
      : fd_(fd), path_(std::move(path)), identity_(identity) {}
  PosixFileLock(const PosixFileLock&) = delete;
  PosixFileLock& operator=(const PosixFileLock&) = delete;
  ~PosixFileLock() override { ::close(fd_); }  // closing the descriptor releases the flock

  std::string lost() const override {
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) {
      return errno == ENOENT ? "the lock file " + path_.string() + " was removed while this game ran" : std::string();
    }
    if (identityOf(st) != identity_) return "the lock file " + path_.string() + " was replaced while this game ran";
    return {};
  }

 private:
  int fd_;
  std::filesystem::path path_;
  FileIdentity identity_;
};

// The holder writes its pid right after taking the lock, so for a moment the
// file may still hold none, or the previous holder's: only a running one counts.
std::optional<long> readLivePid(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return std::nullopt;
  long pid = 0;
  bool any = false;
  for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) {
    pid = pid * 10 + (buf[i] - '0');
    any = true;
    if (pid > 1'000'000'000L) return std::nullopt;
  }
  if (!any || pid <= 0) return std::nullopt;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return std::nullopt;
  return pid;
}

// The pid in one write of a fixed width, then the file cut to that width: the
// file never reads empty or half-written once a holder has written it.
void writePid(int fd) {
  char buf[24];
  const int n = std::snprintf(buf, sizeof buf, "%-11ld\n", static_cast<long>(::getpid()));
  if (n <= 0) return;
  if (::pwrite(fd, buf, static_cast<std::size_t>(n), 0) == n) (void)::ftruncate(fd, n);
}

}  // namespace

std::error_code PosixFileSystem::createDirectories(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return ec;
  if (!std::filesystem::is_directory(dir, ec)) return ec ? ec : std::make_error_code(std::errc::not_a_directory);
  return {};
}

std::error_code PosixFileSystem::writeFile(const std::filesystem::path& file, std::string_view bytes) {
  // A link (symbolic or hard) at the name loses only its name; what it led to is never touched.
  if (::unlink(file.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) return lastError();
  Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.valid()) return lastError();
  if (auto ec = writeAll(fd.get(), bytes)) return ec;
  return fd.close();
}

std::error_code PosixFileSystem::writeAt(const std::filesystem::path& file, std::uint64_t offset,
                                         std::string_view bytes) {
  Fd fd(::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return lastError();
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd.get(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  return fd.close();
}

std::error_code PosixFileSystem::syncData(const std::filesystem::path& file) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return lastError();
  if (auto ec = syncDataFd(fd.get())) return ec;
  return fd.close();
}

std::error_code PosixFileSystem::syncFile(const std::filesystem::path& file) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return lastError();
  if (auto ec = syncFd(fd.get())) return ec;
  return fd.close();
}

std::error_code PosixFileSystem::syncDirectory(const std::filesystem::path& dir) {
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return lastError();
  auto ec = syncFd(fd.get());
  // A few file systems cannot sync a folder at all; there is nothing more to do there.
  if (ec == std::errc::invalid_argument) ec.clear();
  return ec;
}

std::error_code PosixFileSystem::replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code PosixFileSystem::moveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE  // not in the browser's C library
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return lastError();
#endif
  // No RENAME_NOREPLACE on this file system: link() refuses to replace too.
  if (::link(from.c_str(), to.c_str()) != 0) return lastError();
  return ::unlink(from.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code PosixFileSystem::hardLink(const std::filesystem::path& existing, const std::filesystem::path& link) {
  return ::link(existing.c_str(), link.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code PosixFileSystem::remove(const std::filesystem::path& file) {
  return ::unlink(file.c_str()) == 0 ? std::error_code{} : lastError();
}

namespace {

// Whether `fd` opened a regular file (its details then in `st`); otherwise says in `result` why not
// (the open or the look failed, or the name holds a pipe, folder or device).
template <class Result>
bool isRegularFile(const Fd& fd, struct stat& st, Result& result) {
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
    result.error = lastError();
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    result.unfit = kindOf(st.st_mode);
    return false;
  }
  return true;
}

}  // namespace

ReadResult PosixFileSystem::readFile(const std::filesystem::path& file) {
  ReadResult result;
  // O_NONBLOCK: opening a named pipe must not wait for a writer.
  Fd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!isRegularFile(fd, st, result)) return result;
  const auto tooLarge = [&] {
    result.bytes.clear();
    result.unfit = "larger than " + std::to_string(kMaxProfileBytes / (1024 * 1024)) + " MiB";
    return result;
  };
  if (static_cast<unsigned long long>(st.st_size) > kMaxProfileBytes) return tooLarge();
  result.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = lastError();
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    result.bytes.append(buf, static_cast<std::size_t>(n));
    if (result.bytes.size() > kMaxProfileBytes) return tooLarge();  // it grew while being read
  }
  return result;
}

LockResult PosixFileSystem::lockExclusive(const std::filesystem::path& lockFile) {
  LockResult result;
  // A refusal while the holder has not yet written its pid (or has just
  // died) looks again for a moment, so the message names the running holder.
  constexpr int kLooks = 200;
  for (int look = 1;; ++look) {
    Fd fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
    struct stat st {};
    if (!isRegularFile(fd, st, result)) return result;
    int rc = 0;
    while ((rc = ::flock(fd.get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
      if (errno != EWOULDBLOCK) {
        result.error = lastError();
        return result;
      }
      result.holderPid = readLivePid(fd.get());
      if (result.holderPid || look == kLooks) {
        result.error = std::make_error_code(std::errc::resource_unavailable_try_again);
        return result;
      }
      ::usleep(1000);
      continue;
    }
    // Locked; but if the name was removed or replaced meanwhile, the lock is
    // on a file no one else will open: take it again by the name.
    struct stat now {};
    if (::lstat(lockFile.c_str(), &now) != 0 || identityOf(now) != identityOf(st)) {
      if (look < kLooks) continue;
      result.error = std::make_error_code(std::errc::device_or_resource_busy);
      return result;
    }
    writePid(fd.get());
    result.lock = std::make_unique<PosixFileLock>(fd.release(), lockFile, identityOf(st));
    return result;
  }
}

std::optional<FileIdentity> PosixFileSystem::identify(const std::filesystem::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return std::nullopt;
  return identityOf(st);
}

}  // namespace arena::prefs
