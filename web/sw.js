// The page's service worker: keeps every file the game needs in a cache of its build, so the installed page starts
// and plays its offline modes with no network. The build writes its hash below; a new build is a new worker,
// which fills a new cache and drops the old ones once it takes over.
"use strict";

const BUILD = "@CARROM_BUILD@";
const CACHE = `carrom-${BUILD}`;
const FILES = [
  "./",
  "index.html",
  "carrom.js",
  "carrom.wasm",
  "carrom.data",
  "manifest.webmanifest",
  "app_icon_192.png",
  "app_icon_512.png",
];

self.addEventListener("install", (event) => {
  // "no-cache" asks the server again (a cheap revalidation): no file of the previous build enters the new cache.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => names.filter((name) => name.startsWith("carrom-") && name !== CACHE))
      .then((old) => Promise.all(old.map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // A page opened with options (?arg=...) is the same page.
  const options = { ignoreSearch: request.mode === "navigate" };
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, options))
      .then((hit) => hit || fetch(request)));
});
