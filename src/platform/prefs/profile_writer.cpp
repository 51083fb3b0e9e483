#include "platform/prefs/profile_writer.h"

#include "platform/prefs/format.h"

namespace arena::prefs {

std::optional<SaveFailure> ProfileWriter::write(const Snapshot& snapshot) {
  if (!onDisk_) return rewrite(snapshot);
  const std::string record = encodeRecord(*onDisk_, *snapshot);
  if (record.empty()) return std::nullopt;  // the file already reads as this
  if (recordBytes_ + record.size() > kRewriteAfterBytes || 2 * record.size() >= rewriteBytes_) {
    return rewrite(snapshot);
  }
  if (auto failure = append(record)) {
    // The file may now end in part of a record: it still reads as before,
    // but nothing may be appended after that part. The next save rewrites it.
    onDisk_.reset();
    return failure;
  }
  onDisk_ = snapshot;
  recordBytes_ += record.size();
  return std::nullopt;
}

std::optional<SaveFailure> ProfileWriter::append(const std::string& record) {
  const std::string name = paths_.main.filename().string();
  if (auto ec = fs_.appendFile(paths_.main, record)) return SaveFailure{"adding to " + name, ec};
  if (auto ec = fs_.syncFile(paths_.main)) return SaveFailure{"flushing " + name + " to the disk", ec, true};
  return std::nullopt;
}

std::optional<SaveFailure> ProfileWriter::rewrite(const Snapshot& snapshot) {
  const std::string bytes = encodeProfile(*snapshot);
  if (auto failure = saveAtomically(fs_, paths_, bytes)) {
    onDisk_.reset();
    return failure;
  }
  onDisk_ = snapshot;
  rewriteBytes_ = bytes.size();
  recordBytes_ = 0;
  return std::nullopt;
}

}  // namespace arena::prefs
