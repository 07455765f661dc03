// The offline copy: the app and its start-up files are cached at install, clips when first
// played. Each build names its cache after its digest, and a new one replaces the old.
"use strict";

const VERSION = "__LEXIBO_VERSION__";
const CACHE = "lexibo-" + VERSION;
const CLIPS = "lexibo-clips-" + VERSION;
const SHELL = ["./", "index.html", "app.js", "storage.js", "audio.js", "video.js", "lexibo.js", "lexibo.wasm",
               "manifest.webmanifest", "files.json", "pack.bin", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(SHELL.map((url) => new Request(url, { cache: "no-store" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE && name !== CLIPS) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== location.origin) return;
  const isClip = url.pathname.endsWith(".webm");
  event.respondWith((async () => {
    if (!isClip) {
      const cached = await caches.match(event.request, { ignoreSearch: true });
      return cached || fetch(event.request);
    }
    // A clip is fetched whole the first time (the element asks for ranges), kept, and answered
    // whole; the element takes a full answer to a range request.
    const cache = await caches.open(CLIPS);
    const cached = await cache.match(url.pathname);
    if (cached) return cached;
    const response = await fetch(url.pathname);
    if (response.status === 200) await cache.put(url.pathname, response.clone());
    return response;
  })());
});
