// Loads the game: checks for WebGL 2, fetches darts.wasm and darts.data with
// a progress bar, compiles, and starts it. window.darts.query() answers what
// the game shows (for the browser tests and the benchmark).
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  function showProblem(text) {
    loading.hidden = true;
    const problem = document.getElementById('problem');
    problem.textContent = text;
    problem.hidden = false;
  }

  const noWebGl2 = 'This game needs WebGL 2, which this browser does not offer (or has switched off). ' +
    'Try an up-to-date Chrome, Firefox, Edge or Safari, with hardware acceleration on.';
  if (!document.createElement('canvas').getContext('webgl2')) {
    showProblem(noWebGl2);
    return;
  }

  // A phone may take the GPU away from a page left in the background. The game holds still and
  // builds its graphics again when the browser gives the context back; only if that does not come
  // within a few seconds of the page being on show is the player asked to reload.
  const graphicsGone = () =>
    showProblem('The browser reset the graphics. Reload the page to go on: your coins and darts are saved.');
  let contextLost = false, restoreTimer = 0;
  const awaitRestore = () => {
    clearTimeout(restoreTimer);
    if (contextLost && !document.hidden) restoreTimer = setTimeout(graphicsGone, 5000);
  };
  canvas.addEventListener('webglcontextlost', () => { contextLost = true; awaitRestore(); });
  canvas.addEventListener('webglcontextrestored', () => { contextLost = false; clearTimeout(restoreTimer); });
  document.addEventListener('visibilitychange', awaitRestore);

  // Nothing but the game handles a touch or a right click on the page.
  for (const type of ['contextmenu', 'gesturestart', 'dblclick', 'selectstart']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // Downloads: bytes so far per file, and the sizes as the server states them.
  const received = {}, expected = {};
  function showProgress() {
    let got = 0, total = 0;
    for (const name in expected) { got += received[name] || 0; total += expected[name]; }
    if (total > 0) fill.style.width = Math.min(100, (100 * got) / total).toFixed(1) + '%';
  }

  async function fetchWithProgress(url, name) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    // A compressed transfer states its compressed size; the bar then counts what was unpacked
    // against the size the page was told at build time.
    const stated = Number(response.headers.get('x-unpacked-length') || response.headers.get('content-length') || 0);
    expected[name] = stated > 0 ? stated : (expected[name] || 1);
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      received[name] = length;
      showProgress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    expected[name] = length;
    showProgress();
    return bytes.buffer;
  }

  const wasmBytes = fetchWithProgress('darts.wasm', 'wasm');
  const dataBytes = fetchWithProgress('darts.data', 'data');

  window.Module = {
    canvas: canvas,
    noInitialRun: false,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onNoWebGl2: () => showProblem(noWebGl2),
    onGraphicsGone: graphicsGone,
    onStartFailed: (text) => showProblem('The game could not start: ' + text),
    getPreloadedPackage: () => window.Module.dartsData,
    instantiateWasm: (imports, done) => {
      wasmBytes.then((bytes) => {
        status.textContent = 'Starting…';
        return WebAssembly.instantiate(bytes, imports);
      }).then((result) => done(result.instance, result.module))
        .catch((error) => showProblem('The game could not start: ' + error));
      return {};
    },
    onRuntimeInitialized: () => {
      window.darts.running = true;
      loading.hidden = true;
      canvas.focus();
    },
    onAbort: (what) => showProblem('The game stopped: ' + what),
  };

  window.darts = {
    running: false,
    query: () => (window.darts.running ? JSON.parse(window.Module.UTF8ToString(window.Module._darts_query())) : null),
    resetFrameTiming: () => window.Module._darts_reset_frame_timing(),
    holdFrames: (held) => window.Module._darts_hold_frames(held ? 1 : 0),
    stepFrames: (count) => window.Module._darts_step_frames(count),
    // tests/web/bench.mjs: frames timed by kind, the reference layer drawn in place of every
    // `every`th; results() is JSON (app/web/bench_hook.h).
    bench: {
      start: (every) => window.Module._darts_bench_start(every),
      stop: () => window.Module._darts_bench_stop(),
      results: () => JSON.parse(window.Module.UTF8ToString(window.Module._darts_bench_results())),
    },
  };

  status.textContent = 'Downloading…';
  dataBytes.then((data) => {
    window.Module.dartsData = data;
    const script = document.createElement('script');
    script.src = 'darts.js';
    script.onerror = () => showProblem('The game could not be downloaded. Check the connection and reload.');
    document.body.appendChild(script);
  }).catch((error) => showProblem('The game could not be downloaded (' + error.message + '). Check the connection and reload.'));

  // After the first visit the page and the game come from the browser's cache, even offline.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline copy: ' + error));
  }
})();
