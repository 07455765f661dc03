// Sound through Web Audio. Browsers start audio only from a user gesture, so the output is made
// on the first touch, click or key; from then on the engine's mixer fills its buffers.
"use strict";

const LexiboAudio = (() => {
  const FRAMES = 2048;
  let context = null;
  function start(module) {
    if (context) {
      if (context.state === "suspended") context.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    context = new Context();
    module._lexibo_audio_start(context.sampleRate);
    const buffer = module._malloc(FRAMES * 2 * 4);
    const node = context.createScriptProcessor(FRAMES, 0, 2);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer;
      const frames = out.length;
      module._lexibo_audio_mix(buffer, frames);
      const mixed = module.HEAPF32.subarray(buffer >> 2, (buffer >> 2) + frames * 2);
      const left = out.getChannelData(0), right = out.getChannelData(1);
      for (let i = 0; i < frames; ++i) {
        left[i] = mixed[2 * i];
        right[i] = mixed[2 * i + 1];
      }
    };
    node.connect(context.destination);
  }
  function listen(module) {
    const go = () => start(module);
    for (const type of ["touchstart", "pointerdown", "keydown"]) window.addEventListener(type, go, { capture: true });
  }
  return { listen, started: () => !!context && context.state === "running" };
})();
