// What the browser tests and the web benchmarks share: a static server for
// the built site, headless Chromium, reference pictures from orvanta-render,
// the canvas's pixels and their comparison, and language files read the way
// the core reads them.

import { execFileSync, spawn } from 'node:child_process';
import { createReadStream, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import pngjs from 'pngjs';
import puppeteer from 'puppeteer-core';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// --build DIR (the desktop build, default the repository's build/) and
// --site DIR (the built web edition, default BUILD-web).
export function parseArgs(argv = process.argv.slice(2)) {
  const options = { build: path.join(repoRoot, 'build'), site: null, rest: [] };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--build') options.build = path.resolve(argv[++i]);
    else if (argv[i] === '--site') options.site = path.resolve(argv[++i]);
    else options.rest.push(argv[i]);
  }
  options.site ??= `${options.build}-web`;
  return options;
}

// Rejects after ms with a message that says what was being waited for.
export function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms: ${what}`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Waits until the page has drawn what it was asked to: two animation
// frames, however long a busy machine takes to give them.
export const painted = (page) => withTimeout(
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(true))))),
  60000, 'two animation frames');

// The cases of a test program: test(name, body) runs one and prints "ok" or
// "FAIL" with what went wrong; with --only TEXT only those whose name has
// TEXT (and those marked always: the openings of the pages they use).
export function harness(only) {
  let passed = 0;
  let failed = 0;
  async function test(name, body, ms = 120000, always = false) {
    if (only && !always && !name.includes(only)) return;
    try {
      await withTimeout(body(), ms, name);
      ++passed;
      console.log(`ok   ${name}`);
    } catch (e) {
      ++failed;
      console.log(`FAIL ${name}: ${String(e?.message ?? e).split('\n').join('\n       ')}`);
    }
  }
  return { test, counts: () => ({ passed, failed }) };
}

// Collects the faults of a case, so that one case reports all it saw.
export class Faults {
  constructor() { this.list = []; }
  add(text) { if (text) this.list.push(text); }
  equal(actual, expected, what) {
    if (JSON.stringify(actual) !== JSON.stringify(expected))
      this.list.push(`${what}: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  }
  check() { if (this.list.length) throw new Error(this.list.join('\n')); }
}

const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.bmp': 'image/bmp',
  '.ico': 'image/x-icon',
  '.hlp': 'application/octet-stream',
  '.lng': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
};

