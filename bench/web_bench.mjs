// Benchmarks of the web edition in headless Chromium, each figure beside a
// floor measured in the same run:
//   redraw  core.show() of every topic at 1366x768 and 1920x1080 in the page,
//           beside the native redraw of the same topic and size
//           (bench_diagrams' RedrawTopic); also with the picture put on the
//           canvas as the page does after a redraw (the rectangle it
//           changed) and whole
//   load    navigation start to window.orvanta.ready (the first diagram
//           drawn), median of cold loads, beside a static page with one
//           canvas from the same server; with size= and at the window's size
//   size    what the browser downloads, raw and gzip-compressed, beside a
//           minimal Emscripten module (when em++ is there)
//
//   node bench/web_bench.mjs [--build BUILD] [--site SITE] [--loads N] [--samples N] [--only redraw|load|size]
// (scripts/web_test.sh BUILD -- --bench installs, builds and runs it.)

import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser, newPage, parseArgs, serve, tempDir, withTimeout } from '../tests/web/lib.mjs';

const options = parseArgs();
const arg = (name, fallback) => {
  const i = options.rest.indexOf(name);
  return i >= 0 ? options.rest[i + 1] : fallback;
};
const loads = Number(arg('--loads', 5));
const samples = Number(arg('--samples', 15));
const only = arg('--only', null);
const sizes = [[1366, 768], [1920, 1080]];
const topics = [...Array(11).keys()];

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const ms = (x) => `${x.toFixed(1)} ms`;
const us = (x) => `${(x * 1000).toFixed(1)} µs`;
const ratio = (a, b) => (b > 0 ? `${(a / b).toFixed(2)} times` : 'no floor');
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;

// The floor page for the load: one canvas, drawn once, nothing else.
const floorPage = `<!doctype html><html><head><meta charset="utf-8"><title>floor</title></head><body>
<canvas id="diagram" width="1024" height="709"></canvas>
<script>
const ctx = document.getElementById('diagram').getContext('2d');
ctx.fillStyle = '#000';
ctx.fillRect(0, 0, 1024, 709);
window.addEventListener('load', () => { window.__readyAt = performance.now(); });
</script></body></html>`;

// Marks the moment window.orvanta.ready settles, from the page's first line on.
function hookReady() {
  let value;
  Object.defineProperty(window, 'orvanta', {
    configurable: true,
    get: () => value,
    set: (v) => {
      value = v;
      Promise.resolve(v && v.ready).then(() => { window.__readyAt = performance.now(); }, () => {});
    },
  });
}

// Native redraws from bench_diagrams in processor time, in ms: by
// "WxH/topic:N" the diagram's own work (its counter diagram_us), as
// core.show() does it; by "WxH/floor" the native floor, a whole frame copied
// and turned into 32-bit pixels (floor_copy + floor_convert).
function nativeRedraws() {
  const exe = path.join(options.build, 'bench', 'bench_diagrams');
  const out = execFileSync(exe, ['--benchmark_filter=^RedrawTopic/', '--benchmark_format=json'], {
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], timeout: 300000,
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
  });
  const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1000 };
  const figures = {};
  for (const b of JSON.parse(out).benchmarks) {
    if ((b.run_type ?? 'iteration') !== 'iteration')
      continue;
    const name = b.name.replace(/^RedrawTopic\//, '').replace(/\/floor_(copy|convert)$/, '/floor');
    const value = b.diagram_us !== undefined ? b.diagram_us / 1000 : b.cpu_time * scale[b.time_unit ?? 'ns'];
    figures[name] = (figures[name] ?? 0) + value;
  }
  return figures;
}

