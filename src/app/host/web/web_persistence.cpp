/*
 * Saves profile snapshots on the page's single thread, in steps the page calls back. submit()
 * holds the newest snapshot and asks for one write; write() puts it into the files and asks for a
 * copy into IndexedDB; synced() hears how that copy went. Both steps add player notices to one
 * list, which takeNotices() empties.
 */
#include "app/host/web/web_persistence.h"

#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <utility>

// The page's side (page/arena_library.js): call arena_web_write(owner) in a
// task of its own soon; copy the profile folder into IndexedDB and call
// arena_web_synced(owner, error) when that is done.
extern "C" void arena_web_request_write(arena::web::WebPersistence* owner);
extern "C" void arena_web_request_sync(arena::web::WebPersistence* owner);
extern "C" void arena_web_forget(arena::web::WebPersistence* owner);

extern "C" EMSCRIPTEN_KEEPALIVE void arena_web_write(arena::web::WebPersistence* owner) { owner->write(); }

extern "C" EMSCRIPTEN_KEEPALIVE void arena_web_synced(arena::web::WebPersistence* owner, const char* error) {
  owner->synced(error != nullptr ? error : "");
}

// A deferred write's main-thread time at a percentile (0..100), in microseconds.
extern "C" EMSCRIPTEN_KEEPALIVE float arena_web_write_cost(const arena::web::WebPersistence* owner, int percentile) {
  std::vector<float> sorted = owner->writeCosts();
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  // The rank rounds down: with 5 samples, percentile 50 gives 50 * 4 / 100 = 2, the middle one,
  // and 95 gives 3. The clamp keeps the index inside the vector.
  return sorted[static_cast<std::size_t>(std::clamp(percentile, 0, 100)) * (sorted.size() - 1) / 100];
}

namespace arena::web {

WebPersistence::WebPersistence(prefs::FileSystem& fs, prefs::ProfilePaths paths)
    : paths_(std::move(paths)), writer_(fs, paths_) {}

// The page calls back later with this bare pointer, so it must drop it before the object goes.
WebPersistence::~WebPersistence() { arena_web_forget(this); }

void WebPersistence::submit(prefs::Snapshot snapshot) {
  if (!snapshot) return;
  // Replaces a snapshot not yet written: several changes before the page's task cost one write.
  waiting_ = std::move(snapshot);
  if (writeRequested_) return;
  writeRequested_ = true;
  arena_web_request_write(this);
}

void WebPersistence::write() {
  // Cleared even when nothing waits: after waitDurable() has written early, the page's pending
  // task finds an empty slot and returns.
  writeRequested_ = false;
  if (!waiting_) return;
  const double started = emscripten_get_now();
  // The slot is emptied first, so a snapshot that fails is not put back; the next submit() brings
  // a newer one.
  const prefs::Snapshot snapshot = std::exchange(waiting_, nullptr);
  std::string failure;
  try {
    if (auto f = writer_.write(snapshot)) failure = f->describe();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  noteWrite(failure);
  arena_web_request_sync(this);
  constexpr std::size_t kKept = 4096;
  const auto spent = static_cast<float>((emscripten_get_now() - started) * 1000.0);
  if (writeCosts_.size() < kKept) {
    writeCosts_.push_back(spent);
  } else {
    // Once full, the vector is a ring: write number 4096, counted from 0, lands on index 0, the
    // oldest.
    writeCosts_[writes_ % kKept] = spent;
  }
  ++writes_;
}

bool WebPersistence::waitDurable() {
  // With nothing waiting this writes nothing, and the answer is that of the last write.
  write();
  return lastWriteOk_;
}

std::vector<std::string> WebPersistence::takeNotices() { return std::exchange(notices_, {}); }

void WebPersistence::noteWrite(const std::string& failure) {
  lastWriteOk_ = failure.empty();
  // Only a change of state is told: two failures and then a success make two notices, not three.
  if (!lastWriteOk_ && !failing_) {
    notices_.push_back("Could not save your progress in this browser (" + failure +
                       "). The game goes on and will try again at your next change; your earlier save is kept.");
  } else if (lastWriteOk_ && failing_) {
    notices_.push_back("Saving works again; your progress is saved.");
  }
  failing_ = !lastWriteOk_;
}

void WebPersistence::synced(const std::string& error) {
  if (!error.empty() && !syncFailing_) {
    notices_.push_back("This browser would not keep your progress (" + error +
                       "). Keep the page open; the game tries again at your next change.");
  } else if (error.empty() && syncFailing_) {
    notices_.push_back("Saving works again; your progress is saved.");
  }
  syncFailing_ = !error.empty();
}

}  // namespace arena::web
