// Story clips through the page's video element, from the WebM copies beside the MP4s. The
// engine's player asks for the picture at a time; the element plays in step with it (sought when
// they drift apart) and its current picture is scaled into the player's texture, rows bottom-up.
// A clip is fetched when first played; the service worker keeps it for the next time.
"use strict";

const LexiboVideo = (() => {
  const players = new Map();
  let next = 1;
  let muted = false;
  let canvas = null, context = null;

  function open(path) {
    const video = document.createElement("video");
    video.preload = "auto";
    video.playsInline = true;
    video.muted = muted;
    video.src = "content/" + path;
    const id = next++;
    players.set(id, { video, started: false });
    return id;
  }

  function close(id) {
    const player = players.get(id);
    if (!player) return;
    player.video.pause();
    player.video.removeAttribute("src");
    player.video.load();
    players.delete(id);
  }

  function seek(id, seconds) {
    const player = players.get(id);
    if (player && player.video.readyState >= 1) player.video.currentTime = seconds;
  }

  // Writes the element's picture into `pixels` (width x height RGBA, rows bottom-up); false when
  // it has none yet.
  function draw(video, pixels, width, height) {
    if (video.readyState < 2) return 0;
    if (!canvas || canvas.width !== width || canvas.height !== height) {
      canvas = new OffscreenCanvas(width, height);
      context = canvas.getContext("2d", { willReadFrequently: true });
    }
    context.setTransform(1, 0, 0, -1, 0, height);
    context.drawImage(video, 0, 0, width, height);
    pixels.set(context.getImageData(0, 0, width, height).data);
    return 1;
  }

  // The app's build: the element plays on its own, sought back into step when it drifts.
  function frame(id, seconds, pixels, width, height) {
    const player = players.get(id);
    if (!player) return 0;
    const video = player.video;
    if (!player.started) {
      player.started = true;
      video.play().catch(() => { /* not allowed yet: frames follow by seeking */ });
    }
    if (video.readyState >= 1 && Math.abs(video.currentTime - seconds) > 0.25) video.currentTime = seconds;
    return draw(video, pixels, width, height);
  }

  // Resolves on the element's `event`, or false once it has failed: a failed element never sends
  // it, and the driver's frame (with the ad network that closes an ad) would wait for ever.
  function until(video, event) {
    if (video.error) return Promise.resolve(false);
    return new Promise((resolve) => {
      const done = (ok) => () => {
        video.removeEventListener(event, pass);
        video.removeEventListener("error", fail);
        resolve(ok);
      };
      const pass = done(true), fail = done(false);
      video.addEventListener(event, pass, { once: true });
      video.addEventListener("error", fail, { once: true });
    });
  }

  // The driver's build: waits until the element shows the picture at `seconds` exactly; no
  // picture (0) when the element fails.
  async function exactFrame(id, seconds, pixels, width, height) {
    const player = players.get(id);
    if (!player) return 0;
    const video = player.video;
    if (video.readyState < 1 && !(await until(video, "loadedmetadata"))) return failed(player);
    const wanted = Math.min(seconds + 0.001, Math.max(0, video.duration - 0.001));
    if (video.seeking || Math.abs(video.currentTime - wanted) > 0.0005) {
      const seeked = until(video, "seeked");
      video.currentTime = wanted;
      if (!(await seeked)) return failed(player);
    }
    if (video.readyState < 2 && !(await until(video, "loadeddata"))) return failed(player);
    // The module's memory may have grown while waiting: a fresh view of it.
    return draw(video, window.Module.HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
  }

  // Said once per element, so that a script's log shows which clip could not be shown.
  function failed(player) {
    if (!player.failed) {
      player.failed = true;
      const error = player.video.error;
      console.error(`lexibo: the clip ${player.video.src} failed: ${error ? error.message || "code " + error.code : "no picture"}`);
    }
    return 0;
  }

  return { open, close, seek, frame, exactFrame, setMuted: (value) => { muted = value; } };
})();