async function benchRedraw(browser, server) {
  console.log('# redraw: the page\'s core.show(topic, 30 %), median per call, beside the native redraw of');
  console.log('# bench_diagrams RedrawTopic, the diagram\'s part (its floor, one whole frame copied and turned into');
  console.log('# 32-bit pixels, in brackets; the postulates\' redraw only starts the animation and has no native figure)');
  const native = nativeRedraws();
  for (const [w, h] of sizes) {
    const size = `${w}x${h}`;
    const { page } = await newPage(browser, { width: w + 400, height: h + 300 });
    await page.goto(server.url(`index.html?size=${size}&lang=en`), { waitUntil: 'load' });
    await page.waitForFunction(() => !!(window.orvanta && window.orvanta.ready), { timeout: 30000 });
    await withTimeout(page.evaluate(() => window.orvanta.ready.then(() => true)), 30000, 'ready');
    for (const topic of topics) {
      const web = await withTimeout(page.evaluate(async (t, n) => {
        const core = window.orvanta.core;
        const ctx = document.getElementById('diagram').getContext('2d');
        const now = () => performance.now();
        const show = () => core.show(t, 30);
        const shown = () => { core.show(t, 30); ctx.putImageData(core.imageData(), 0, 0); };
        const painted = () => { core.show(t, 30); core.paint(ctx); };
        // Calls are timed in batches long enough for the clock's resolution.
        const measure = (call) => {
          for (let i = 0; i < 3; ++i) call();
          let k = 1;
          for (;;) {
            const t0 = now();
            for (let i = 0; i < k; ++i) call();
            if (now() - t0 >= 20 || k >= 4096) break;
            k *= 2;
          }
          const times = [];
          for (let s = 0; s < n; ++s) {
            const t0 = now();
            for (let i = 0; i < k; ++i) call();
            times.push((now() - t0) / k);
          }
          times.sort((a, b) => a - b);
          return times[Math.floor(times.length / 2)];
        };
        const result = { show: measure(show), shown: measure(shown), painted: measure(painted) };
        await window.orvanta.showTopic(0, 30); // the page's own picture again
        return result;
      }, topic, samples), 120000, `redraw of topic ${topic} at ${size}`);
      const floor = native[`${size}/topic:${topic}`];
      const axes = native[`${size}/floor`];
      console.log(`redraw ${size} topic ${topic}: web ${us(web.show)} beside native ` +
        (floor === undefined ? 'n/a (only starts the animation)' : `${us(floor)}: ${ratio(web.show, floor)}`) +
        (axes === undefined ? '' : ` (native floor ${us(axes)})`) +
        `; put on the canvas as the page does (the changed rectangle) ${us(web.painted)}` +
        `, the whole canvas ${us(web.shown)}`);
    }
    await page.close();
  }
}

async function benchLoad(browser, server) {
  console.log(`# load: navigation start to first diagram, median of ${loads} cold loads (fresh browser context each)`);
  const time = async (url, hook) => {
    const runs = [];
    for (let i = 0; i < loads; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 1400, height: 1000, deviceScaleFactor: 1 });
      if (hook) await page.evaluateOnNewDocument(hookReady);
      await page.goto(url, { waitUntil: 'load', timeout: 30000 });
      await page.waitForFunction(() => typeof window.__readyAt === 'number', { timeout: 30000 });
      runs.push(await page.evaluate(() => window.__readyAt));
      await context.close();
    }
    return median(runs);
  };
  const floor = await time(server.url('floor.html'), false);
  const web = await time(server.url('index.html?size=1024x709&lang=en'), true);
  console.log(`load to first diagram: web ${ms(web)} beside a page with one canvas ${ms(floor)}: ${ratio(web, floor)}`);
  // The page as a student opens it: laid out for the window, in a language
  // read from its file.
  const atWindow = await time(server.url('index.html?lang=de&topic=5&speed=60'), true);
  console.log(`load to first diagram at the window's size in German: web ${ms(atWindow)} beside the same floor: ${ratio(atWindow, floor)}`);
}

