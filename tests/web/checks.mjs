// The browser build's checks, in real headless Chromium (the installed one, driven by
// playwright-core) with a touch phone's viewport, each in a fresh browser profile:
//   tour          the demo tour's script runs inside the page and passes; its screenshots match
//                 the headless desktop run's within a small mean difference
//   stroke        a real one-finger touch drag on the drawing screen draws a stroke
//   pinch         a real two-finger spread zooms the drawing camera in
//   reload        a reload keeps the preferences, from IndexedDB and (with IndexedDB's writes
//                 held back) from the journal alone, and the picture drawn
//   second-tab    a second tab of the app says it is already open and does not start
//   offline       after one visit, with the server stopped, the app starts again
//   clips         every clip's WebM copy seeks to its first pictures in the element without failing
//   failing-clip  a clip the element cannot play stops no script: the story goes on without it
//   performance   the page's own frame timer: first frame, drawing on 300 strokes, bytes the
//                 menu needs (figures printed; the targets fail the check)
// usage: node tests/web/checks.mjs SITE_DIR DESKTOP_SCREENSHOTS_DIR [CHECK...]
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, dirname } from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../src/web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const [site, desktopShots, ...only] = process.argv.slice(2);
if (!site || !desktopShots) {
  console.error("usage: node checks.mjs SITE_DIR DESKTOP_SCREENSHOTS_DIR [CHECK...]");
  process.exit(2);
}

// Mean difference per colour channel (0..255) the tour's screenshots may have from the desktop's.
const MAX_MEAN_DIFFERENCE = Number(process.env.LEXIBO_WEB_MAX_DIFFERENCE || 3);
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.LEXIBO_CHROMIUM) return process.env.LEXIBO_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch { /* next */ }
  }
  throw new Error("no chromium on the PATH (set LEXIBO_CHROMIUM)");
}

const browser = await chromium.launch({
  executablePath: findChromium(),
  // Without these Chromium tries the network at start, which this machine refuses.
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});

function fixtureUrl(name) {
  return "data:text/plain;base64," + readFileSync(join(here, name)).toString("base64");
}

async function withPage(run, { stopServer = false, serviceWorkers = "allow" } = {}) {
  const server = await serve(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext({ ...PHONE, serviceWorkers });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  try {
    return await run({ page, context, origin, server, errors });
  } finally {
    await context.close();
    if (!stopServer || server.listening) server.close();
  }
}

async function scriptResult(page, timeout = 300000) {
  await page.waitForFunction(() => window.lexiboResult, null, { timeout });
  return page.evaluate(() => window.lexiboResult);
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Mean absolute difference per channel of two PNGs of the same size, decoded by the page.
async function meanDifference(page, a, b) {
  return page.evaluate(async ([x, y]) => {
    const decode = async (bytes) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [p, q] = await Promise.all([decode(x), decode(y)]);
    if (p.width !== q.width || p.height !== q.height) return Infinity;
    let sum = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      sum += Math.abs(p.data[i] - q.data[i]) + Math.abs(p.data[i + 1] - q.data[i + 1]) + Math.abs(p.data[i + 2] - q.data[i + 2]);
    }
    return sum / (p.width * p.height * 3);
  }, [Array.from(a), Array.from(b)]);
}

async function tour() {
  return withPage(async ({ page, origin }) => {
    await page.goto(origin + "?seed=1&script=content/tour.lexi");
    const result = await scriptResult(page);
    expect(result.passed, "the tour failed in the page: " + result.message);
    const shots = await page.evaluate(() => Object.fromEntries(
      Object.entries(window.lexiboScreenshots).map(([name, png]) => [name, Array.from(png)])));
    const expected = readdirSync(desktopShots).filter((name) => name.endsWith(".png")).sort();
    expect(expected.length > 0, "no desktop screenshots in " + desktopShots);
    const figures = [];
    const over = [];
    for (const name of expected) {
      expect(shots[name], "the page made no screenshot " + name);
      const difference = await meanDifference(page, shots[name], readFileSync(join(desktopShots, name)));
      figures.push(`${name} ${difference.toFixed(2)}`);
      if (difference > MAX_MEAN_DIFFERENCE) over.push(`${name} by ${difference.toFixed(2)}`);
    }
    expect(!over.length, `differ from the desktop's by more than ${MAX_MEAN_DIFFERENCE} a channel: ${over.join(", ")}`);
    return "mean difference a channel: " + figures.join(", ");
  });
}

// The page live on the drawing screen, with a way to send real touch events.
async function onDrawingScreen(page, origin) {
  await page.goto(origin + "?seed=1&stay=1&script=" + encodeURIComponent(fixtureUrl("to-drawing.lexi")));
  const result = await scriptResult(page, 120000);
  expect(result.passed, "could not reach the drawing screen: " + result.message);
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
  const frames = (n) => page.evaluate((count) => new Promise((resolve) => {
    const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
  const probe = (name) => page.evaluate((n) => JSON.parse(window.Module.ccall("lexibo_probe", "string", ["string"], [n])), name);
  return { touch, frames, probe };
}

function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data);
  });
}

