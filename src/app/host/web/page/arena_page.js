// The page around the game: one tab at a time on the profile (a Web Lock),
// the profile folder kept in IndexedDB, the address's options as the game's
// command line, the transcript, and the profile's export and import.
(function () {
  'use strict';
  const kLockName = 'arena-profile';
  const kProfileDir = '/profile';
  const kMaxImportBytes = 1 << 20;
  const kFontDir = '/fonts'; // web_screen.cpp reads the font there
  const kFontName = 'arena-font.ttf';

  const statusBar = document.getElementById('status');
  const transcript = document.getElementById('transcript');

  // What the tests (and a curious player) can read from the console.
  const page = (window.arenaPage = {
    lines: [],
    screen: '',
    screens: [],
    finished: null, // {code, message} once the game stopped
    refused: null, // why the game did not start
    syncs: 0, // IndexedDB copies completed
    syncErrors: 0,
    syncMs: [], // main-thread time each copy took to start
    lobbyMs: null, // from the start of the page's load to the lobby's first frame
    saving: false,
    upright: false, // the page asks for the phone sideways
    // Main-thread microseconds of a deferred write at a percentile (web_persistence.h).
    writeCost: (percentile) => (sync.owner ? Module._arena_web_write_cost(sync.owner, percentile) : NaN),
    whenSaved: () => (page.saving ? new Promise((done) => sync.waiters.push(done)) : Promise.resolve()),
  });

  function show(message, kind) {
    statusBar.textContent = message;
    statusBar.className = kind || '';
    statusBar.hidden = !message;
  }

  // ?autopilot=1&seed=S&matches=N&room=R&match-seconds=T&fast=1
  function argsFromAddress(search) {
    const query = new URLSearchParams(search);
    const args = ['play', '--window'];
    if (query.get('autopilot') === '1') args.push('--autopilot');
    for (const name of ['seed', 'matches', 'room', 'match-seconds']) {
      if (query.has(name)) args.push('--' + name, query.get(name));
    }
    if (query.get('fast') === '1') args.push('--fast');
    return args;
  }

  // The game's writes, each after the frame that saved, and the
  // copies of the folder into IndexedDB: one in flight, the next after it.
  const sync = { writePending: false, running: false, again: false, owner: 0, waiters: [] };
  function settle() {
    if (sync.writePending || sync.running) return;
    page.saving = false;
    sync.waiters.splice(0).forEach((done) => done());
  }
  function requestWrite(owner) {
    sync.owner = owner;
    sync.writePending = page.saving = true;
    // A microtask runs once the frame's code has returned, before anything else.
    queueMicrotask(() => {
      sync.writePending = false;
      if (sync.owner === owner) Module._arena_web_write(owner);
      settle();
    });
  }
  function requestSync(owner) {
    sync.owner = owner;
    page.saving = true;
    if (sync.running) {
      sync.again = true;
      return;
    }
    sync.running = true;
    runSync();
  }
  function runSync() {
    sync.again = false;
    const started = performance.now();
    FS.syncfs(false, (error) => {
      const message = error ? String(error.message || error) : '';
      if (error) page.syncErrors++;
      else page.syncs++;
      if (sync.owner) Module.ccall('arena_web_synced', null, ['number', 'string'], [sync.owner, message]);
      if (sync.again) {
        runSync();
        return;
      }
      sync.running = false;
      settle();
    });
    page.syncMs.push(performance.now() - started);
  }

  // Web Audio, started by the player's first touch, click or key (browsers
  // refuse sound before that); until then the game's sounds pass in silence.
  const audio = { context: null };
  function startAudio() {
    if (!audio.context && window.AudioContext) audio.context = new AudioContext();
    if (audio.context && audio.context.state === 'suspended') audio.context.resume();
  }
  for (const kind of ['pointerdown', 'keydown', 'touchend']) window.addEventListener(kind, startAudio, true);
  function play(samples, rate, volume) {
    const context = audio.context;
    if (!context || context.state !== 'running') return;
    const buffer = context.createBuffer(1, samples.length, rate);
    buffer.copyToChannel(samples, 0);
    const source = context.createBufferSource();
    source.buffer = buffer;
    const gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(context.destination);
    source.start();
  }

  // The phone's own keyboard for the game's name field: a text box over the
  // field takes the focus while the field does, and hands its whole text to
  // the game after every change; Enter ends the edit, and so does the
  // keyboard going away. Its keys never reach the game's own key handling.
  const typing = { box: document.getElementById('typing'), on: false };
  function showTyping(on, rect, text, limit) {
    const box = typing.box;
    typing.on = on;
    if (!on) {
      if (document.activeElement === box) box.blur();
      box.hidden = true;
      return;
    }
    Object.assign(box.style, {
      left: rect.left + 'px',
      top: rect.top + 'px',
      width: rect.width + 'px',
      height: rect.height + 'px',
    });
    box.maxLength = limit > 0 ? limit : 524288;
    box.value = text;
    box.hidden = false;
    // Focused again (the field tapped once more): a phone shows its keyboard
    // only on a new focus, and the keyboard may have been put away meanwhile.
    if (document.activeElement === box) {
      typing.on = false;
      box.blur();
      box.hidden = false;
      typing.on = true;
    }
    box.focus({ preventScroll: true });
  }
  function wireTyping() {
    const box = typing.box;
    const done = (submit) => {
      if (!typing.on) return;
      typing.on = false;
      Module._arena_web_typing_done(submit ? 1 : 0);
    };
    box.addEventListener('input', () => {
      if (typing.on) Module.ccall('arena_web_typed', null, ['string'], [box.value]);
    });
    box.addEventListener('blur', () => {
      done(false);
      box.hidden = true;
    });
    // Capturing on the window, ahead of the game's own listeners.
    for (const kind of ['keydown', 'keyup', 'keypress']) {
      window.addEventListener(
        kind,
        (event) => {
          if (event.target !== box) return;
          event.stopImmediatePropagation();
          if (kind !== 'keydown') return;
          if (event.key === 'Enter') {
            event.preventDefault();
            done(true);
            box.blur();
          } else if (event.key === 'Escape') {
            done(false);
            box.blur();
          }
        },
        true,
      );
    }
  }
  wireTyping();

  // A phone held upright shows the game as a strip a few centimetres high, so
  // the page asks for it sideways instead (a fight in progress pauses) and
  // offers full screen locked sideways where the browser can lock it. A
  // player who wants it upright all the same can have it, until a reload.
  const upright = { panel: document.getElementById('upright'), shown: false, dismissed: false };
  function checkUpright() {
    const narrow = window.innerHeight > window.innerWidth && window.innerWidth < 600;
    const show = narrow && navigator.maxTouchPoints > 0 && !upright.dismissed;
    if (show === upright.shown) return;
    upright.shown = show;
    upright.panel.hidden = !show;
    page.upright = show;
    if (show && window.Module && Module._arena_web_upright) Module._arena_web_upright();
  }
  function wireUpright() {
    document.getElementById('sideways').onclick = () => {
      document.documentElement
        .requestFullscreen()
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    };
    document.getElementById('upright-anyway').onclick = () => {
      upright.dismissed = true;
      checkUpright();
    };
    window.addEventListener('resize', checkUpright);
    checkUpright();
  }
  wireUpright();

  const gameSide = {
    typing: showTyping,
    play,
    line(text) {
      page.lines.push(text);
      console.log(text);
      transcript.textContent += text + '\n';
      // What the game says about the profile is for the player to see.
      if (/profile|progress|saving|backup/i.test(text) && !/^profile: /.test(text)) show(text, 'notice');
    },
    screen(name) {
      page.screen = name;
      // The fight has the whole screen: the stick sits in the page bar's corner.
      document.getElementById('bar').hidden = name === 'arena';
      page.screens.push(name);
      if (name === 'lobby' && page.lobbyMs === null) page.lobbyMs = performance.now();
    },
    finished(code, message) {
      page.finished = { code, message };
      if (message) show(message, 'error');
    },
    requestWrite,
    requestSync,
    forget(owner) {
      if (sync.owner === owner) sync.owner = 0;
    },
  };

  function saveNow() {
    if (Module._arena_web_flush) Module._arena_web_flush();
  }

  function exportProfile() {
    const pointer = Module._arena_web_export();
    if (!pointer) return;
    const text = UTF8ToString(pointer);
    Module._free(pointer);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = 'arena-profile.txt';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  async function importProfile(file) {
    if (file.size > kMaxImportBytes) {
      show('That file is too large to be an Arena profile; your profile is unchanged.', 'error');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const buffer = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, buffer);
    const refusal = Module._arena_web_import(buffer, bytes.length);
    Module._free(buffer);
    if (refusal) {
      show(UTF8ToString(refusal), 'error');
      Module._free(refusal);
      return;
    }
    show('Profile imported; starting again with it…', 'notice');
    requestSync(0);
    await page.whenSaved();
    location.reload();
  }

  function wireControls() {
    document.getElementById('export').onclick = exportProfile;
    const picker = document.getElementById('import-file');
    document.getElementById('import').onclick = () => picker.click();
    picker.onchange = () => {
      if (picker.files.length) importProfile(picker.files[0]);
      picker.value = '';
    };
    document.getElementById('fullscreen').onclick = () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    };
    // A hidden tab may be closed or killed without warning: save when it hides.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') saveNow();
    });
    window.addEventListener('pagehide', saveNow);
  }

  function startGame() {
    window.Module = {
      noInitialRun: true,
      canvas: document.getElementById('canvas'),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      arena: gameSide,
      preRun: [
        () => {
          // The renderer's font, cut to the game's characters.
          FS.mkdirTree(kFontDir);
          addRunDependency('font');
          fetch('font.ttf')
            .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(response.statusText)))
            .then((bytes) => FS.writeFile(kFontDir + '/' + kFontName, new Uint8Array(bytes)))
            .catch((error) => show('The game could not load its font (' + error + '); try reloading.', 'error'))
            .finally(() => removeRunDependency('font'));
          FS.mkdir(kProfileDir);
          FS.mount(IDBFS, {}, kProfileDir);
          addRunDependency('profile');
          FS.syncfs(true, (error) => {
            if (error) show('This browser gives the game no storage (' + error + ').', 'error');
            removeRunDependency('profile');
          });
        },
      ],
      onRuntimeInitialized: () => {
        wireControls();
        // ?probe=1: the runtime only, for the page's benchmark (save_probe.cpp).
        if (new URLSearchParams(location.search).get('probe') === '1') page.probeReady = true;
        else callMain(argsFromAddress(location.search));
      },
    };
    const script = document.createElement('script');
    script.src = 'arena.js';
    document.body.appendChild(script);
  }

  if (!navigator.locks) {
    page.refused = 'This browser cannot keep two tabs off one profile (no Web Locks); use a current browser.';
    show(page.refused, 'error');
    return;
  }
  navigator.locks.request(kLockName, { ifAvailable: true }, (lock) => {
    if (!lock) {
      page.refused = 'Arena is already open in another tab or window of this browser. Close it there, or play there.';
      show(page.refused, 'error');
      return undefined;
    }
    startGame();
    // Held for as long as this page lives.
    return new Promise(() => {});
  });
})();
