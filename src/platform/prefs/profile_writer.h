#pragma once
// Makes snapshots durable in the profile file, on the writer thread.
//
// A rewrite writes the whole profile followed by kRewriteAfterBytes of zero
// bytes, space kept for save records. A save normally writes one record of
// what changed since the save before into that space, just after the last
// one, and flushes the file's data: one write and one fdatasync, no new names
// in the folder, and since the file neither grows nor gets new blocks, no
// metadata for the file system to commit. (Zeros read as the end of the file,
// and so does a record cut short inside them: see format.h.)
// The whole file is rewritten atomically instead (atomic_save.h), which also
// refreshes the backup, when this writer does not know exactly what the file
// holds (its first save, and every save after a failed one), when the space
// is used up, or when a record would be at least half
// the size of the whole file (a rewrite then costs little more and keeps the
// file short). Before each save it checks that the profile file is still the
// one it put in place: writing over one that another program put there, or
// appending to it, would mix two profiles, so that is a permanent failure.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/prefs/atomic_save.h"
#include "platform/prefs/file_system.h"
#include "platform/prefs/profile_paths.h"
#include "platform/prefs/value.h"

namespace arena::prefs {

class ProfileWriter {
 public:
  // The space for records: about two hundred kills' worth, so loading stays one small read.
  static constexpr std::size_t kRewriteAfterBytes = 16 * 1024;

  ProfileWriter(FileSystem& fs, ProfilePaths paths) : fs_(fs), paths_(std::move(paths)) {}

  // Returns nullopt once the file reads as `snapshot`. On failure the file
  // still reads as the last successful save, except after a failed sync,
  // when it may read as either.
  std::optional<SaveFailure> write(const Snapshot& snapshot);

 private:
  std::optional<SaveFailure> writeRecord(const std::string& record);
  std::optional<SaveFailure> rewrite(const Snapshot& snapshot);

  FileSystem& fs_;
  const ProfilePaths paths_;
  Snapshot onDisk_;               // what the file reads as, while this writer is sure of it
  std::optional<FileIdentity> file_;  // the profile file this writer last put in place
  std::size_t rewriteBytes_ = 0;  // the size of the whole profile at the last rewrite, before its space
  std::size_t recordBytes_ = 0;   // written into the space since then
};

}  // namespace arena::prefs
