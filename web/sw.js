// The page's service worker: it keeps one build of the game (the page, the program, its data,
// the manifest and the icons) in a cache named after that build, and answers the page from
// it, so that the game starts without the network after the first visit and a repeat visit
// downloads nothing but the browser's check of this file.
//
// The build writes the list below (web/stamp-worker.mjs): every file of the site with its
// SHA-256, and the build's id made from them. A new build changes this file, so the browser
// installs the new worker on the next visit: it fetches the new build's files, checks each
// against its hash (a half-uploaded site is never kept), starts serving them and deletes the
// caches of older builds. The visit that finds it still plays the old build; the next one
// plays the new.
//
// Every address is relative to this file, so the site works from any folder of a host.
const kBuild = { id: 'unstamped', files: {} };
const kCache = 'spellward-' + kBuild.id;
const kOurs = /^spellward-/;

const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    try {
      await Promise.all(Object.entries(kBuild.files).map(async ([name, sha256]) => {
        const url = new URL(name, self.location);
        // Asked of the server, not of the browser's cache, which may hold an older build's
        // copy; an unchanged file costs a "not modified" answer only. The page by the address
        // it is opened at.
        const response = await fetch(name === 'index.html' ? new URL('./', self.location) : url, { cache: 'no-cache' });
        if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
        const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
        if (got !== sha256) throw new Error(`${name} is not build ${kBuild.id}'s`);
        await cache.put(url, response);
      }));
    } catch (e) {
      await caches.delete(kCache);
      throw e;
    }
    // The running page needs nothing more from the server once its game runs: the new build
    // can take over at once.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (kOurs.test(name) && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const here = new URL('./', self.location);
  const url = new URL(request.url);
  if (url.origin !== here.origin || !url.pathname.startsWith(here.pathname)) return;
  let name = url.pathname.slice(here.pathname.length);
  // The page, under any of its addresses (the folder, index.html, with a query).
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) name = 'index.html';
  else if (url.search) return;
  if (!Object.prototype.hasOwnProperty.call(kBuild.files, name)) return;
  event.respondWith((async () => {
    const kept = await caches.open(kCache).then((cache) => cache.match(new URL(name, self.location)));
    return kept || fetch(request);
  })());
});
