// Keeps the game's build in the browser, so the game starts offline after
// the first visit. tools/webbuild writes the build's id below: a new build
// is a new worker, which fetches the new files into a cache of its own and
// takes over at once; the page already running keeps the files it has, and
// the next start plays the new build.
"use strict";
const BUILD = "@BUILD@";
const CACHE = "mergeling-" + BUILD;
const FILES = ["index.html", "page.js", "mergeling.js", "mergeling.wasm", "mergeling.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("mergeling-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The build's files from the cache (the page under any query: its options);
// everything else (a script to play, say) from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.substring(scope.pathname.length);
  if (request.mode === "navigate" && name === "") name = "index.html";
  if (!FILES.includes(name)) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(name))
      .then((kept) => kept || fetch(request)));
});
