// The page's offline copy: after one visit, everything the game needs is
// in a cache named by the version and the build (scripts/build-web writes
// the name), and the page is served from it, network or not. A new build
// brings a new name: its worker fills a new cache and drops the old ones.
//
// The copy may be served from any folder of a site (a game site's zip):
// every name here is relative to the worker's folder, and the cache is this
// folder's own, so that a copy in another folder of the same site keeps
// its own. The page's name is build-web's too: "index.html" in the zip.
const SCOPE = self.registration.scope;
const CACHE = '@CACHE@ ' + SCOPE;
const PAGE = '@PAGE@';
const FILES = [
  PAGE, 'gaprunner.js', 'gaprunner.wasm', 'gaprunner.data',
  'page.js', 'controls.js', 'page.css', 'gaprunner.webmanifest',
  'icons/gaprunner-192.png', 'icons/gaprunner-512.png',
];

// What the title needs, at once; the level music follows as it is fetched
// (by the game, or by the page, one piece after another, once this worker
// serves it).
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('gaprunner-') && name !== CACHE &&
              (name.endsWith(' ' + SCOPE) || name.indexOf(' ') < 0))
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy first (the page's address with or without its query, the
// folder for the page); what is not kept comes from the network, and is
// kept.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin)
    return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    let kept = await cache.match(request, { ignoreSearch: true });
    if (!kept && request.mode === 'navigate')
      kept = await cache.match(PAGE);
    if (kept)
      return kept;
    const response = await fetch(request);
    if (response.ok && response.status === 200 && url.pathname.indexOf('/data/') >= 0)
      await cache.put(url.pathname, response.clone());
    return response;
  }));
});
