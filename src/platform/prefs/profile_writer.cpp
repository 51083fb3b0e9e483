#include "platform/prefs/profile_writer.h"

#include "platform/prefs/format.h"

namespace arena::prefs {

std::optional<SaveFailure> ProfileWriter::write(const Snapshot& snapshot) {
  const std::optional<FileIdentity> now = fs_.identify(paths_.main);
  if (file_ && now && *now != *file_) {
    return SaveFailure{"the profile file " + paths_.main.string() + " was replaced by another program while this game ran",
                       {}, true};
  }
  if (!onDisk_) return rewrite(snapshot);
  const std::string record = encodeRecord(*onDisk_, *snapshot);
  if (record.empty()) return std::nullopt;  // the file already reads as this
  if (recordBytes_ + record.size() > kRewriteAfterBytes || 2 * record.size() >= rewriteBytes_) {
    return rewrite(snapshot);
  }
  if (auto failure = writeRecord(record)) {
    // The space may now hold part of a record: the file still reads as
    // before, but nothing may be written after that part. The next save rewrites it.
    onDisk_.reset();
    return failure;
  }
  onDisk_ = snapshot;
  recordBytes_ += record.size();
  return std::nullopt;
}

std::optional<SaveFailure> ProfileWriter::writeRecord(const std::string& record) {
  const std::string name = paths_.main.filename().string();
  if (auto ec = fs_.writeAt(paths_.main, rewriteBytes_ + recordBytes_, record)) {
    return SaveFailure{.step = "adding to " + name, .error = ec};
  }
  if (auto ec = fs_.syncData(paths_.main)) {
    return SaveFailure{.step = "flushing " + name + " to the disk", .error = ec, .newInPlace = true};
  }
  return std::nullopt;
}

std::optional<SaveFailure> ProfileWriter::rewrite(const Snapshot& snapshot) {
  std::string bytes = encodeProfile(*snapshot);
  const std::size_t profileBytes = bytes.size();
  bytes.append(kRewriteAfterBytes, '\0');  // the space the next records are written into
  auto failure = saveAtomically(fs_, paths_, bytes);
  file_ = fs_.identify(paths_.main);  // the new file even when only the folder sync failed
  if (failure) {
    onDisk_.reset();
    return failure;
  }
  onDisk_ = snapshot;
  rewriteBytes_ = profileBytes;
  recordBytes_ = 0;
  return std::nullopt;
}

}  // namespace arena::prefs
