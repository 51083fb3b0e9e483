#pragma once
// A file layer for tests that passes calls on to a real one and can fail any
// chosen call, cut a write short, or "stop": act as if the process died just
// before that call, so neither it nor anything after it reaches the disk.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/prefs/file_system.h"

namespace arena::prefs {

enum class FileOp {
  CreateDirectories,
  WriteFile,
  SyncFile,
  SyncDirectory,
  Replace,
  MoveAside,
  HardLink,
  Remove,
  ReadFile,
  LockExclusive,
  WriteAt,
  SyncData,
};

const char* fileOpName(FileOp op);

struct Fault {
  enum class Mode { Fail, Stop };
  Mode mode = Mode::Fail;
  std::errc error = std::errc::io_error;  // what a failed call returns
  // For WriteFile and WriteAt: half of the bytes reach the file before the
  // failure or stop.
  bool partialWrite = false;
};

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // The n-th call (1-based) counted from now gets the fault.
  void faultAtCall(std::size_t n, Fault fault);
  // The next call of `op` gets the fault, or every call while `everyTime`.
  void faultOn(FileOp op, Fault fault, bool everyTime = false);
  // Removes pending faults; a stopped file layer stays stopped.
  void clearFaults();

  bool stopped() const;
  // Each call as "<op> <file name>", in order, including faulted ones.
  std::vector<std::string> calls() const;

  std::error_code createDirectories(const std::filesystem::path& dir) override;
  std::error_code writeFile(const std::filesystem::path& file, std::string_view bytes) override;
  std::error_code writeAt(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes) override;
  std::error_code syncFile(const std::filesystem::path& file) override;
  std::error_code syncData(const std::filesystem::path& file) override;
  std::error_code syncDirectory(const std::filesystem::path& dir) override;
  std::error_code replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code moveAside(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code hardLink(const std::filesystem::path& existing, const std::filesystem::path& link) override;
  std::error_code remove(const std::filesystem::path& file) override;
  ReadResult readFile(const std::filesystem::path& file) override;
  LockResult lockExclusive(const std::filesystem::path& lockFile) override;
  std::optional<FileIdentity> identify(const std::filesystem::path& file) override { return inner_.identify(file); }

 private:
  struct Armed {
    std::size_t atCall = 0;  // 0: match by op instead
    FileOp op = FileOp::ReadFile;
    Fault fault;
    bool everyTime = false;
  };
  // Records the call and says what to do with it: nullopt to pass it on.
  std::optional<Fault> enter(FileOp op, const std::filesystem::path& file);
  // The error a faulted call reports: a stopped process sees operation_canceled.
  static std::error_code errorFor(const Fault& fault);

  FileSystem& inner_;
  mutable std::mutex mutex_;
  std::vector<Armed> armed_;
  std::vector<std::string> calls_;
  std::size_t callCount_ = 0;
  bool stopped_ = false;
};

}  // namespace arena::prefs
