// The page side of the web front end (see BrowserPage.hpp): the preference folder in
// the browser's storage, sound after the first touch, the loading bar, the offline
// copy (sw.js), the end cover.

Module.preRun = Module.preRun || [];

// The loading bar: the program and the asset package download side by side, each
// weighed by its size (written into the page by the build).
Module.metroLoading = (function () {
  var cover = document.getElementById('loading');
  var programBytes = Number(cover.dataset.programBytes) || 0;
  var packageBytes = Number(cover.dataset.packageBytes) || 0;
  var program = 0, pack = 0;
  function show() {
    var whole = programBytes + packageBytes;
    var share = whole > 0 ? (Math.min(program, programBytes) + pack * packageBytes) / whole : pack;
    document.getElementById('fill').style.width = (100 * Math.min(1, share)).toFixed(1) + '%';
  }
  return {
    program: function (bytes) { program = bytes; show(); },
    package: function (share) { pack = Math.min(1, share); show(); },
    failed: function (why) {
      console.error('little metro: the game could not load: ' + why);
      document.getElementById('loading-text').textContent = 'No connection: try again later';
    },
  };
})();

// The package's download reports "... (loaded/total)".
Module.setStatus = function (text) {
  var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
  if (m && Number(m[2]) > 0) Module.metroLoading.package(m[1] / m[2]);
};

// The program is fetched here rather than by the runtime so that its bytes count on
// the bar; it still compiles while it downloads where the browser can.
Module.instantiateWasm = function (imports, done) {
  function counted(response) {
    if (!response.body || typeof ReadableStream !== 'function' || !WebAssembly.instantiateStreaming)
      return response.arrayBuffer().then(function (bytes) {
        Module.metroLoading.program(bytes.byteLength);
        return WebAssembly.instantiate(bytes, imports);
      });
    var reader = response.body.getReader(), seen = 0;
    var stream = new ReadableStream({
      pull: function (out) {
        return reader.read().then(function (part) {
          if (part.done) return out.close();
          seen += part.value.length;
          Module.metroLoading.program(seen);
          out.enqueue(part.value);
        });
      },
    });
    return WebAssembly.instantiateStreaming(new Response(stream, { headers: { 'Content-Type': 'application/wasm' } }), imports);
  }
  fetch('index.wasm')
    .then(function (r) { return r.ok ? counted(r) : Promise.reject(new Error('HTTP status ' + r.status)); })
    .then(function (result) { done(result.instance, result.module); })
    .catch(function (err) { Module.metroLoading.failed(err.message); });
  return {};
};

// "?settings=NAME.yaml": settings that override the packed ones, from a file beside the
// page (a plain name only, so an address can point at nothing but the site's own files).
Module.preRun.push(function () {
  var name = new URLSearchParams(location.search).get('settings');
  if (name === null) return;
  if (!/^[A-Za-z0-9_-]+\.yaml$/.test(name)) {
    console.warn('little metro: settings must be a file name beside the page, not ' + JSON.stringify(name));
    return;
  }
  addRunDependency('metro-settings');
  fetch(name)
    .then(function (r) { return r.ok ? r.text() : Promise.reject(new Error('HTTP status ' + r.status)); })
    .then(function (text) { FS.writeFile('/settings.yaml', text); })
    .catch(function (err) { console.warn('little metro: no settings from ' + name + ': ' + err.message); })
    .finally(function () { removeRunDependency('metro-settings'); });
});

// The canvas keeps what was drawn on it once the browser has shown it, so the game
// draws only what changed (a pulse: its box) and a frame that changes nothing draws
// nothing; the browser shows the kept picture again without work. Without it every
// frame shown would have to be drawn whole. The game asks whether it was granted.
Module.metroCanvasKeepsPixels = false;
(function keepCanvasPixels() {
  var canvas = Module.canvas, getContext = canvas && canvas.getContext;
  if (!getContext) return;
  canvas.getContext = function (type, attributes) {
    var webgl = /^(webgl2?|experimental-webgl)$/.test(type);
    if (webgl) attributes = Object.assign({}, attributes, { preserveDrawingBuffer: true });
    var context = getContext.call(this, type, attributes);
    if (webgl && context && context.getContextAttributes) {
      var granted = context.getContextAttributes();
      Module.metroCanvasKeepsPixels = !!(granted && granted.preserveDrawingBuffer);
    }
    return context;
  };
})();

