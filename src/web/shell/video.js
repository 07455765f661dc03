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
  function frame(id, seconds, pixels, width, height) {
    const player = players.get(id);
    if (!player) return 0;
    const video = player.video;
    if (!player.started) {
      player.started = true;
      video.play().catch(() => { /* not allowed yet: frames follow by seeking */ });
    }
    if (video.readyState >= 1 && Math.abs(video.currentTime - seconds) > 0.25) video.currentTime = seconds;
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

  return { open, close, seek, frame, setMuted: (value) => { muted = value; } };
})();
