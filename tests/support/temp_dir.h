/*
 * Gives each test its own scratch folder and byte-exact file access. The constructor makes the
 * folder and the destructor deletes it with its contents.
 */
#pragma once
// A fresh folder per test under $ARENA_TEST_TMP (or /tmp), removed afterwards.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace arena::prefs::testing {

class TempDir {
 public:
  TempDir() {
    const char* root = std::getenv("ARENA_TEST_TMP");
    std::filesystem::path base = root != nullptr && *root != '\0' ? root : "/tmp";
    std::filesystem::create_directories(base);
    // mkdtemp overwrites the six X's in place, so the pattern must be writable and end with them.
    std::string pattern = (base / "prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + base.string());
    path_ = pattern;
  }
  // A copy would delete the same folder a second time.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    // The error_code overload reports failures here instead of throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes;
  char buf[4096];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) bytes.append(buf, static_cast<std::size_t>(in.gcount()));
  return bytes;
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace arena::prefs::testing
