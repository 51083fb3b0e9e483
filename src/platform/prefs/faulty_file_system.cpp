/*
 * Sends file calls through enter(), which counts and logs each one and picks its fault under the
 * mutex; the call then returns that fault's error or goes on to the inner file layer with the
 * mutex released. Faults are armed beforehand, by call number or by operation, and are used up on
 * their first hit unless set for every time. A Stop fault also sets stopped_, which nothing here
 * resets, so from then on enter() faults every call it sees.
 */
#include "platform/prefs/faulty_file_system.h"

namespace arena::prefs {

const char* fileOpName(FileOp op) {
  switch (op) {
    case FileOp::CreateDirectories: return "createDirectories";
    case FileOp::WriteFile: return "writeFile";
    case FileOp::SyncFile: return "syncFile";
    case FileOp::SyncDirectory: return "syncDirectory";
    case FileOp::Replace: return "replace";
    case FileOp::MoveAside: return "moveAside";
    case FileOp::HardLink: return "hardLink";
    case FileOp::Remove: return "remove";
    case FileOp::ReadFile: return "readFile";
    case FileOp::LockExclusive: return "lockExclusive";
    case FileOp::WriteAt: return "writeAt";
    case FileOp::SyncData: return "syncData";
  }
  return "?";
}

void FaultyFileSystem::faultAtCall(std::size_t n, Fault fault) {
  std::lock_guard lock(mutex_);
  // After 5 calls, n = 2 arms call 7. Zero is taken as 1, because with no calls made yet atCall
  // would be 0, which means matching by op. The ReadFile is only a filler: op is not looked at
  // when atCall is set.
  armed_.push_back({callCount_ + (n == 0 ? 1 : n), FileOp::ReadFile, fault, false});
}

void FaultyFileSystem::faultOn(FileOp op, Fault fault, bool everyTime) {
  std::lock_guard lock(mutex_);
  armed_.push_back({0, op, fault, everyTime});
}

void FaultyFileSystem::clearFaults() {
  std::lock_guard lock(mutex_);
  armed_.clear();
}

bool FaultyFileSystem::stopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

std::vector<std::string> FaultyFileSystem::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::error_code FaultyFileSystem::errorFor(const Fault& fault) {
  // The fault's own error counts only in Fail mode.
  return std::make_error_code(fault.mode == Fault::Mode::Stop ? std::errc::operation_canceled : fault.error);
}

std::optional<Fault> FaultyFileSystem::enter(FileOp op, const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  // Counted before matching, so the first call is number 1. Calls made after a stop are still
  // counted and logged.
  ++callCount_;
  calls_.push_back(std::string(fileOpName(op)) + " " + file.filename().string());
  // No partial write here: once stopped, a write leaves nothing at all behind.
  if (stopped_) return Fault{Fault::Mode::Stop, std::errc::operation_canceled, false};
  // The fault armed first wins and at most one is used per call. An everyTime fault therefore
  // hides those armed after it for the same op until clearFaults().
  for (auto it = armed_.begin(); it != armed_.end(); ++it) {
    const bool hit = it->atCall != 0 ? it->atCall == callCount_ : it->op == op;
    if (!hit) continue;
    // Copied because the erase below destroys the entry. It also invalidates the iterator, so the
    // loop must not go on after a hit.
    const Fault fault = it->fault;
    if (!it->everyTime) armed_.erase(it);
    if (fault.mode == Fault::Mode::Stop) stopped_ = true;
    return fault;
  }
  return std::nullopt;
}

std::error_code FaultyFileSystem::createDirectories(const std::filesystem::path& dir) {
  if (auto f = enter(FileOp::CreateDirectories, dir)) return errorFor(*f);
  return inner_.createDirectories(dir);
}

std::error_code FaultyFileSystem::writeFile(const std::filesystem::path& file, std::string_view bytes) {
  if (auto f = enter(FileOp::WriteFile, file)) {
    // A write cut short leaves the front half behind, as a full disk or a crash would.
    if (f->partialWrite) (void)inner_.writeFile(file, bytes.substr(0, bytes.size() / 2));
    return errorFor(*f);
  }
  return inner_.writeFile(file, bytes);
}

std::error_code FaultyFileSystem::writeAt(const std::filesystem::path& file, std::uint64_t offset,
                                          std::string_view bytes) {
  if (auto f = enter(FileOp::WriteAt, file)) {
    // Half is rounded down: 5 bytes put 2 at the offset, and a single byte puts none. The inner
    // result is dropped, since the caller gets the fault's error either way.
    if (f->partialWrite) (void)inner_.writeAt(file, offset, bytes.substr(0, bytes.size() / 2));
    return errorFor(*f);
  }
  return inner_.writeAt(file, offset, bytes);
}

std::error_code FaultyFileSystem::syncData(const std::filesystem::path& file) {
  if (auto f = enter(FileOp::SyncData, file)) return errorFor(*f);
  return inner_.syncData(file);
}

std::error_code FaultyFileSystem::syncFile(const std::filesystem::path& file) {
  if (auto f = enter(FileOp::SyncFile, file)) return errorFor(*f);
  return inner_.syncFile(file);
}

std::error_code FaultyFileSystem::syncDirectory(const std::filesystem::path& dir) {
  // The log takes the last part of the folder's path, which is empty when the path ends in a
  // separator.
  if (auto f = enter(FileOp::SyncDirectory, dir)) return errorFor(*f);
  return inner_.syncDirectory(dir);
}

std::error_code FaultyFileSystem::replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Calls with two paths are logged under the first; the target does not show up in calls().
  if (auto f = enter(FileOp::Replace, from)) return errorFor(*f);
  return inner_.replace(from, to);
}

std::error_code FaultyFileSystem::moveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (auto f = enter(FileOp::MoveAside, from)) return errorFor(*f);
  return inner_.moveAside(from, to);
}

std::error_code FaultyFileSystem::hardLink(const std::filesystem::path& existing, const std::filesystem::path& link) {
  if (auto f = enter(FileOp::HardLink, existing)) return errorFor(*f);
  return inner_.hardLink(existing, link);
}

std::error_code FaultyFileSystem::remove(const std::filesystem::path& file) {
  if (auto f = enter(FileOp::Remove, file)) return errorFor(*f);
  return inner_.remove(file);
}

ReadResult FaultyFileSystem::readFile(const std::filesystem::path& file) {
  // Only the error is set. With `unfit` left empty, the caller sees a failed read, not a name that
  // holds something other than a profile.
  if (auto f = enter(FileOp::ReadFile, file)) return {{}, errorFor(*f), {}};
  return inner_.readFile(file);
}

LockResult FaultyFileSystem::lockExclusive(const std::filesystem::path& lockFile) {
  // A faulted call hands out no lock and names no holder, even if the fault's error says the lock
  // is held elsewhere.
  if (auto f = enter(FileOp::LockExclusive, lockFile)) return {nullptr, errorFor(*f), std::nullopt, {}};
  return inner_.lockExclusive(lockFile);
}

}  // namespace arena::prefs
