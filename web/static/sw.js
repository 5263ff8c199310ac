// The offline copy: on install, every file of the build is cached under this build's name
// (build-web writes the list and the name below); requests are answered from the cache first,
// so once loaded the game starts and plays without a network. A new build replaces the old cache.
const BUILD = '__PELLIX_BUILD__';
const FILES = __PELLIX_FILES__;
const CACHE = 'pellix-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(
    // The page has just fetched these files: the HTTP cache revalidates them (304) instead of
    // downloading them twice.
    caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting())
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('pellix-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      // The page is asked for with its query (?play=...): any query opens the same page.
      cache.match(request, { ignoreSearch: new URL(request.url).pathname.endsWith('/') || request.mode === 'navigate' })
        .then((hit) => hit || fetch(request))
    )
  );
});