// Serves the files under root on 127.0.0.1 at a free port. Nothing is cached,
// so every load is a cold one. extra maps a path to a page of its own;
// prefix ("/school/orvanta/") puts the site in a folder of the server.
export async function serve(root, extra = {}, { prefix = '/' } = {}) {
  const rootDir = path.resolve(root);
  const server = http.createServer((req, res) => {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (!pathname.startsWith(prefix)) {
      res.writeHead(404, { 'Cache-Control': 'no-store', 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    pathname = `/${pathname.slice(prefix.length)}`;
    if (pathname.endsWith('/')) pathname += 'index.html';
    const headers = { 'Cache-Control': 'no-store' };
    if (extra[pathname] !== undefined) {
      res.writeHead(200, { ...headers, 'Content-Type': 'text/html; charset=utf-8' }).end(extra[pathname]);
      return;
    }
    const file = path.resolve(rootDir, `.${pathname}`);
    let stat = null;
    if (file.startsWith(rootDir + path.sep)) {
      try {
        stat = statSync(file);
      } catch {
        stat = null;
      }
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { ...headers, 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const type = mimeTypes[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
    res.writeHead(200, { ...headers, 'Content-Type': type, 'Content-Length': stat.size });
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: (p) => `http://127.0.0.1:${port}${prefix}${p.replace(/^\//, '')}`,
    close: () => new Promise((resolve) => { server.closeAllConnections?.(); server.close(resolve); }),
  };
}

// Headless Chromium with a profile of its own, removed by close().
export async function launchBrowser({ lang = 'en-US' } = {}) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'orvanta-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    protocolTimeout: 60000,
    timeout: 60000,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-dev-shm-usage',
      '--force-device-scale-factor=1',
      '--no-first-run',
      '--no-default-browser-check',
      `--lang=${lang}`,
    ],
  });
  return {
    browser,
    async close() {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new page that collects what goes wrong on it: uncaught exceptions,
// console errors and failed requests (the browser's own favicon request aside).
export async function newPage(browser, { width = 1400, height = 1000 } = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(30000);
  page.setDefaultNavigationTimeout(30000);
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  // Each page starts without the exploration an earlier page kept in the
  // browser's storage; its own reloads keep theirs.
  await page.evaluateOnNewDocument(() => {
    try {
      if (!sessionStorage.getItem('orvanta.test.page')) {
        sessionStorage.setItem('orvanta.test.page', '1');
        localStorage.removeItem('orvanta.exploration');
      }
    } catch {
      // no storage: nothing kept either
    }
  });
  const problems = [];
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error' && !/favicon/.test(m.location()?.url ?? '')) problems.push(`console: ${m.text()}`);
  });
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText ?? ''}`));
  page.on('response', (r) => {
    if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) problems.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  return { page, problems };
}

// Opens the page and waits for window.orvanta.ready.
export async function openOrvanta(page, url, ms = 30000) {
  await page.goto(url, { waitUntil: 'load', timeout: ms });
  await page.waitForFunction(() => !!(window.orvanta && window.orvanta.ready), { timeout: ms });
  await withTimeout(page.evaluate(() => window.orvanta.ready.then(() => true)), ms, `window.orvanta.ready of ${url}`);
}

export const state = (page) => withTimeout(page.evaluate(() => window.orvanta.state()), 10000, 'orvanta.state()');

// The canvas as RGBA bytes, read in one go with the frame count so that an
// animation step cannot fall between them.
export async function canvasPixels(page) {
  const r = await withTimeout(page.evaluate(() => {
    const canvas = document.getElementById('diagram');
    if (!canvas) throw new Error('no #diagram');
    const ctx = canvas.getContext('2d');
    if (!ctx) throw new Error('#diagram has no 2d context');
    const data = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
    let s = '';
    for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    const box = canvas.getBoundingClientRect();
    return {
      width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height,
      frames: window.orvanta.state().frames, data: btoa(s),
    };
  }), 20000, 'reading the canvas');
  return { ...r, data: Buffer.from(r.data, 'base64') };
}

let references = 0;

// Runs orvanta-render and returns its picture (RGBA) and captions; for the
// explorer (topic 11) its events, worldlines and type in the short forms,
// and what it prints of them (EVENT and PAIR lines, as fields).
export function renderReference(build, { size, topic, speed, lang, langFile, frame, exact, events, worldlines, type }, dir) {
  const out = path.join(dir, `ref-${++references}-${size}-${topic}-${speed}.png`);
  const args = ['--size', size, '--topic', String(topic), '--speed', String(speed), '--out', out];
  if (lang) args.push('--lang', lang);
  if (langFile) args.push('--lang-file', langFile);
  if (frame !== undefined) args.push('--frame', String(frame));
  if (exact) args.push('--exact');
  if (events) args.push('--events', events);
  if (worldlines) args.push('--worldline', worldlines);
  if (type) args.push('--type', type);
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(build, 'orvanta-render'), args, { stdio: ['ignore', 'pipe', 'pipe'] });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (d) => { stdout += d; });
    child.stderr.on('data', (d) => { stderr += d; });
    const timer = setTimeout(() => child.kill('SIGKILL'), 30000);
    child.on('error', reject);
    child.on('close', (code) => {
      clearTimeout(timer);
      if (code !== 0) {
        reject(new Error(`orvanta-render ${args.join(' ')} exited ${code}: ${stderr.trim()}`));
        return;
      }
      const png = pngjs.PNG.sync.read(readFileSync(out));
      const labels = [];
      const images = {};
      const explorer = { events: [], pairs: [] };
      for (const line of stdout.split('\n')) {
        if (line.startsWith('EVENT\t')) explorer.events.push(line.split('\t').slice(1));
        if (line.startsWith('PAIR\t')) explorer.pairs.push(line.split('\t').slice(1));
        const m = /^Label(\d)\t(#[0-9a-f]{6})\t(.*)$/.exec(line);
        if (m) labels[Number(m[1]) - 1] = { colour: m[2], text: m[3] };
        const i = /^Image(\d)\t(shown|hidden)$/.exec(line);
        if (i) images[`image${i[1]}`] = i[2] === 'shown';
      }
      resolve({ width: png.width, height: png.height, data: png.data, labels, images, explorer });
    });
  });
}

// Runs orvanta-render --practice and returns its questions as printed:
// [{number, kind, topic, speed, events, text, answer, tolerance}].
export function renderPractice(build, { seed, count, topics, kinds, lang }) {
  const args = ['--practice', String(seed)];
  if (count !== undefined) args.push('--count', String(count));
  if (topics) args.push('--topics', topics);
  if (kinds) args.push('--kinds', kinds);
  if (lang) args.push('--lang', lang);
  const stdout = execFileSync(path.join(build, 'orvanta-render'), args, { encoding: 'utf8', timeout: 30000 });
  const questions = new Map();
  for (const line of stdout.split('\n')) {
    const f = line.split('\t');
    if (f[0] === 'QUESTION')
      questions.set(f[1], { number: Number(f[1]), kind: f[2], topic: Number(f[3]), speed: Number(f[4]), events: f[5], text: f[6] });
    else if (f[0] === 'ANSWER')
      Object.assign(questions.get(f[1]), { answer: f[2], tolerance: f[3] ?? '' });
  }
  return [...questions.values()];
}

export function tempDir(prefix = 'orvanta-web-') {
  const dir = mkdtempSync(path.join(os.tmpdir(), prefix));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// Compares two RGBA pictures of the same size pixel by pixel: null when they
// are equal, else the first difference and the number of differing pixels.
export function comparePixels(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  const a = actual.data;
  const e = expected.data;
  let count = 0;
  let first = -1;
  for (let i = 0; i < e.length; i += 4) {
    if (a[i] !== e[i] || a[i + 1] !== e[i + 1] || a[i + 2] !== e[i + 2] || a[i + 3] !== e[i + 3]) {
      if (first < 0) first = i;
      ++count;
    }
  }
  if (count === 0) return null;
  const px = first / 4;
  const rgba = (d) => `(${d[first]},${d[first + 1]},${d[first + 2]},${d[first + 3]})`;
  return `${count} of ${e.length / 4} pixels differ; first at (${px % expected.width},${Math.floor(px / expected.width)}): ` +
    `page ${rgba(a)}, expected ${rgba(e)}`;
}

// A language file's texts as the core reads them: Windows-1252, uiTexts row r
// from line 83 + r (0-based) after a 4-character prefix, at most 59
// characters; the language's names from lines 122..125 after 3 characters;
// the about memo from lines 0..81 after 3 characters.
export function readLanguageFile(file) {
  const lines = new TextDecoder('windows-1252').decode(readFileSync(file)).split(/\r?\n/);
  const ui = (r) => lines[83 + r].slice(4, 4 + 59);
  const names = [0, 1, 2, 3].map((k) => lines[122 + k].slice(3, 3 + 60));
  const memo = (i) => lines[i].slice(3);
  return { ui, names, memo };
}

// The rows of the topic list, in the list's order.
export const topicRows = [20, 21, 17, 0, 1, 2, 3, 4, 5, 18, 19];

// Spaces as a browser shows them.
export const shown = (s) => String(s ?? '').replace(/\s+/g, ' ').trim();
