// The page's entry. The page calls main once it holds the profile's lock and
// has loaded the profile folder from IndexedDB, with the address's options
// as the command line ("play --window --seed 7", "play --window --autopilot").

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/host/web/page_bridge.h"
#include "app/host/web/web_app.h"
#include "app/options.h"
#include "platform/prefs/profile_error.h"

namespace {

// The page lives as long as the tab: the game is never torn down.
arena::web::WebApp* g_app = nullptr;

EM_BOOL tick(double nowMs, void* app) { return static_cast<arena::web::WebApp*>(app)->frame(nowMs) ? EM_TRUE : EM_FALSE; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void arena_web_flush() {
  if (g_app != nullptr) g_app->flush();
}

// The profile as text; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* arena_web_export() {
  if (g_app == nullptr) return nullptr;
  return strdup(g_app->exportProfile().c_str());
}

// The player as the tests see it (WebApp::probe); the caller frees it.
EMSCRIPTEN_KEEPALIVE char* arena_web_probe() { return strdup(g_app != nullptr ? g_app->probe().c_str() : "{}"); }

// The page's text box for the name field on a phone: its whole text after a change, and its end.
EMSCRIPTEN_KEEPALIVE void arena_web_typed(const char* text) {
  if (g_app != nullptr) g_app->typed(text);
}
EMSCRIPTEN_KEEPALIVE void arena_web_typing_done(int submit) {
  if (g_app != nullptr) g_app->typingDone(submit != 0);
}

// The page asked for the phone sideways: a fight in progress pauses.
EMSCRIPTEN_KEEPALIVE void arena_web_upright() {
  if (g_app != nullptr) g_app->upright();
}

// Null when the profile was replaced (the page reloads); otherwise why not, to free.
EMSCRIPTEN_KEEPALIVE char* arena_web_import(const char* bytes, int size) {
  if (g_app == nullptr) return strdup("The game has not started yet.");
  const auto refused = g_app->importProfile(std::string(bytes, static_cast<std::size_t>(size)));
  return refused ? strdup(refused->c_str()) : nullptr;
}
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool fast = false;
  std::erase_if(args, [&fast](const std::string& a) { return a == "--fast" && (fast = true); });
  try {
    g_app = new arena::web::WebApp(arena::app::parseOptions(args), fast);
  } catch (const arena::app::UsageError& e) {
    arena_web_finished(arena::app::kExitUsage, e.what());
    return arena::app::kExitUsage;
  } catch (const arena::prefs::ProfileError& e) {
    arena_web_finished(arena::app::kExitProfile, e.what());
    return arena::app::kExitProfile;
  }
  emscripten_request_animation_frame_loop(&tick, g_app);
  return 0;
}
