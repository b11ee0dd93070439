// Offline play: every file of the page is fetched from the network first (so
// a new build is picked up at once) and kept in a cache that answers when the
// network does not.
'use strict';

const CACHE = 'darts-page';
const FILES = ['./', 'index.html', 'page.css', 'page.js', 'darts.js', 'darts.wasm', 'darts.data',
  'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((cached) => {
    if (cached) return cached;
    return new Response('Offline, and this file was never cached.', { status: 503 });
  })));
});
