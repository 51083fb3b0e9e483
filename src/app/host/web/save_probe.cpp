// Measures in this browser what a kill's save costs the main thread, as the
// desktop's kill-save benchmark does: the kill's writes (the new balance and
// the whole profile) and the end of its frame, on a profile in the browser's
// in-memory files. The page's benchmark calls it (bench/web/page_bench.js).
//
// The page's clock ticks in coarse steps (100 us unless the page is
// cross-origin isolated), so a single kill cannot be timed; but every kill
// starts at a random phase of the tick, so the mean over many is true.

#include <emscripten.h>

#include <memory>
#include <string>

#include "app/host/web/web_file_system.h"
#include "app/host/web/web_persistence.h"
#include "platform/core/engine.h"
#include "profile/keys.h"
#include "profile/play_fab_login.h"

namespace {

constexpr std::int64_t kFrame = 16'666;

}  // namespace

// Mean microseconds per kill over `kills`. `spaced`: the deferred write of
// each kill runs (untimed) before the next, as in play, where the page runs
// it between frames; otherwise the kills come back to back. `saving` 0: the
// baseline, the same kills with nothing behind the store.
extern "C" EMSCRIPTEN_KEEPALIVE double arena_web_probe_kills(int kills, int spaced, int saving) {
  using namespace arena;
  web::WebFileSystem fs;
  Engine engine;
  auto persistence = std::make_unique<web::WebPersistence>(fs, prefs::ProfilePaths("/tmp/save-probe"));
  web::WebPersistence& writer = *persistence;
  (void)fs.createDirectories("/tmp/save-probe");
  if (saving != 0) engine.setPersistence(std::move(persistence));
  auto& profile = engine.createObject(std::string(PlayFabLogin::kObjectName)).addComponent<PlayFabLogin>();
  engine.runFrame(kFrame);
  writer.write();

  double spent = 0;
  for (int i = 0; i < kills; ++i) {
    const double started = emscripten_get_now();
    profile.XP += 1;
    engine.prefs().setInt(keys::kCoins, engine.prefs().getInt(keys::kCoins) + 10);
    profile.SaveHairNoNet();
    engine.runFrame(kFrame);
    spent += emscripten_get_now() - started;
    if (spaced != 0) writer.write();
  }
  writer.write();
  return spent * 1000.0 / kills;
}
