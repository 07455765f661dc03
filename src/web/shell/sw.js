// The offline copy: the app and its start-up files are cached at install (the list the build
// wrote, with its version), clips when first played. A new build's list replaces the old cache.
"use strict";

const VERSION = "__LEXIBO_VERSION__";
const CACHE = "lexibo-" + VERSION;
const CLIPS = "lexibo-clips";
const SHELL = ["./", "index.html", "app.js", "storage.js", "audio.js", "video.js", "lexibo.js", "lexibo.wasm",
               "manifest.webmanifest", "files.json", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const index = await (await fetch("files.json", { cache: "no-store" })).json();
    await cache.addAll(SHELL.concat(index.files.map((f) => f.url)));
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
    const cached = await caches.match(event.request, { ignoreSearch: !isClip });
    if (cached) return cached;
    const response = await fetch(event.request);
    // Clips come whole (the element asks for ranges; the first full answer is what is kept).
    if (isClip && response.status === 200) {
      const cache = await caches.open(CLIPS);
      await cache.put(event.request, response.clone());
    }
    return response;
  })());
});
