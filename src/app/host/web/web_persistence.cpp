#include "app/host/web/web_persistence.h"

#include <emscripten.h>

#include <exception>
#include <utility>

// The page's side (page/profile_sync.js): copy the profile folder into
// IndexedDB soon, and call arena_web_synced(owner, error) when it is done.
extern "C" void arena_web_request_sync(arena::web::WebPersistence* owner);
extern "C" void arena_web_forget(arena::web::WebPersistence* owner);

extern "C" EMSCRIPTEN_KEEPALIVE void arena_web_synced(arena::web::WebPersistence* owner, const char* error) {
  owner->synced(error != nullptr ? error : "");
}

namespace arena::web {

WebPersistence::WebPersistence(prefs::FileSystem& fs, prefs::ProfilePaths paths)
    : paths_(std::move(paths)), writer_(fs, paths_) {}

WebPersistence::~WebPersistence() { arena_web_forget(this); }

void WebPersistence::submit(prefs::Snapshot snapshot) {
  if (!snapshot) return;
  const double started = emscripten_get_now();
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
  if (costs_.micros.size() < kKept) {
    costs_.micros.push_back(spent);
  } else {
    costs_.micros[costs_.saves % kKept] = spent;
  }
  ++costs_.saves;
}

bool WebPersistence::waitDurable() {
  arena_web_request_sync(this);
  return lastWriteOk_;
}

std::vector<std::string> WebPersistence::takeNotices() { return std::exchange(notices_, {}); }

void WebPersistence::noteWrite(const std::string& failure) {
  lastWriteOk_ = failure.empty();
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