Module.preRun.push(function () {
  // The saved progress is read back before the game starts.
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('metro-prefs');
  FS.syncfs(true, function (err) {
    if (err) console.warn('little metro: the saved progress could not be read: ' + err);
    removeRunDependency('metro-prefs');
  });
});

// One tab plays on the saved progress: the first takes the origin's lock and holds it
// while the page lives. Another tab finds it taken, plays read-only and never copies
// its folder back, which would undo the first tab's unlocks. A browser without locks
// lets every tab save, as before.
Module.metroStoreHeldElsewhere = false;
Module.preRun.push(function () {
  if (!navigator.locks || !navigator.locks.request) {
    console.warn('little metro: this browser cannot tell two tabs of the game apart; each saves its progress');
    return;
  }
  addRunDependency('metro-lock');
  navigator.locks.request('little-metro-preferences', { ifAvailable: true }, function (lock) {
    Module.metroStoreHeldElsewhere = lock === null;
    removeRunDependency('metro-lock');
    if (lock) return new Promise(function () {});  // held until the page goes
  }).catch(function (err) {
    console.warn('little metro: no lock on the saved progress (' + err.message + '); this tab saves anyway');
    removeRunDependency('metro-lock');
  });
});

// One copy to the storage at a time; a write during a copy asks for one more.
Module.metroPersist = (function () {
  var running = false, again = false;
  function copy() {
    if (Module.metroStoreHeldElsewhere) return;
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.warn('little metro: the progress could not be saved: ' + err);
      running = false;
      if (again) copy();
    });
  }
  Module.metroSaved = function () { return !running && !again; };
  return function () { if (running) again = true; else copy(); };
})();

// The game's frames (WebLoop): each says how long until the next is due. 0: at the
// next display frame. Later: no display callback is asked for until then, so a still
// page costs the browser nothing, unless input comes first, which the game answers at
// once. Below 0: the game has ended. metroFrames counts the frames the game showed
// (it writes `shown`) and the display callbacks the loop asked for.
Module.metroFrames = { shown: 0, asked: 0 };
Module.metroRunFrames = function (frame) {
  var timer = null;
  function next() {
    Module.metroFrames.asked++;
    requestAnimationFrame(run);
  }
  function run() {
    var wait = frame();
    if (wait < 0) return;
    if (wait === 0) next();
    else timer = setTimeout(function () { timer = null; next(); }, wait);
  }
  function wake() {
    if (timer === null) return;
    clearTimeout(timer);
    timer = null;
    next();
  }
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend', 'touchcancel',
    'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
  window.addEventListener('resize', wake);
  document.addEventListener('visibilitychange', wake);
  next();
};

Module.metroFirstFrame = function (ms) {
  Module.metroFirstFrameMs = ms;
  document.getElementById('loading').hidden = true;
  // The offline copy is fetched once the game shows, so it never slows the first start.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('little metro: no offline copy: ' + err.message);
    });
  }
};

Module.metroGameEnded = function () {
  var cover = document.getElementById('ended');
  cover.hidden = false;
  cover.addEventListener('pointerup', function () { location.reload(); });
};

// Browsers start sound only from a user's gesture, and a touch's gesture is its end
// (not its start), so the audio is resumed on every kind until it runs. SDL's audio
// calls this when it makes its context.
function autoResumeAudioContext(ctx) {
  function resume() {
    if (ctx.state === 'running') return;
    ctx.resume();
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });
}

// On a phone, the first touch asks for full screen and, in it, for landscape; a
// browser that allows neither keeps the page as it is (the game shows a turn picture
// while the phone is held upright).
(function askForLandscape() {
  if (!window.matchMedia || !matchMedia('(pointer: coarse)').matches) return;
  function ask() {
    document.removeEventListener('pointerup', ask, true);
    var root = document.documentElement;
    if (!document.fullscreenEnabled || !root.requestFullscreen) return;
    root.requestFullscreen().then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }
  document.addEventListener('pointerup', ask, true);
})();
