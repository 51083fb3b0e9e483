#pragma once
// A scratch folder on the real disk for benchmarks that sync files:
// $ARENA_BENCH_TMP, else /var/tmp (a tmpfs would make fsync free).

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace arena::bench {

class BenchDir {
 public:
  BenchDir() {
    const char* root = std::getenv("ARENA_BENCH_TMP");
    std::string pattern = std::string(root != nullptr && *root != '\0' ? root : "/var/tmp") + "/arena-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
    path_ = pattern;
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace arena::bench