function folderBytes(dir) {
  let raw = 0;
  const files = [];
  for (const e of readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) {
      const sub = folderBytes(p);
      raw += sub.raw;
      files.push(...sub.files);
    } else {
      raw += statSync(p).size;
      files.push(p);
    }
  }
  return { raw, files };
}

function gzipBytes(files) {
  return files.reduce((n, f) => n + zlib.gzipSync(readFileSync(f), { level: 9 }).length, 0);
}

// A module with one exported function, built as the core is built.
function minimalModule() {
  if (spawnSync('em++', ['--version'], { stdio: 'ignore' }).status !== 0) return null;
  const temp = tempDir('orvanta-tiny-');
  try {
    const source = path.join(temp.dir, 'tiny.cpp');
    writeFileSync(source, '#include <emscripten/emscripten.h>\nextern "C" EMSCRIPTEN_KEEPALIVE int twice(int x) { return 2 * x; }\n');
    const out = path.join(temp.dir, 'tiny.js');
    const r = spawnSync('em++', ['-O3', '-sENVIRONMENT=web', '-sMODULARIZE=1', '--no-entry', source, '-o', out], {
      stdio: 'ignore', timeout: 300000,
      env: { ...process.env, NODE_PATH: ['/usr/share/nodejs', process.env.NODE_PATH].filter(Boolean).join(':') },
    });
    if (r.status !== 0 || !existsSync(out)) return null;
    const files = [out, path.join(temp.dir, 'tiny.wasm')].filter(existsSync);
    return { raw: files.reduce((n, f) => n + statSync(f).size, 0), gzip: gzipBytes(files) };
  } finally {
    temp.remove();
  }
}

function benchSize() {
  console.log('# size: what the browser downloads, raw and gzip -9');
  const rows = [];
  for (const name of readdirSync(options.site).sort()) {
    const p = path.join(options.site, name);
    if (name === 'obj') continue; // the build's own objects, not served
    const { raw, files } = statSync(p).isDirectory() ? folderBytes(p) : { raw: statSync(p).size, files: [p] };
    rows.push({ name: statSync(p).isDirectory() ? `${name}/` : name, raw, gzip: gzipBytes(files) });
  }
  for (const r of rows) console.log(`size ${r.name}: ${kib(r.raw)}, gzip ${kib(r.gzip)}`);
  const first = rows.filter((r) => !r.name.endsWith('/') || r.name === 'assets/');
  const sum = (list, key) => list.reduce((n, r) => n + r[key], 0);
  const program = rows.filter((r) => /^orvanta\.(js|wasm)$/.test(r.name));
  const tiny = minimalModule();
  const beside = (raw, gzip) => (tiny ? ` beside a minimal Emscripten module ${kib(tiny.raw)}, gzip ${kib(tiny.gzip)}: ` +
    `${ratio(raw, tiny.raw)}, gzip ${ratio(gzip, tiny.gzip)}` : ' (no em++ for a minimal module)');
  console.log(`size orvanta.js + orvanta.wasm: ${kib(sum(program, 'raw'))}, gzip ${kib(sum(program, 'gzip'))}` +
    beside(sum(program, 'raw'), sum(program, 'gzip')));
  console.log(`size of the first load (page files and assets/): ${kib(sum(first, 'raw'))}, gzip ${kib(sum(first, 'gzip'))}`);
  console.log(`size of the whole site: ${kib(sum(rows, 'raw'))}, gzip ${kib(sum(rows, 'gzip'))}`);
}

const server = await serve(options.site, { '/floor.html': floorPage });
const chromium = await launchBrowser();
let status = 0;
try {
  if (!only || only === 'size') benchSize();
  if (!only || only === 'load') await benchLoad(chromium.browser, server);
  if (!only || only === 'redraw') await benchRedraw(chromium.browser, server);
} catch (e) {
  console.error(`web_bench: ${e.message}`);
  status = 1;
} finally {
  await chromium.close();
  await server.close();
}
process.exit(status);
