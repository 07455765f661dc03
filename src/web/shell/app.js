// Starts lexibo in the page: one tab at a time, the service worker for offline starts, the
// pack's files into the app's file system with the progress bar, then the app itself.
//   ?script=URL   runs that driver script instead (its result in window.lexiboResult and its
//                 screenshots in window.lexiboScreenshots, as PNG bytes by file name)
//   ?seed=N       the engine's random seed (default: a new one each start)
//   ?stay=1       after the script passed, the app goes on running (on the script's clock)
// window.lexiboTiming: when the first frame was shown, each frame's work and interval (ms), and
// when each scene's first frame ran, all in the page's performance.now() time.
"use strict";

(() => {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("fill");
  const message = document.getElementById("message");
  const timing = { pageStart: performance.timeOrigin, firstFrame: 0, frames: [], intervals: [], scenes: [] };
  window.lexiboTiming = timing;
  window.lexiboScreenshots = {};

  function say(text) {
    message.textContent = text;
    message.style.display = "block";
    document.getElementById("bar").style.display = "none";
  }

  function progress(fraction) {
    fill.style.width = Math.round(Math.min(1, fraction) * 100) + "%";
  }

  // Fetches what the start needs (one file, pack.bin), counting bytes for the bar.
  async function fetchPack() {
    const index = await (await fetch("files.json")).json();
    const response = await fetch(index.bundle);
    if (!response.ok) throw new Error(index.bundle + ": " + response.status);
    const bundle = new Uint8Array(index.bytes);
    const reader = response.body.getReader();
    for (let at = 0; ;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (at + value.length > bundle.length) throw new Error(index.bundle + " is larger than files.json says");
      bundle.set(value, at);
      at += value.length;
      progress(at / (index.bytes || 1));
    }
    const files = index.files.map((f) => ({ path: f.path, bytes: bundle.subarray(f.offset, f.offset + f.size) }));
    for (const path of index.clips || []) files.push({ path, bytes: new Uint8Array(0) });
    return files;
  }

  function writeFiles(FS, files) {
    for (const file of files) {
      const parts = file.path.split("/").filter(Boolean);
      let dir = "";
      for (const part of parts.slice(0, -1)) {
        dir += "/" + part;
        try { FS.mkdir(dir); } catch (e) { /* there already */ }
      }
      FS.writeFile(file.path, file.bytes);
    }
    try { FS.mkdir("/data"); } catch (e) { /* there already */ }
  }

  function sizeCanvas(module, scripted) {
    if (scripted) return;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    module._lexibo_resize(width, height);
  }

  // The child's kept pictures (the data folder's pictures/) live in IndexedDB: read back before
  // the app starts, and written back a moment after each change and when the page goes away.
  function keepPictures(FS) {
    const folder = "/data/pictures";
    try { FS.mkdir(folder); } catch (e) { /* there already */ }
    FS.mount(FS.filesystems.IDBFS, {}, folder);
    const sync = (populate) => new Promise((resolve, reject) => FS.syncfs(populate, (e) => (e ? reject(e) : resolve())));
    let busy = false;
    const store = () => {
      if (busy) return;
      busy = true;
      sync(false).catch((e) => console.error("lexibo: the pictures could not be stored", e)).finally(() => { busy = false; });
    };
    setInterval(store, 1000);
    window.addEventListener("pagehide", store);
    document.addEventListener("visibilitychange", store);
    window.lexiboStorePictures = () => sync(false);
    return sync(true);
  }

  // The browser's back button or gesture is the app's Back; the page keeps one entry to pop.
  function listenForBack(module) {
    history.pushState({ lexibo: true }, "");
    window.addEventListener("popstate", () => {
      module._lexibo_back(1);
      requestAnimationFrame(() => requestAnimationFrame(() => module._lexibo_back(0)));
      history.pushState({ lexibo: true }, "");
    });
  }

  async function start() {
    const script = params.get("script");
    const options = { seed: params.has("seed") ? Number(params.get("seed")) : -1, online: navigator.onLine ? 1 : 0,
                      stay: params.get("stay") === "1" ? 1 : 0 };
    if (!script) {
      const ratio = window.devicePixelRatio || 1;
      options.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
      options.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    }
    const [files, scriptText] = await Promise.all([
      fetchPack(),
      script ? fetch(script).then((r) => { if (!r.ok) throw new Error(script + ": " + r.status); return r.text(); }) : null,
    ]);
    await LexiboStorage.open();
    if (scriptText !== null) {
      options.script = "/script.lexi";
      files.push({ path: "/script.lexi", bytes: new TextEncoder().encode(scriptText) });
      LexiboVideo.setMuted(true);
    }
    let context = null;
    window.Module = {
      canvas,
      noInitialRun: true,
      lexiboOptions: options,
      lexiboStorage: LexiboStorage,
      lexiboVideo: LexiboVideo,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      lexiboPresent(pixels, width, height) {
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
          context = null;
        }
        if (!context) context = canvas.getContext("2d", { alpha: false });
        context.putImageData(new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, width * height * 4), width, height), 0, 0);
        if (!timing.firstFrame) {
          timing.firstFrame = performance.now();
          document.getElementById("loading").style.display = "none";
        }
      },
      lexiboFrameDrawn(milliseconds, scene) {
        const now = performance.now();
        if (scene !== timing.scene) {
          timing.scene = scene;
          timing.scenes.push({ scene, at: now });
        }
        if (timing.last) timing.intervals.push(now - timing.last);
        timing.last = now;
        timing.frames.push(milliseconds);
        if (timing.frames.length > 2000) { timing.frames.shift(); timing.intervals.shift(); }
      },
      lexiboScreenshot(name, png) { window.lexiboScreenshots[name] = png; },
      lexiboReport(passed, text) {
        window.lexiboResult = { passed, message: text };
        console.log("lexibo: " + (passed ? "passed" : "FAILED: " + text));
      },
      onRuntimeInitialized() {
        writeFiles(window.Module.FS, files);
        const module = window.Module;
        keepPictures(module.FS).then(() => begin(module)).catch((e) => {
          console.error(e);
          say("The app could not start: " + e.message);
        });
      },
    };
    function begin(module) {
      LexiboAudio.listen(module);
      if (!script) {
        listenForBack(module);
        window.addEventListener("online", () => module._lexibo_online(1));
        window.addEventListener("offline", () => module._lexibo_online(0));
        new ResizeObserver(() => sizeCanvas(module, false)).observe(canvas);
      }
      module.callMain([]);
    }
    const loader = document.createElement("script");
    // A driver script runs in the build whose clips show each frame exactly.
    loader.src = script ? "lexibo-scripted.js" : "lexibo.js";
    loader.onerror = () => say("The app could not be loaded.");
    document.body.appendChild(loader);
  }

  async function main() {
    if ("serviceWorker" in navigator && !params.has("nosw")) {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("lexibo: no offline copy:", e));
    }
    const run = () => start().catch((e) => {
      console.error(e);
      window.lexiboResult = { passed: false, message: String(e) };
      say("The app could not start: " + e.message);
    });
    if (!navigator.locks) return run();
    // One tab at a time: two copies of the app would overwrite each other's storage.
    navigator.locks.request("lexibo-app", { ifAvailable: true }, (lock) => {
      if (!lock) {
        window.lexiboResult = { passed: false, message: "already open" };
        say("Lexibo is already open in another tab.");
        return undefined;
      }
      run();
      return new Promise(() => { /* held while the page lives */ });
    });
  }

  main();
})();
