#pragma once
// Helpers for the reliability tests: run the real `arena` (or a script) and
// read everything it printed, byte for byte, and mount a tiny file system.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace arena::reliability {

struct Ran {
  int status = -1;  // exit code, or -1 when it did not exit normally
  std::string out;
};

inline Ran runShell(const std::string& command) {
  Ran ran;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return ran;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) ran.out.append(buf, n);
  const int rc = pclose(pipe);
  ran.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return ran;
}

inline std::string arena(const std::string& args) { return std::string(ARENA_BINARY) + " " + args; }

// A tmpfs of `size` mounted on `dir` for as long as this lives. Mounting needs
// privileges: when it is refused, `error` says why and the test should skip.
class TinyFileSystem {
 public:
  TinyFileSystem(const std::filesystem::path& dir, const std::string& size) : dir_(dir) {
    std::filesystem::create_directories(dir);
    const std::string options = "size=" + size + ",mode=0755";
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      error = std::strerror(errno);
    }
  }
  ~TinyFileSystem() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  TinyFileSystem(const TinyFileSystem&) = delete;
  TinyFileSystem& operator=(const TinyFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  // Turns the mounted file system read-only (true) or writable again.
  bool setReadOnly(bool readOnly) {
    const unsigned long flags = readOnly ? (MS_REMOUNT | MS_RDONLY) : static_cast<unsigned long>(MS_REMOUNT);
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", flags, nullptr) == 0;
  }

  std::string error;

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
};

}  // namespace arena::reliability