async function stroke() {
  return withPage(async ({ page, origin }) => {
    const { touch, frames, probe } = await onDrawingScreen(page, origin);
    expect(!(await probe("Line")).active, "a stroke was there before the touch");
    const before = await canvasPixels(page);
    // A V: down to the right, then up; the dip is drawn only if the moves between were followed.
    const path = [];
    for (let i = 0; i <= 20; ++i) path.push([120 + i * 9, 430 + (i <= 10 ? i : 20 - i) * 8]);
    await touch("touchStart", [path[0]]);
    for (const point of path.slice(1)) {
      await touch("touchMove", [point]);
      await frames(1);
    }
    await touch("touchEnd", []);
    await frames(10);
    expect((await probe("Line")).active, "the touch drag drew no stroke");
    const after = await canvasPixels(page);
    // The frame's pixels per CSS pixel, across and down (a script run keeps the desktop's size).
    const [width, sx, sy] = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return [canvas.width, canvas.width / canvas.clientWidth, canvas.height / canvas.clientHeight];
    });
    const changedNear = ([x, y]) => {
      let changed = 0;
      for (let dy = -6; dy <= 6; ++dy) {
        for (let dx = -6; dx <= 6; ++dx) {
          const i = (Math.round(y * sy + dy) * width + Math.round(x * sx + dx)) * 4;
          if (Math.abs(before[i] - after[i]) + Math.abs(before[i + 2] - after[i + 2]) > 60) ++changed;
        }
      }
      return changed;
    };
    let changed = 0;
    for (let i = 0; i < before.length; i += 4) if (Math.abs(before[i] - after[i]) + Math.abs(before[i + 2] - after[i + 2]) > 60) ++changed;
    expect(changed > 500, `the stroke changed only ${changed} pixels of the canvas`);
    expect(changedNear(path[10]) > 20, "the stroke missed the bottom of the V: the moves between were not followed");
    return `${changed} pixels drawn`;
  });
}

async function pinch() {
  return withPage(async ({ page, origin }) => {
    const { touch, frames, probe } = await onDrawingScreen(page, origin);
    const before = (await probe("DrawCamera")).cameraSize;
    expect(before !== null, "the drawing screen has no DrawCamera");
    await touch("touchStart", [[180, 450], [230, 450]]);
    await frames(2);
    for (let i = 1; i <= 15; ++i) {
      await touch("touchMove", [[180 - i * 6, 450 - i * 6], [230 + i * 6, 450 + i * 6]]);
      await frames(1);
    }
    await frames(20);
    // While the fingers are still down: the zoom follows them, not their release.
    const after = (await probe("DrawCamera")).cameraSize;
    await touch("touchEnd", []);
    expect(after < before * 0.9, `a pinch outwards left the camera at ${after} (was ${before})`);
    return `camera size ${before.toFixed(2)} -> ${after.toFixed(2)}`;
  });
}

// The tour stores its preferences; a reload (with IndexedDB working, or with its writes held
// back so that only the journal has them) starts with them.
async function reload() {
  const figures = [];
  for (const holdBack of [false, true]) {
    await withPage(async ({ page, origin }) => {
      if (holdBack) {
        await page.addInitScript(() => {
          if (sessionStorage.getItem("lexibo.check.reloaded")) return;
          // Writes that never complete, as when the tab goes away before IndexedDB commits.
          const open = IDBDatabase.prototype.transaction;
          IDBDatabase.prototype.transaction = function transaction(stores, mode) {
            // The preferences' database only; the pictures keep theirs.
            if (mode !== "readwrite" || this.name !== "lexibo") return open.call(this, stores, mode);
            return { objectStore: () => ({ put() {}, clear() {} }) };
          };
        });
      }
      await page.goto(origin + "?seed=1&script=content/tour.lexi");
      const first = await scriptResult(page);
      expect(first.passed, "the tour failed: " + first.message);
      if (!holdBack) await page.evaluate(() => LexiboStorage.settled());
      await page.evaluate(() => sessionStorage.setItem("lexibo.check.reloaded", "1"));
      await page.goto(origin + "?seed=1&script=" + encodeURIComponent(fixtureUrl("after-reload.lexi")));
      const second = await scriptResult(page);
      expect(second.passed, `after a reload${holdBack ? " with IndexedDB held back" : ""}: ${second.message}`);
      figures.push(holdBack ? "journal alone" : "IndexedDB");
    });
  }
  // A picture drawn on the drawing screen is there again after a reload.
  await withPage(async ({ page, origin }) => {
    const { touch, frames } = await onDrawingScreen(page, origin);
    await touch("touchStart", [[120, 430]]);
    for (let i = 1; i <= 10; ++i) {
      await touch("touchMove", [[120 + i * 15, 430 + i * 5]]);
      await frames(1);
    }
    await touch("touchEnd", []);
    await frames(30);
    await page.evaluate(() => window.lexiboStorePictures());
    const before = await page.evaluate(() => window.Module.FS.readdir("/data/pictures").filter((n) => n.endsWith(".picture")));
    expect(before.length > 0, "drawing kept no picture file");
    await page.reload();
    await page.waitForFunction(() => window.lexiboTiming && window.lexiboTiming.firstFrame > 0, null, { timeout: 60000 });
    const after = await page.evaluate(() => window.Module.FS.readdir("/data/pictures").filter((n) => n.endsWith(".picture")));
    expect(before.every((name) => after.includes(name)), `after a reload the pictures are ${after.join(", ") || "gone"}`);
    figures.push(`the drawing (${before.join(", ")})`);
  });
  return "kept through " + figures.join(" and ");
}

