// The service worker: the app shell and every asset in one cache per build, so the app opens
// and works with no network once it has been opened. A new build installs beside the old one
// and waits; the page offers the update and the person chooses when (never in mid-edit).
declare const KORVANE_CACHE_VERSION: string;
declare const KORVANE_CACHED: string[];
declare const self: ServiceWorkerGlobalScope;
export {};

const cacheName = `korvane-${KORVANE_CACHE_VERSION}`;

self.addEventListener('install', (event) => {
  // Fetched past the HTTP cache, so the new cache never holds an old shell.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(KORVANE_CACHED.map((url) => new Request(url, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('korvane-') && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Enquiries and anything from elsewhere go to the network as they are.
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const key = request.mode === 'navigate' ? '/' : url.pathname;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const hit = await cache.match(key);
    return hit ?? fetch(request);
  }));
});
