// The game's calls into the page (page_bridge.h, web_persistence.cpp); the
// page's side of each lives in arena_page.js as Module.arena.
mergeInto(LibraryManager.library, {
  arena_web_line: function (text) {
    Module.arena.line(UTF8ToString(text));
  },
  arena_web_screen: function (name) {
    Module.arena.screen(UTF8ToString(name));
  },
  arena_web_finished: function (code, message) {
    Module.arena.finished(code, UTF8ToString(message));
  },
  arena_web_typing: function (on, left, top, width, height, text, limit) {
    Module.arena.typing(on !== 0, { left, top, width, height }, UTF8ToString(text), limit);
  },
  arena_web_play: function (samples, count, rate, volume) {
    Module.arena.play(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate, volume);
  },
  arena_web_request_write: function (owner) {
    Module.arena.requestWrite(owner);
  },
  arena_web_request_sync: function (owner) {
    Module.arena.requestSync(owner);
  },
  arena_web_forget: function (owner) {
    Module.arena.forget(owner);
  },
});