async function secondTab() {
  return withPage(async ({ page, context, origin }) => {
    await page.goto(origin);
    await page.waitForFunction(() => window.lexiboTiming && window.lexiboTiming.firstFrame > 0, null, { timeout: 60000 });
    const other = await context.newPage();
    await other.goto(origin);
    await other.waitForFunction(() => window.lexiboResult, null, { timeout: 60000 });
    const text = await other.locator("#message").innerText();
    expect(/already open/.test(text), "the second tab says: " + text);
    expect(await other.evaluate(() => window.lexiboTiming.firstFrame === 0), "the second tab started the app");
    return "second tab: " + text;
  });
}

async function offline() {
  return withPage(async ({ page, origin, server }) => {
    await page.goto(origin);
    await page.waitForFunction(() => window.lexiboTiming && window.lexiboTiming.firstFrame > 0, null, { timeout: 60000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => (await caches.keys()).some((k) => /^lexibo-[0-9a-f]+$/.test(k)), null, { timeout: 60000 });
    await new Promise((resolve) => server.close(resolve));
    server.closeAllConnections?.();
    await page.reload();
    await page.waitForFunction(() => window.lexiboTiming && window.lexiboTiming.firstFrame > 0, null, { timeout: 60000 });
    const scene = await page.waitForFunction(() => window.lexiboTiming.scenes.some((s) => s.scene === "Main"), null, { timeout: 60000 });
    expect(scene, "offline, the app never reached the menu");
    return "started offline and reached the menu";
  }, { stopServer: true });
}

// Each clip's WebM copy in a video element of the page: sought to the times the driver asks for
// first (just past 0, one picture in, a second in), each seek must end without an error.
async function clips() {
  return withPage(async ({ page, origin }) => {
    await page.goto(origin + "files.json");
    const names = JSON.parse(readFileSync(join(site, "files.json"), "utf8")).clips.map((path) => path.replace(/\.mp4$/, ".webm"));
    expect(names.length > 0, "the site lists no clips");
    const failures = await page.evaluate(async (paths) => {
      const failed = [];
      for (const path of paths) {
        const video = document.createElement("video");
        video.preload = "auto";
        video.muted = true;
        video.src = path;
        const next = (event) => new Promise((resolve) => {
          video.addEventListener(event, () => resolve(true), { once: true });
          video.addEventListener("error", () => resolve(false), { once: true });
          setTimeout(() => resolve(false), 10000);
        });
        let ok = await next("loadeddata");
        for (const seconds of [0.001, 0.043, 1.001]) {
          if (!ok) break;
          const seeked = next("seeked");
          video.currentTime = seconds;
          ok = await seeked;
          if (!ok) failed.push(`${path} at ${seconds} s: ${video.error ? video.error.message : "no seeked event"}`);
        }
        if (!ok && !failed.some((f) => f.startsWith(path))) failed.push(`${path}: ${video.error ? video.error.message : "never loaded"}`);
        video.removeAttribute("src");
        video.load();
      }
      return failed;
    }, names);
    expect(!failures.length, `${failures.length} of ${names.length} clips fail in the element: ${failures.join("; ")}`);
    return `${names.length} clips seek to their first pictures`;
  });
}

// The first story's clip answered with bytes no element can play: the driver's frames must go
// on without its pictures (an ad closes only while frames run), and the page says which clip.
async function failingClip() {
  return withPage(async ({ page, origin }) => {
    const said = [];
    page.on("console", (message) => said.push(message.text()));
    await page.route("**/content/clips/abc/A.webm", (route) =>
      route.fulfill({ status: 200, contentType: "video/webm", body: Buffer.from("not a clip at all") }));
    await page.goto(origin + "?seed=1&script=" + encodeURIComponent(fixtureUrl("clip-fails.lexi")));
    const result = await scriptResult(page, 120000);
    expect(result.passed, "with a clip that fails: " + result.message);
    const told = said.find((text) => /clip .*A\.webm failed/.test(text));
    expect(told, "the page did not say which clip failed");
    return told;
    // The offline copy's worker would answer the clip before the check's route sees it.
  }, { serviceWorkers: "block" });
}

function strokesScript(count) {
  const lines = ["wait 7.5", "load-scene Album", "wait 2", "tap Shape-1", "wait 6", "expect-scene Game", "tap Pencil", "tap Blue"];
  for (let i = 0; i < count; ++i) {
    const y = 300 + (i * 37) % 700, x = 120 + (i * 53) % 300;
    lines.push(`drag ${x} ${y} ${x + 180} ${y + 60} 0.1`);
  }
  lines.push("wait 0.5");
  return "data:text/plain;base64," + Buffer.from(lines.join("\n") + "\n").toString("base64");
}

async function performance() {
  const figures = [];
  const load = await withPage(async ({ page, origin }) => {
    await page.goto(origin);
    await page.waitForFunction(() => window.lexiboTiming.scenes.some((s) => s.scene === "Main"), null, { timeout: 60000 });
    return page.evaluate(() => ({ first: window.lexiboTiming.firstFrame,
                                  menu: window.lexiboTiming.scenes.find((s) => s.scene === "Main").at }));
  });
  figures.push(`first frame ${Math.round(load.first)} ms after page load; menu's first frame ${Math.round(load.menu)} ms (after the start-up screen's own wait)`);
  expect(load.first <= 3000, `the first frame came ${Math.round(load.first)} ms after page load (at most 3000)`);

  const drawing = await withPage(async ({ page, origin }) => {
    await page.goto(origin + "?seed=1&stay=1&script=" + encodeURIComponent(strokesScript(300)));
    const result = await scriptResult(page);
    expect(result.passed, "could not draw 300 strokes: " + result.message);
    const cdp = await page.context().newCDPSession(page);
    await page.evaluate(() => { window.lexiboTiming.frames.length = 0; window.lexiboTiming.intervals.length = 0; });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 100, y: 400, id: 0 }] });
    for (let i = 0; i < 120; ++i) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: 100 + (i % 40) * 5, y: 400 + Math.floor(i / 40) * 40, id: 0 }] });
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    return page.evaluate(() => {
      const work = window.lexiboTiming.frames.slice().sort((a, b) => a - b);
      const mean = work.reduce((s, v) => s + v, 0) / (work.length || 1);
      return { mean, p95: work[Math.floor(work.length * 0.95)] || 0, count: work.length };
    });
  });
  const fps = 1000 / Math.max(drawing.mean, 1000 / 60);
  figures.push(`drawing on 300 strokes: ${drawing.mean.toFixed(1)} ms a frame (95th percentile ${drawing.p95.toFixed(1)} ms, ${drawing.count} frames): ${fps.toFixed(0)} fps at 60 Hz`);
  expect(drawing.mean <= 1000 / 55, `a frame of drawing on 300 strokes takes ${drawing.mean.toFixed(1)} ms (55 fps needs at most 18.2)`);

  const index = JSON.parse(readFileSync(join(site, "files.json"), "utf8"));
  let compressed = 0;
  for (const name of ["index.html", "app.js", "storage.js", "audio.js", "video.js", "lexibo.js", "lexibo.wasm", index.bundle, "files.json"]) {
    compressed += gzipSync(readFileSync(join(site, name)), { level: 9 }).length;
  }
  const megabytes = compressed / 1e6;
  figures.push(`the menu needs ${megabytes.toFixed(2)} MB compressed (${(index.bytes / 1e6).toFixed(2)} MB of pack, wasm ${(statSync(join(site, "lexibo.wasm")).size / 1e6).toFixed(2)} MB)`);
  expect(megabytes <= 15, `the menu needs ${megabytes.toFixed(2)} MB compressed (at most 15)`);
  return figures.join("; ");
}

const checks = { tour, clips, "failing-clip": failingClip, stroke, pinch, reload, "second-tab": secondTab, offline,
                 performance };
let failed = 0;
for (const [name, check] of Object.entries(checks)) {
  if (only.length && !only.includes(name)) continue;
  const started = Date.now();
  try {
    const figure = await check();
    console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${figure}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL  ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${e.message.split("\n")[0]}`);
  }
}
await browser.close();
process.exit(failed ? 1 : 0);
