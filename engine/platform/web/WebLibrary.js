// The browser's side of the web platform (linked with --js-library): the frames, input from
// pointer, keyboard and text events, Web Audio, vibration, and the saves folder on IndexedDB
// (the canvas's size, the context and the pauses are WebScreen.js's). The C++ side
// (WebPlatform, WebAudio, WebVibration, WebSaves) polls it once a frame; nothing here calls
// into the game, so every event reaches it in order, in its frame.
//
// The page says where saves live (Module.savesFolder) and may offer Module.showNotice(text)
// for the one notice about storage; without either (node), saves stay in memory, quietly.

mergeInto(LibraryManager.library, {
  $DownrushWeb__deps: ['$FS', '$IDBFS', '$DownrushScreen', 'emscripten_force_exit'],
  $DownrushWeb__postset: 'DownrushWeb.mountSaves();',
  $DownrushWeb: {
    canvas: null,
    events: [],          // input since the last frame, in arrival order
    textElement: null,   // the hidden field that raises a phone's keyboard
    textOn: false,
    audio: null,         // the AudioContext, made on the first touch (the browser's rule)
    audioEnd: 0,         // context time at which the queued sound runs out
    saves: {folder: '', persistent: false, problem: '', dirty: false, syncing: false, refused: false, noticeShown: false,
            waiting: []},  // called once what was written is stored
    exitCode: null,      // set by the run's last frame (EndProgram)

    // The frames have stopped: the program ends with the code its last frame gave.
    framesStopped: function() {
      var code = DownrushWeb.exitCode;
      if (code === null) return;
      DownrushWeb.flushSaves(true);
      try { _emscripten_force_exit(code); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
    },

    // Kinds and devices of input records; WebPlatform.cpp reads the same numbers.
    KIND_DOWN: 0, KIND_MOVE: 1, KIND_UP: 2, KIND_KEY_DOWN: 3, KIND_KEY_UP: 4, KIND_TEXT: 5,
    KIND_WHEEL: 6, KIND_FOCUS_LOST: 7, KIND_FOCUS_GAINED: 8,
    DEVICE_MOUSE: 0, DEVICE_TOUCH: 1,

    push: function(record) {
      // A tab left in the background stops frames, not events: keep the newest.
      if (DownrushWeb.events.length >= 4096) DownrushWeb.events.shift();
      DownrushWeb.events.push(record);
    },

    // Client (CSS) coordinates to drawable pixels, origin top left.
    toDrawable: function(event) {
      var canvas = DownrushWeb.canvas;
      var rect = canvas.getBoundingClientRect();
      var sx = rect.width > 0 ? canvas.width / rect.width : 1;
      var sy = rect.height > 0 ? canvas.height / rect.height : 1;
      return [(event.clientX - rect.left) * sx, (event.clientY - rect.top) * sy];
    },

    modifiers: function(event) {
      return (event.shiftKey ? 2 : 0) | (event.ctrlKey ? 4 : 0) | (event.altKey ? 8 : 0);
    },

    pointer: function(kind, event) {
      var at = DownrushWeb.toDrawable(event);
      var touch = event.pointerType !== 'mouse';
      DownrushWeb.push({
        kind: kind, device: touch ? DownrushWeb.DEVICE_TOUCH : DownrushWeb.DEVICE_MOUSE,
        button: event.button, flags: (event.isPrimary ? 16 : 0) | DownrushWeb.modifiers(event),
        id: event.pointerId, x: at[0], y: at[1], dx: 0, dy: 0, text: ''
      });
    },

    // Keys the page must not act on itself while the game plays (scrolling, focus moves).
    gameKeys: {ArrowLeft: 1, ArrowRight: 1, ArrowUp: 1, ArrowDown: 1, Space: 1, Tab: 1, Backspace: 1,
               PageUp: 1, PageDown: 1, Home: 1, End: 1, F3: 1},

    key: function(kind, event) {
      DownrushWeb.push({kind: kind, device: 0, button: 0, flags: (event.repeat ? 1 : 0) | DownrushWeb.modifiers(event),
                        id: 0, x: 0, y: 0, dx: 0, dy: 0, text: event.code || ''});
      if (!DownrushWeb.textOn && DownrushWeb.gameKeys[event.code]) event.preventDefault();
    },

    listen: function(canvas) {
      DownrushWeb.canvas = canvas;
      DownrushScreen.watch(canvas);
      // The game takes every gesture on the canvas: no scrolling, zooming or long-press menu.
      canvas.style.touchAction = 'none';
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      canvas.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        if (canvas.setPointerCapture) { try { canvas.setPointerCapture(e.pointerId); } catch (err) {} }
        if (!DownrushWeb.textOn && document.activeElement && document.activeElement !== document.body)
          document.activeElement.blur();
        DownrushWeb.pointer(DownrushWeb.KIND_DOWN, e);
      });
      canvas.addEventListener('pointermove', function(e) {
        // Moves the browser merged into one event come one by one, so a fast drag keeps its path.
        var all = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
        if (all.length === 0) all = [e];
        for (var i = 0; i < all.length; ++i) DownrushWeb.pointer(DownrushWeb.KIND_MOVE, all[i]);
      });
      canvas.addEventListener('pointerup', function(e) { DownrushWeb.pointer(DownrushWeb.KIND_UP, e); });
      canvas.addEventListener('pointercancel', function(e) { DownrushWeb.pointer(DownrushWeb.KIND_UP, e); });
      canvas.addEventListener('wheel', function(e) {
        e.preventDefault();
        var scale = e.deltaMode === 1 ? 1 / 3 : e.deltaMode === 2 ? 1 : 1 / 100;  // lines, pages, pixels
        DownrushWeb.push({kind: DownrushWeb.KIND_WHEEL, device: 0, button: 0, flags: 0, id: 0, x: 0, y: 0,
                          dx: e.deltaX * scale, dy: -e.deltaY * scale, text: ''});
      }, {passive: false});
      window.addEventListener('keydown', function(e) { DownrushWeb.key(DownrushWeb.KIND_KEY_DOWN, e); });
      window.addEventListener('keyup', function(e) { DownrushWeb.key(DownrushWeb.KIND_KEY_UP, e); });
      window.addEventListener('blur', function() {
        DownrushWeb.push({kind: DownrushWeb.KIND_FOCUS_LOST, device: 0, button: 0, flags: 0, id: 0, x: 0, y: 0, dx: 0, dy: 0, text: ''});
      });
      window.addEventListener('focus', function() {
        DownrushWeb.push({kind: DownrushWeb.KIND_FOCUS_GAINED, device: 0, button: 0, flags: 0, id: 0, x: 0, y: 0, dx: 0, dy: 0, text: ''});
      });

      // Typed text comes from a hidden field, the one thing that raises a phone's keyboard.
      var field = document.createElement('input');
      field.type = 'text';
      field.setAttribute('autocomplete', 'off');
      field.setAttribute('autocapitalize', 'off');
      field.setAttribute('aria-hidden', 'true');
      field.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;pointer-events:none';
      var composing = false;
      var send = function() {
        if (composing || !field.value) return;
        if (DownrushWeb.textOn)
          DownrushWeb.push({kind: DownrushWeb.KIND_TEXT, device: 0, button: 0, flags: 0, id: 0, x: 0, y: 0, dx: 0, dy: 0, text: field.value});
        field.value = '';
      };
      field.addEventListener('compositionstart', function() { composing = true; });
      field.addEventListener('compositionend', function() { composing = false; send(); });
      field.addEventListener('input', send);
      document.body.appendChild(field);
      DownrushWeb.textElement = field;

      // Sound may start only inside a user's gesture.
      var unlock = function() { DownrushWeb.startAudio(); };
      ['pointerdown', 'touchend', 'keydown'].forEach(function(type) { window.addEventListener(type, unlock, true); });
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) DownrushWeb.flushSaves(true);
      });
      window.addEventListener('pagehide', function() { DownrushWeb.flushSaves(true); });
    },

    startAudio: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      if (!DownrushWeb.audio) {
        try { DownrushWeb.audio = new Context({latencyHint: 'interactive'}); } catch (e) { return; }
      }
      if (DownrushWeb.audio.state !== 'running' && !DownrushScreen.paused) DownrushWeb.audio.resume();
    },

    // While the game is paused its sound is too (what was queued would play out, then a gap).
    pauseSound: function(paused) {
      var audio = DownrushWeb.audio;
      if (!audio) return;
      if (paused) audio.suspend(); else audio.resume();
    },

    notice: function(text) {
      var saves = DownrushWeb.saves;
      if (saves.noticeShown) return;
      saves.noticeShown = true;
      if (Module['showNotice']) Module['showNotice'](text);
    },

    // The saves folder on IndexedDB, read in full before the game starts. Without IndexedDB
    // (private browsing, blocked storage) the folder stays in memory and the game goes on.
    mountSaves: function() {
      var folder = Module['savesFolder'];
      if (!folder) return;
      var saves = DownrushWeb.saves;
      saves.folder = folder.replace(/\/+$/, '');
      addOnPreRun(function() {
        FS.mkdirTree(saves.folder);
        var memory = function(why) {
          saves.persistent = false;
          saves.problem = String(why && why.message ? why.message : why);
          try { FS.unmount(saves.folder); } catch (e) {}
          DownrushWeb.notice('Saves are kept only while this page is open: the browser does not let the game store them (' + saves.problem + ').');
        };
        var storage = null;
        try { storage = window.indexedDB; } catch (e) { memory(e); return; }
        if (!storage) { memory('no IndexedDB'); return; }
        FS.mount(IDBFS, {}, saves.folder);
        DownrushWeb.watchWrites();
        addRunDependency('downrush-saves');
        FS.syncfs(true, function(error) {
          if (error) memory(error); else saves.persistent = true;
          removeRunDependency('downrush-saves');
        });
      });
    },

    // Every change under the saves folder marks it for the flush at the end of the frame.
    watchWrites: function() {
      var saves = DownrushWeb.saves;
      var under = function(path) {
        return typeof path === 'string' && (path === saves.folder || path.indexOf(saves.folder + '/') === 0);
      };
      var wrap = function(name, pathOf) {
        var original = FS[name];
        FS[name] = function() {
          if (saves.persistent && under(pathOf.apply(null, arguments))) saves.dirty = true;
          return original.apply(FS, arguments);
        };
      };
      var streamPath = function(stream) { return stream && stream.path; };
      var absolute = function(path) { return typeof path === 'string' && path[0] !== '/' ? FS.cwd() + '/' + path : path; };
      wrap('write', streamPath);
      wrap('rename', function(from) { return absolute(from); });
      wrap('unlink', absolute);
      wrap('rmdir', absolute);
      wrap('mkdir', absolute);
      wrap('truncate', function(path) { return typeof path === 'string' ? absolute(path) : path && path.path; });
      wrap('ftruncate', function(fd) { var stream = FS.getStream(fd); return stream && stream.path; });
    },

    // At the end of a frame: when it changed the folder. When the page is hidden or left
    // (`leaving`): also when an earlier write-back was refused.
    flushSaves: function(leaving) {
      var saves = DownrushWeb.saves;
      if (!saves.persistent || saves.syncing) return;
      if (!(saves.dirty || (leaving && saves.refused))) {
        DownrushWeb.savesStored(!saves.refused);
        return;
      }
      saves.dirty = false;
      saves.refused = false;
      saves.syncing = true;
      FS.syncfs(false, function(error) {
        saves.syncing = false;
        if (error) {
          // Tried again after the next change or when the page is left, not every frame: a
          // full disk stays full a while.
          saves.refused = true;
          saves.problem = String(error && error.message ? error.message : error);
          DownrushWeb.notice('The browser refused to store the game\'s saves (' + saves.problem + '); they are kept while this page is open.');
          err('Saves: could not be stored in IndexedDB: ' + saves.problem);
        }
        if (saves.dirty) DownrushWeb.flushSaves(leaving); else DownrushWeb.savesStored(!error);
      });
    },

    // Calls done(stored) once every save written so far is on IndexedDB (stored true) or could
    // not be put there (false: saves in memory only, or refused): a page about to reload asks.
    whenSaved: function(done) {
      var saves = DownrushWeb.saves;
      if (!saves.persistent) { done(false); return; }
      saves.waiting.push(done);
      DownrushWeb.flushSaves(true);
    },
    savesStored: function(stored) {
      var waiting = DownrushWeb.saves.waiting;
      if (!waiting.length) return;
      DownrushWeb.saves.waiting = [];
      waiting.forEach(function(done) { done(stored); });
    }
  },

  // Calls frame(arg, shown) while it returns non-zero, and leaves the caller without returning
  // (as a thrown 'unwind' that emscripten's runtime expects). Frames run on the stack below
  // `stackTop`, so the frames of the code that called this one stay intact: the unwind moves
  // the stack pointer back up, and the next calls would overwrite them.
  // Without a fixed frame time: one frame per animation frame, each shown. With one (a replay
  // of the headless run): batches of frames as fast as they go, the last of a batch shown, the
  // page getting the main thread between batches; Module.downrushDraw false shows none,
  // Module.downrushPace 'real' runs the frames the clock owes instead.
  downrush_web_run_frames__deps: ['$DownrushWeb'],
  downrush_web_run_frames: function(frame, arg, stackTop, fixedFrameTime) {
    var run = getWasmTableEntry(frame);
    // Module.downrushFrameTimer(start, end, shown), when a page sets it, hears how long each
    // frame took inside the game (the phone benchmark, bench/web_phone.mjs).
    var timer = Module['downrushFrameTimer'];
    var call = function(shown) {
      stackRestore(stackTop);
      var start = timer ? performance.now() : 0;
      try {
        return run(arg, shown ? 1 : 0);
      } catch (e) {
        if (e !== 'unwind') abort(e);
        return 0;
      } finally {
        if (timer) timer(start, performance.now(), shown);
      }
    };
    var draw = Module['downrushDraw'] !== false;
    var real = Module['downrushPace'] === 'real';
    var step = 1000 * fixedFrameTime;  // ms
    var average = 0;  // ms a frame takes, each frame counted as at most a batch
    var clockStart = -1, played = 0;
    var lastBatchEnd = -1;
    var pauses = DownrushScreen.pauses;
    var batch = function() {
      var begin = performance.now();
      // The browser's part since the last batch (drawing it, in software on a test machine):
      // the game gets at least as long, so a slow screen does not hold the run back.
      var browser = lastBatchEnd < 0 ? 0 : begin - lastBatchEnd;
      var more = runBatch(begin, browser);
      lastBatchEnd = performance.now();
      return more;
    };
    var runBatch = function(begin, browser) {
      if (real) {
        // The clock owes nothing for a pause.
        if (pauses !== DownrushScreen.pauses) { pauses = DownrushScreen.pauses; clockStart = -1; played = 0; }
        if (clockStart < 0) clockStart = begin - step;
        var owed = Math.floor((begin - clockStart) / step) - played;
        // A slow machine plays slower rather than in bursts.
        if (owed > 4) { clockStart += (owed - 4) * step; owed = 4; }
        for (var i = 0; i < owed; ++i) {
          ++played;
          if (!call(draw && i === owed - 1)) return 0;
        }
        return 1;
      }
      var budget = draw ? Math.min(250, Math.max(30, browser)) : 50;  // ms of frames before the page gets its turn
      for (;;) {
        var now = performance.now();
        var last = now + average >= begin + budget;
        if (!call(draw && last)) return 0;
        // A slow frame (the course being built) must not make every batch one frame long.
        var took = Math.min(budget, performance.now() - now);
        average = average > 0 ? 0.8 * average + 0.2 * took : took;
        if (last) return 1;
      }
    };
    // Undrawn batches yield through a message, which no animation frame or timer clamp slows.
    var channel = null;
    var next = function(tick) {
      if (!fixedFrameTime || draw) { requestAnimationFrame(tick); return; }
      if (!channel) { channel = new MessageChannel(); channel.port1.onmessage = function() { tick(); }; }
      channel.port2.postMessage(0);
    };
    var tick = function() {
      // Paused (a hidden page, a lost context): no frame, so no game time, until it is over.
      if (DownrushScreen.paused) {
        lastBatchEnd = -1;
        setTimeout(tick, 100);
        return;
      }
      var more = fixedFrameTime ? batch() : call(true);
      if (more) next(tick); else DownrushWeb.framesStopped();
    };
    next(tick);
    throw 'unwind';
  },

  // The program's exit code, set in the last frame; the program ends once the frames stop.
  downrush_web_exit_after_frames__deps: ['$DownrushWeb'],
  downrush_web_exit_after_frames: function(code) { DownrushWeb.exitCode = code; },

  downrush_web_open__deps: ['$DownrushWeb'],
  downrush_web_open: function(selector) {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    DownrushWeb.listen(canvas);
    return 1;
  },

  // Copies up to `capacity` input records of 9 words each (kind, device, button, flags, id,
  // x, y, dx, dy) to `out`; texts (key codes, typed text) stay for downrush_web_event_text.
  downrush_web_take_events__deps: ['$DownrushWeb'],
  downrush_web_take_events: function(out, capacity) {
    var events = DownrushWeb.events;
    var count = Math.min(events.length, capacity);
    var base = out >> 2;
    for (var i = 0; i < count; ++i, base += 9) {
      var e = events[i];
      HEAP32[base] = e.kind; HEAP32[base + 1] = e.device; HEAP32[base + 2] = e.button;
      HEAP32[base + 3] = e.flags; HEAP32[base + 4] = e.id;
      HEAPF32[base + 5] = e.x; HEAPF32[base + 6] = e.y; HEAPF32[base + 7] = e.dx; HEAPF32[base + 8] = e.dy;
    }
    DownrushWeb.taken = events.slice(0, count);
    DownrushWeb.events = events.slice(count);
    return count;
  },

  // The text of the index-th record of the last take, as UTF-8 in `out` (at most size - 1 bytes).
  downrush_web_event_text__deps: ['$DownrushWeb'],
  downrush_web_event_text: function(index, out, size) {
    var taken = DownrushWeb.taken || [];
    stringToUTF8(index < taken.length ? taken[index].text : '', out, size);
  },

  downrush_web_set_text_input__deps: ['$DownrushWeb'],
  downrush_web_set_text_input: function(on) {
    DownrushWeb.textOn = !!on;
    var field = DownrushWeb.textElement;
    if (!field) return;
    if (on) field.focus({preventScroll: true}); else field.blur();
  },

  downrush_web_set_fullscreen: function(on) {
    try {
      if (on && !document.fullscreenElement) document.documentElement.requestFullscreen().catch(function() {});
      if (!on && document.fullscreenElement) document.exitFullscreen().catch(function() {});
    } catch (e) {}
  },
  downrush_web_is_fullscreen: function() { return document.fullscreenElement ? 1 : 0; },

  // Sound: 0 until the first touch has started the context (or while the game is paused).
  downrush_web_audio_rate__deps: ['$DownrushWeb'],
  downrush_web_audio_rate: function() {
    var audio = DownrushWeb.audio;
    return audio && audio.state === 'running' ? audio.sampleRate : 0;
  },
  // Seconds of sound queued ahead of the speaker.
  downrush_web_audio_queued__deps: ['$DownrushWeb'],
  downrush_web_audio_queued: function() {
    var audio = DownrushWeb.audio;
    return audio ? Math.max(0, DownrushWeb.audioEnd - audio.currentTime) : 0;
  },
  // Queues `frames` stereo frames (interleaved floats at `samples`) after what is queued.
  downrush_web_audio_queue__deps: ['$DownrushWeb'],
  downrush_web_audio_queue: function(samples, frames) {
    var audio = DownrushWeb.audio;
    if (!audio || frames <= 0) return;
    var buffer = audio.createBuffer(2, frames, audio.sampleRate);
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var base = samples >> 2;
    for (var i = 0; i < frames; ++i) {
      left[i] = HEAPF32[base + 2 * i];
      right[i] = HEAPF32[base + 2 * i + 1];
    }
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    var at = Math.max(DownrushWeb.audioEnd, audio.currentTime + 0.005);
    source.start(at);
    DownrushWeb.audioEnd = at + frames / audio.sampleRate;
  },

  downrush_web_can_vibrate: function() { return typeof navigator !== 'undefined' && navigator.vibrate ? 1 : 0; },
  downrush_web_vibrate: function(milliseconds) {
    if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
  },

  // 1 when the saves folder lives on IndexedDB; otherwise the reason goes to `out`.
  downrush_web_saves_persistent__deps: ['$DownrushWeb'],
  downrush_web_saves_persistent: function(out, size) {
    var saves = DownrushWeb.saves;
    stringToUTF8(saves.folder ? saves.problem : 'no saves folder set by the page', out, size);
    return saves.persistent ? 1 : 0;
  },
  // After each frame: the saves written in it go to IndexedDB; the page counts frames and
  // reads the game's clock, and gets the canvas while a shown frame's pixels are there.
  downrush_web_end_frame__deps: ['$DownrushWeb'],
  downrush_web_end_frame: function(shown, unscaledSeconds) {
    DownrushWeb.flushSaves(false);
    Module['downrushFrames'] = (Module['downrushFrames'] || 0) + 1;
    Module['downrushGameTime'] = unscaledSeconds;
    if (shown && Module['downrushFrameShown']) Module['downrushFrameShown'](DownrushWeb.canvas);
  },

  // A debugging aid: with globalThis.downrushRecordInput set, the events the game receives
  // are kept as lines in globalThis.downrushInputLog (the browser tests read them).
  downrush_web_recording_input: function() { return globalThis['downrushRecordInput'] ? 1 : 0; },
  downrush_web_record_input: function(line) {
    var log = globalThis['downrushInputLog'] = globalThis['downrushInputLog'] || [];
    log.push(UTF8ToString(line));
    if (log.length > 1000) log.shift();
  }
});
