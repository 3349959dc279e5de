// The page side of the web front end (see BrowserPage.hpp): the preference folder in
// the browser's storage, sound after the first touch, the loading bar, the end cover.

Module.preRun = Module.preRun || [];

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

// One copy to the storage at a time; a write during a copy asks for one more.
Module.metroPersist = (function () {
  var running = false, again = false;
  function copy() {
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

Module.metroFirstFrame = function (ms) {
  Module.metroFirstFrameMs = ms;
  document.getElementById('loading').hidden = true;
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
