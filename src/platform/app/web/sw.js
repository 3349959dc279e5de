// The page's offline copy. Every file of one build is kept in a cache named by the
// build's contents, filled when the worker installs (at the first visit); the game
// then starts from it with or without a network. A new build's worker fills its own
// cache beside the old one and, once no page of the old build is open, takes over and
// removes the old cache: a page never mixes the files of two builds.
const CACHE = 'little-metro-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // "no-cache": the server confirms each file, so a stale copy in the browser's
  // ordinary cache never lands in this build's cache.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((key) => key.startsWith('little-metro-') && key !== CACHE).map((key) => caches.delete(key)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin) return;
  // The page itself, whatever its start parameters; other pages of the site (a
  // privacy page) and files not kept (a settings file) go to the network.
  const page = request.mode === 'navigate' &&
    (url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html');
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(page ? 'index.html' : request))
    .then((kept) => kept || fetch(request)));
});
