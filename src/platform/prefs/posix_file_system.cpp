#include "platform/prefs/posix_file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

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

class PosixFileLock final : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  PosixFileLock(const PosixFileLock&) = delete;
  PosixFileLock& operator=(const PosixFileLock&) = delete;
  ~PosixFileLock() override { ::close(fd_); }  // closing the descriptor releases the flock

 private:
  int fd_;
};

std::optional<long> readPid(int fd) {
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
  if (!any) return std::nullopt;
  return pid;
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
  Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.valid()) return lastError();
  if (auto ec = writeAll(fd.get(), bytes)) return ec;
  return fd.close();
}

std::error_code PosixFileSystem::appendFile(const std::filesystem::path& file, std::string_view bytes) {
  Fd fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  if (!fd.valid()) return lastError();
  if (auto ec = writeAll(fd.get(), bytes)) return ec;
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

ReadResult PosixFileSystem::readFile(const std::filesystem::path& file) {
  ReadResult result;
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    result.error = lastError();
    return result;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) result.bytes.reserve(static_cast<std::size_t>(st.st_size));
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
  }
  return result;
}

LockResult PosixFileSystem::lockExclusive(const std::filesystem::path& lockFile) {
  LockResult result;
  Fd fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!fd.valid()) {
    result.error = lastError();
    return result;
  }
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      result.error = lastError();
      return result;
    }
    result.error = std::make_error_code(std::errc::resource_unavailable_try_again);
    result.holderPid = readPid(fd.get());
    return result;
  }
  // The pid only makes the "in use" message friendlier, so failing to write it is not an error.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd.get(), 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd.get(), pid.data(), pid.size(), 0);
  }
  result.lock = std::make_unique<PosixFileLock>(fd.release());
  return result;
}

}  // namespace arena::prefs
