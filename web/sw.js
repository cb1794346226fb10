// The web edition offline: after one visit every file of the site is kept in
// a cache of this version, and the page is served from it, network or not.
// scripts/web_build.sh writes the version (a digest of the site's files) and
// the list of files into the built copy of this file, so that a new version
// of the site is a new service worker: the browser installs it on a later
// visit, it fills a cache of its own, and the old cache goes.
//
// Everything is relative to the worker's own folder, so that the site works
// from any folder of a server.

const VERSION = '@VERSION@';
const FILES = ['@FILES@'];

// Caches are per origin: the folder keeps two copies of the site on one
// server apart.
const PREFIX = `orvanta ${new URL(self.registration.scope).pathname} `;
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Straight from the server, past any HTTP cache, so that the new
    // version's files are what is kept.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE)
        await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope))
    return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address carries the diagram (?topic=...): the same file.
    let kept = await cache.match(request, { ignoreSearch: true });
    if (!kept && request.mode === 'navigate')
      kept = await cache.match('index.html');
    return kept || fetch(request);
  })());
});
