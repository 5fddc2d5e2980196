// The service worker: every file of the game but the hint pictures is kept at the first visit (a
// picture is kept once opened), so the page plays with
// no network afterwards. A new build has a new version (the files' own digest, written in by
// scripts/build-web) and replaces the whole set at once. The page registers it once the game is on
// the screen, so its downloads do not slow the start. Each file comes from the server itself, past
// the browser's HTTP cache: a host that sends only Last-Modified leaves the browser to guess how
// long a file stays fresh, and a guess would fill the new version's set with the old files.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'seasons-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('seasons-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Kept files come from the cache; anything else of this site from the network, as it is. A hint
// or solution picture is fetched only when the player opens it, and kept from then on.
const kOnDemand = '/assets/art/BG_S_HINT/';
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true })
    .then((hit) => hit || fetch(request).then((response) => {
      if (response.ok && url.pathname.includes(kOnDemand)) cache.put(request, response.clone());
      return response;
    }))));
});
