// The web edition in headless Chromium, checked against the desktop program:
// every diagram pixel for pixel against orvanta-render, language files, the
// animation, bad input (files too large to read, a hostile language file in
// the SVG export) and the address bar.
//
//   node browser.test.mjs [--build BUILD] [--site SITE] [--only TEXT]
//
// BUILD is the desktop build (orvanta-render), SITE the built web edition
// (default BUILD-web). Prints one line per case and "N passed, N failed".

import { execFileSync } from 'node:child_process';
import { closeSync, ftruncateSync, openSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import pngjs from 'pngjs';

import {
  canvasPixels, comparePixels, Faults, harness, launchBrowser, newPage, openOrvanta, parseArgs, readLanguageFile,
  renderReference, serve, shown, sleep, state, tempDir, topicRows, withTimeout,
} from './lib.mjs';

const options = parseArgs();
const only = options.rest[options.rest.indexOf('--only') + 1];
const langDir = path.join(options.site, 'lang');
const temp = tempDir();
const server = await serve(options.site);
const chromium = await launchBrowser({ lang: 'en-US' });
const browser = chromium.browser;

const { test, counts } = harness(only);
const { WORDS } = await import(pathToFileURL(path.join(options.site, 'words.js')).href);

const reference = (want) => renderReference(options.build, want, temp.dir);

// The reference for what the canvas showed: for the animated topic, the
// frame the page had drawn (orvanta-render's --frame N is N + 1 steps).
function referenceFor(want, frames) {
  if (want.topic === 1 && frames > 0) return reference({ ...want, frame: frames - 1 });
  return reference(want);
}

async function comparePanel(page, ref, faults) {
  const panel = await page.evaluate(() => {
    const visible = (id) => {
      const e = document.getElementById(id);
      return e ? (e.checkVisibility ? e.checkVisibility() : e.offsetParent !== null) : null;
    };
    return {
      labels: [1, 2, 3, 4, 5].map((k) => document.getElementById(`label${k}`)?.textContent ?? null),
      time: visible('formula-time'),
      positions: visible('formula-positions'),
    };
  });
  faults.equal(panel.labels.map(shown), ref.labels.map((l) => shown(l.text)), 'side panel captions');
  faults.equal(panel.time, ref.images.image1, '#formula-time shown');
  faults.equal(panel.positions, ref.images.image2, '#formula-positions shown');
}

// Shows a topic through window.orvanta and compares canvas and panel with
// orvanta-render's picture and captions.
async function compareTopic(page, want, faults) {
  await withTimeout(page.evaluate((t, p) => window.orvanta.showTopic(t, p), want.topic, want.speed), 20000,
    `showTopic(${want.topic}, ${want.speed})`);
  const canvas = await canvasPixels(page);
  const ref = await referenceFor(want, canvas.frames);
  faults.add(comparePixels(canvas, ref) && `canvas: ${comparePixels(canvas, ref)}`);
  await comparePanel(page, ref, faults);
}

const languageFile = (name) => ({ name, bytes: readFileSync(path.join(langDir, name)) });

// window.orvanta.loadFiles with files given as {name, bytes}; a rejected
// promise counts as done (the page reports through #error-box).
async function loadFiles(page, files) {
  const plain = files.map((f) => ({ name: f.name, bytes: Buffer.from(f.bytes).toString('base64') }));
  return withTimeout(page.evaluate(async (list) => {
    const decoded = list.map((f) => ({ name: f.name, bytes: Uint8Array.from(atob(f.bytes), (c) => c.charCodeAt(0)) }));
    try {
      await window.orvanta.loadFiles(decoded);
      return 'resolved';
    } catch (e) {
      return `rejected: ${e?.message ?? e}`;
    }
  }, plain), 20000, 'loadFiles');
}

// What the lists and the page show in words.
function pageTexts(page) {
  return page.evaluate(() => {
    const options = (id) => [...(document.getElementById(id)?.options ?? [])].map((o) => o.textContent);
    const attributes = [];
    for (const e of document.querySelectorAll('[title], [aria-label], [placeholder], [alt]'))
      for (const a of ['title', 'aria-label', 'placeholder', 'alt'])
        if (e.hasAttribute(a)) attributes.push(e.getAttribute(a));
    return {
      topics: options('topic'),
      languages: options('language'),
      languageIndex: document.getElementById('language')?.selectedIndex ?? null,
      attributes,
      body: document.body.innerText,
    };
  });
}

// An uncompressed 24-bit BMP (as the shipped flags are) as opaque RGBA.
function readBmp24(bytes) {
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  if (bytes.readUInt16LE(28) !== 24 || bytes.readUInt32LE(30) !== 0) throw new Error('not an uncompressed 24-bit BMP');
  const stride = Math.ceil((width * 3) / 4) * 4;
  const data = Buffer.alloc(width * Math.abs(height) * 4);
  for (let y = 0; y < Math.abs(height); ++y) {
    const row = offset + (height > 0 ? Math.abs(height) - 1 - y : y) * stride;
    for (let x = 0; x < width; ++x) {
      const at = (y * width + x) * 4;
      data[at] = bytes[row + x * 3 + 2];
      data[at + 1] = bytes[row + x * 3 + 1];
      data[at + 2] = bytes[row + x * 3];
      data[at + 3] = 255;
    }
  }
  return { width, height: Math.abs(height), data };
}

const errorBoxOpen = (page) => page.evaluate(() => document.getElementById('error-box')?.open ?? null);

// Counts what the page reads of picked files, in bytes: set up before the
// page loads.
const countReads = (page) => page.evaluateOnNewDocument(() => {
  window.bytesRead = 0;
  for (const name of ['arrayBuffer', 'text', 'stream', 'bytes']) {
    const read = Blob.prototype[name];
    if (read)
      Blob.prototype[name] = function (...args) { window.bytesRead += this.size; return read.apply(this, args); };
  }
  for (const name of ['readAsArrayBuffer', 'readAsText', 'readAsDataURL', 'readAsBinaryString']) {
    const read = FileReader.prototype[name];
    FileReader.prototype[name] = function (blob, ...args) { window.bytesRead += blob.size; return read.call(this, blob, ...args); };
  }
});

// A file of that many bytes that takes no room: a hole, as a file system
// keeps it.
function sparseFile(name, bytes) {
  const file = path.join(temp.dir, name);
  const fd = openSync(file, 'w');
  ftruncateSync(fd, bytes);
  closeSync(fd);
  return file;
}

// The SVG figure the page saves (the save dialog, SVG, with the side column
// and the line below unless told), caught on its way to the download.
async function exportedSvg(page, { withPanel = true, withLine = true } = {}) {
  await page.evaluate(() => {
    window.exported = new Promise((resolve) => {
      HTMLAnchorElement.prototype.click = function () {
        if (this.download)
          fetch(this.href).then((r) => r.text()).then(resolve);
      };
    });
  });
  await page.$eval('#save', (button) => button.click());
  await page.waitForSelector('#save-box[open]', { timeout: 5000 });
  await page.evaluate((panel, line) => {
    const form = document.querySelector('#save-box form');
    form.elements.format.value = 'svg';
    document.getElementById('save-panel').checked = panel;
    document.getElementById('save-line').checked = line;
  }, withPanel, withLine);
  await page.click('#save-ok');
  return withTimeout(page.evaluate(() => window.exported), 20000, 'the SVG export');
}

// Why xmllint refuses a text, or null.
function xmlProblems(text) {
  try {
    execFileSync('xmllint', ['--noout', '-'], { input: text, stdio: ['pipe', 'ignore', 'pipe'] });
    return null;
  } catch (e) {
    return String(e.stderr || e.message).trim() || 'xmllint failed';
  }
}

// The elements of an SVG the page does not write, read by the browser.
const SVG_ELEMENTS = new Set(['svg', 'title', 'defs', 'g', 'clipPath', 'rect', 'line', 'ellipse', 'path', 'polygon', 'text', 'image']);
function foreignElements(page, text) {
  return page.evaluate((svg, known) => {
    const doc = new DOMParser().parseFromString(svg, 'image/svg+xml');
    const names = [...doc.querySelectorAll('*')].map((e) => e.localName);
    return [...new Set(names.filter((n) => !known.includes(n)))];
  }, text, [...SVG_ELEMENTS]);
}

// An exported SVG drawn by the browser at its own size, as RGBA.
function rasterised(page, text) {
  return page.evaluate(async (svg) => {
    const image = new Image();
    image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(image, 0, 0);
    return { width: canvas.width, height: canvas.height, data: [...ctx.getImageData(0, 0, canvas.width, canvas.height).data] };
  }, text);
}

const url = (query) => server.url(`index.html?${query}`);

try {
  // ---- Every topic pixel for pixel, at two sizes and several speeds ----
  const speeds = [0, 30, 60, 99];
  for (const size of ['1024x709', '703x318']) {
    const [width, height] = size.split('x').map(Number);
    let page = null;
    const opened = await newPage(browser);
    const { problems } = opened;
    await test(`${size}: the page opens with a canvas of ${size} pixels shown 1:1`, async () => {
      await openOrvanta(opened.page, url(`size=${size}&lang=en`));
      page = opened.page;
      const canvas = await canvasPixels(page);
      const faults = new Faults();
      faults.equal([canvas.width, canvas.height], [width, height], 'canvas pixels');
      faults.equal([canvas.cssWidth, canvas.cssHeight], [width, height], 'canvas CSS size');
      const s = await state(page);
      faults.equal(s.size, { width, height }, 'state().size');
      faults.check();
    }, 60000, true);
    for (let topic = 0; topic <= 10; ++topic) {
      for (const speed of speeds) {
        await test(`${size}: topic ${topic} at ${speed} % equals orvanta-render`, async () => {
          if (!page) throw new Error('no page');
          const faults = new Faults();
          await compareTopic(page, { size, topic, speed, lang: 'en' }, faults);
          faults.check();
        });
      }
    }
    await test(`${size}: no errors on the page`, async () => {
      if (problems.length) throw new Error(problems.join('\n'));
    });
    await opened.page.close();
  }

  await test('exact=1: the tilt by the exact angle equals orvanta-render --exact', async () => {
    const { page, problems } = await newPage(browser);
    const size = '1024x709';
    await openOrvanta(page, url(`size=${size}&lang=en&exact=1`));
    const faults = new Faults();
    faults.equal((await state(page)).exact, true, 'state().exact');
    for (const [topic, speed] of [[3, 60], [5, 45], [9, 80]])
      await compareTopic(page, { size, topic, speed, lang: 'en', exact: true }, faults);
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // ---- Languages ----
  const german = readLanguageFile(path.join(langDir, 'ovdeutsch.lng'));
  await test('loading ovdeutsch.lng and its flag turns every text German', async () => {
    const { page, problems } = await newPage(browser);
    const size = '703x318';
    await openOrvanta(page, url(`size=${size}&lang=en&topic=5&speed=60`));
    const hintRows = [22, 23, 24, 26, 29];
    const englishHints = await page.evaluate((rows) => rows.map((r) => window.orvanta.core.label(r, 2)), hintRows);
    const result = await loadFiles(page, [languageFile('ovdeutsch.lng'), languageFile('ovdeutsch.bmp')]);

    const faults = new Faults();
    faults.equal(result, 'resolved', 'loadFiles');
    faults.equal(await errorBoxOpen(page), false, '#error-box open');
    const texts = await pageTexts(page);
    // The eleven topics in the file's words, the explorer in the program's own.
    faults.equal(texts.topics.map(shown), [...topicRows.map((r) => shown(german.ui(r))), shown(WORDS.de.Explorer)], 'topic list');
    faults.equal(texts.languages.map(shown), [33, 34, 35].map((r) => shown(german.ui(r))).concat(shown(german.names[3])),
      'language list');
    faults.equal(texts.languageIndex, 3, 'language list selection');
    const everything = shown([...texts.attributes, texts.body].join('\n'));
    const attributes = texts.attributes.map(shown);
    for (const [i, r] of hintRows.entries()) {
      const hint = shown(german.ui(r).replace(/&(.)/g, '$1'));
      if (!everything.includes(hint)) faults.add(`hint of row ${r} "${hint}" is nowhere on the page`);
      const english = shown(englishHints[i]);
      if (english !== hint && attributes.includes(english)) faults.add(`the English hint "${english}" is still shown`);
    }
    const s = await state(page);
    faults.equal([s.topic, s.speed], [5, 60], 'topic and speed');
    const canvas = await canvasPixels(page);
    const ref = await reference({ size, topic: 5, speed: 60, langFile: path.join(langDir, 'ovdeutsch.lng') });
    faults.add(comparePixels(canvas, ref) && `canvas: ${comparePixels(canvas, ref)}`);
    await comparePanel(page, ref, faults);
    // The about box shows the file's memo (lines 0..81, after 3 characters).
    await page.click('#about');
    await page.waitForFunction(() => document.getElementById('about-box')?.open, { timeout: 5000 })
      .catch(() => faults.add('#about did not open #about-box'));
    const about = shown(await page.evaluate(() => document.getElementById('about-box')?.innerText ?? ''));
    for (const line of [1, 2, 4, 80].map((i) => shown(german.memo(i))))
      if (!about.includes(line)) faults.add(`#about-box lacks the memo line "${line}"`);
    await page.evaluate(() => document.getElementById('about-box')?.close());
    // The flag as the student sees it: the .bmp's 16 x 16 pixels.
    const flag = pngjs.PNG.sync.read(Buffer.from(await (await page.$('#flag')).screenshot()));
    const bmp = readBmp24(readFileSync(path.join(langDir, 'ovdeutsch.bmp')));
    faults.add(comparePixels(flag, bmp) && `#flag: ${comparePixels(flag, bmp)}`);
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // lang= in the address: the built-in languages and the shipped files.
  const languages = [
    ['it', { lang: 'it' }], ['fr', { lang: 'fr' }], ['en', { lang: 'en' }],
    ['es', { file: 'ovspañol.lng' }], ['pt', { file: 'ovportuguês.lng' }], ['de', { file: 'ovdeutsch.lng' }],
  ];
  for (const [code, source] of languages) {
    await test(`lang=${code}: texts and diagram as orvanta-render ${source.lang ? `--lang ${code}` : `--lang-file ${source.file}`}`, async () => {
      const { page, problems } = await newPage(browser);
      const size = '703x318';
      await openOrvanta(page, url(`size=${size}&lang=${code}&topic=7&speed=60`));
      const faults = new Faults();
      faults.equal((await state(page)).langCode, code, 'state().langCode');
      const langFile = source.file && path.join(langDir, source.file);
      const ref = await reference({ size, topic: 7, speed: 60, lang: source.lang, langFile });
      const canvas = await canvasPixels(page);
      faults.add(comparePixels(canvas, ref) && `canvas: ${comparePixels(canvas, ref)}`);
      await comparePanel(page, ref, faults);
      if (langFile) {
        const file = readLanguageFile(langFile);
        faults.equal((await pageTexts(page)).topics.map(shown), [...topicRows.map((r) => shown(file.ui(r))), shown(WORDS[code].Explorer)],
          'topic list');
      }
      faults.add(problems.join('\n'));
      faults.check();
      await page.close();
    });
  }

  // ---- Files the core refuses: #error-box, and nothing else changes ----
  const good = readFileSync(path.join(langDir, 'ovdeutsch.lng'));
  const goodLines = good.toString('latin1').split('\r\n');
  const lines = (list) => Buffer.from(list.join('\r\n'), 'latin1');
  const broken = goodLines.slice();
  broken[82] = `${broken[82].slice(0, 4)}x${broken[82].slice(5)}`;
  let seed = 7;
  const junk = Buffer.alloc(4096, 0).map(() => { seed = (seed * 1103515245 + 12345) >>> 0; return seed >>> 24; });
  const huge = goodLines.slice();
  huge[0] = `00 ${'x'.repeat(1100000)}`;
  const badFiles = [
    ['127 lines', 'ovdeutsch.lng', Buffer.concat([good, Buffer.from('R99 one line too many\r\n')])],
    ['125 lines', 'ovdeutsch.lng', lines(goodLines.slice(0, 125))],
    ['no marker on line 83', 'ovdeutsch.lng', lines(broken)],
    ['binary junk', 'junk.lng', junk],
    ['an empty file', 'empty.lng', Buffer.alloc(0)],
    ['over 1 MiB', 'huge.lng', lines(huge)],
  ];
  {
    const { page, problems } = await newPage(browser);
    const size = '703x318';
    let opened = false;
    await test('refused language files: the page opens', async () => {
      await openOrvanta(page, url(`size=${size}&lang=en&topic=5&speed=60`));
      opened = true;
    }, 60000, true);
    const fileError = opened ? await page.evaluate(() => window.orvanta.core.label(30, 2)) : '';
    for (const [what, name, bytes] of badFiles) {
      await test(`refused language file (${what}): #error-box opens, nothing changes`, async () => {
        if (!opened) throw new Error('no page');
        const before = { state: await state(page), texts: await pageTexts(page), canvas: await canvasPixels(page) };
        await loadFiles(page, [{ name, bytes }]);
        const faults = new Faults();
        await page.waitForFunction(() => document.getElementById('error-box')?.open, { timeout: 5000 })
          .catch(() => faults.add('#error-box did not open'));
        const box = await page.evaluate(() => document.getElementById('error-box')?.innerText ?? '');
        if (!shown(box).includes(shown(fileError))) faults.add(`#error-box does not say "${fileError}": "${shown(box)}"`);
        await page.evaluate(() => document.getElementById('error-box')?.close());
        const after = { state: await state(page), texts: await pageTexts(page), canvas: await canvasPixels(page) };
        faults.equal(after.state, before.state, 'state()');
        faults.equal(after.texts.topics, before.texts.topics, 'topic list');
        faults.equal(after.texts.languages, before.texts.languages, 'language list');
        faults.equal(after.texts.languageIndex, before.texts.languageIndex, 'language list selection');
        faults.add(comparePixels(after.canvas, before.canvas) && `canvas changed: ${comparePixels(after.canvas, before.canvas)}`);
        faults.add(problems.filter((p) => p.startsWith('exception')).join('\n'));
        faults.check();
      });
    }
    await page.close();
  }

  // ---- Files too large to read: refused by their size, never read ----
  {
    const { page, problems } = await newPage(browser);
    await countReads(page);
    const size = '703x318';
    let opened = false;
    await test('files too large: the page opens', async () => {
      await openOrvanta(page, url(`size=${size}&lang=en&topic=5&speed=60`));
      opened = true;
    }, 60000, true);
    const fileError = opened ? await page.evaluate(() => window.orvanta.core.label(30, 2)) : '';
    const german = path.join(langDir, 'ovdeutsch.lng');
    const hugeLanguage = sparseFile('huge.lng', 2 ** 30);
    const hugeFlag = sparseFile('huge.bmp', 3 * 2 ** 30);
    const cases = [
      ['a 1 GB language file', [hugeLanguage], 'larger than 1048576 bytes; a language file is about 8 KiB'],
      ['a 3 GB flag alone', [hugeFlag], 'larger than 4194304 bytes; a flag picture is 16 x 16 pixels'],
      ['a good language file with a 3 GB flag', [german, hugeFlag], null],
    ];
    for (const [what, files, says] of cases) {
      await test(`${what}: ${says ? 'refused with its size, nothing read' : 'the language is taken without the flag, as on the desktop'}`, async () => {
        if (!opened) throw new Error('no page');
        const faults = new Faults();
        await page.evaluate(() => { window.bytesRead = 0; });
        const input = await page.$('#load-language');
        await input.uploadFile(...files);
        if (says) {
          await page.waitForFunction(() => document.getElementById('error-box')?.open, { timeout: 10000 })
            .catch(() => faults.add('#error-box did not open'));
          const box = await page.evaluate(() => document.getElementById('error-box')?.innerText ?? '');
          for (const part of [fileError, path.basename(files[0]), says])
            if (!shown(box).includes(shown(part))) faults.add(`#error-box does not say "${part}": "${shown(box)}"`);
          await page.evaluate(() => document.getElementById('error-box')?.close());
          faults.equal((await state(page)).lang, 2, 'the language slot');
        } else {
          await page.waitForFunction(() => window.orvanta.state().lang === 3, { timeout: 10000 })
            .catch(() => faults.add('the language file was not taken'));
          faults.equal(await errorBoxOpen(page), false, '#error-box open');
        }
        const read = await page.evaluate(() => window.bytesRead);
        if (read > 2 ** 20) faults.add(`the page read ${read} bytes of the files`);
        faults.add(problems.join('\n'));
        faults.check();
      });
    }
    await page.close();
  }

  // ---- A hostile language file in the SVG export ----
  await test('a hostile language file gives a well-formed SVG with its texts as text', async () => {
    const { page, problems } = await newPage(browser);
    await openOrvanta(page, url('size=703x318&lang=en&topic=5&speed=60'));
    const lines = readFileSync(path.join(langDir, 'ovdeutsch.lng')).toString('latin1').split('\r\n');
    const prefix = '&\x01\x0b\x1f</title><script>alert(1)</script>';
    for (let line = 83; line < 122; ++line)
      lines[line] = lines[line].slice(0, 4) + (prefix + lines[line].slice(4)).slice(0, 59);
    const faults = new Faults();
    faults.equal(await loadFiles(page, [{ name: 'hostile.lng', bytes: Buffer.from(lines.join('\r\n'), 'latin1') }]), 'resolved', 'loadFiles');
    faults.equal((await state(page)).lang, 3, 'the language slot');
    for (const topic of [0, 5, 10]) {
      await withTimeout(page.evaluate((t) => window.orvanta.showTopic(t, 60), topic), 20000, `showTopic(${topic})`);
      const svg = await exportedSvg(page);
      faults.add(xmlProblems(svg) && `topic ${topic}: xmllint: ${xmlProblems(svg)}`);
      faults.equal(await foreignElements(page, svg), [], `topic ${topic}: elements the page does not write`);
      const title = /<title>([^<]*)<\/title>/.exec(svg)?.[1] ?? '';
      if (!title.startsWith('&amp;&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;'))
        faults.add(`topic ${topic}: the title is "${title}"`);
    }
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // ---- The SVG export and the scaled canvas keep the axes' outline to its bitmap ----
  await test('the axes outline ends where the axes bitmap ends: the SVG figure and the canvas at 150 %', async () => {
    const { page, problems } = await newPage(browser);
    await openOrvanta(page, url('size=100x80&lang=en&topic=0&speed=30'));
    const faults = new Faults();
    const black = ({ width, data }, x, y) => {
      const i = (y * width + x) * 4;
      return data[i] < 64 && data[i + 1] < 64 && data[i + 2] < 64;
    };
    // The bitmap is 66 pixels wide; the saved figure is a crop of the
    // diagram area, which ends before the side panel, so the outline past
    // the bitmap cannot show in it.
    const svg = await rasterised(page, await exportedSvg(page, { withPanel: false, withLine: false }));
    if (svg.width > 66)
      faults.add(`SVG figure: ${svg.width} pixels wide, past the axes bitmap`);
    await page.keyboard.down('Control');
    await page.keyboard.press('Equal');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => window.orvanta.state().scale === 150, { timeout: 5000 })
      .catch(() => faults.add('Ctrl+= did not zoom to 150 %'));
    // The client is laid out anew for the scale: the bitmap is two thirds of
    // its width, drawn 1.5 times as large.
    const canvas = await canvasPixels(page);
    const client = (await state(page)).size;
    const k = canvas.width / client.width, bw = Math.floor((2 * client.width) / 3);
    const right = canvas.width - 1, past = Math.ceil((bw + 1) * k);
    for (const [x, y] of [[past, 0], [right, Math.floor(canvas.height / 4)], [right, Math.floor(canvas.height / 2)]])
      if (!black(canvas, x, y)) faults.add(`canvas at 150 %: (${x},${y}) is not black`);
    if (black(canvas, Math.floor(past / 2), 0)) faults.add('canvas at 150 %: the outline\'s top row is missing');
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // ---- The animation of topic 1 ----
  await test('animation: at most 20 frames a second, then it stops at its limit on the last frame', async () => {
    const { page, problems } = await newPage(browser);
    const size = '320x240';
    const limit = Math.ceil((320 / 4) * Math.cos(Math.PI / 6)); // steps until the light front reaches its end
    await openOrvanta(page, url(`size=${size}&lang=en&topic=1&speed=99`));
    const faults = new Faults();
    const rate = await page.evaluate(async () => {
      const f0 = window.orvanta.state().frames;
      const t0 = performance.now();
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const f1 = window.orvanta.state().frames;
      return { frames: f1 - f0, fps: ((f1 - f0) * 1000) / (performance.now() - t0), animating: window.orvanta.state().animating };
    });
    // The page's timer asks for 20 frames a second; a busy machine may give
    // fewer, never more.
    if (!(rate.frames > 0 && rate.fps <= 21)) faults.add(`${rate.fps.toFixed(1)} frames a second, expected up to 20`);
    faults.equal(rate.animating, true, 'animating after 1 s');
    await page.waitForFunction(() => !window.orvanta.state().animating, { timeout: 15000 })
      .catch(() => faults.add('still animating after 15 s'));
    const first = await canvasPixels(page);
    await sleep(300);
    const last = await canvasPixels(page);
    faults.equal(last.frames, first.frames, 'frames after the end');
    faults.equal(last.frames, limit, 'frames at the limit');
    const ref = await reference({ size, topic: 1, speed: 99, lang: 'en', frame: 100000 });
    faults.add(comparePixels(last, ref) && `last frame: ${comparePixels(last, ref)}`);
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  }, 60000);

  await test('animation: another topic stops it, and no late frame draws over the new diagram', async () => {
    const { page, problems } = await newPage(browser);
    const size = '703x318';
    await openOrvanta(page, url(`size=${size}&lang=en&topic=1&speed=60`));
    await sleep(300);
    const faults = new Faults();
    await withTimeout(page.evaluate(() => window.orvanta.showTopic(3, 30)), 20000, 'showTopic(3, 30)');
    faults.equal((await state(page)).animating, false, 'animating');
    await sleep(300);
    const canvas = await canvasPixels(page);
    const ref = await reference({ size, topic: 3, speed: 30, lang: 'en' });
    faults.add(comparePixels(canvas, ref) && `canvas: ${comparePixels(canvas, ref)}`);
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  await test('animation: every frame of the light front equals orvanta-render --frame N', async () => {
    const { page, problems } = await newPage(browser);
    const size = '320x240';
    // A diagram without animation, so that only this case steps the core.
    await openOrvanta(page, url(`size=${size}&lang=en&topic=3&speed=60`));
    await page.evaluate(() => window.orvanta.core.show(1, 60));
    const wrong = [];
    let steps = 0;
    for (let more = true; more && steps < 200;) {
      const frame = await page.evaluate(() => {
        const core = window.orvanta.core;
        const drawn = core.step();
        const p = core.pixels();
        let s = '';
        for (let i = 0; i < p.length; i += 0x8000) s += String.fromCharCode.apply(null, p.subarray(i, i + 0x8000));
        return { drawn, width: core.width, height: core.height, data: btoa(s) };
      });
      more = frame.drawn;
      if (!more) break;
      ++steps;
      const ref = await reference({ size, topic: 1, speed: 60, lang: 'en', frame: steps - 1 });
      const d = comparePixels({ ...frame, data: Buffer.from(frame.data, 'base64') }, ref);
      if (d) wrong.push(`frame ${steps - 1}: ${d}`);
    }
    const faults = new Faults();
    faults.equal(steps, Math.ceil((320 / 4) * Math.cos(Math.PI / 6)), 'frames to the limit');
    if (wrong.length) faults.add(`${wrong.length} of ${steps} frames differ:\n${wrong.slice(0, 5).join('\n')}${wrong.length > 5 ? '\n...' : ''}`);
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  await test('animation: #pause holds the frame, a second press goes on', async () => {
    const { page, problems } = await newPage(browser);
    await openOrvanta(page, url('size=703x318&lang=en&topic=1&speed=60'));
    await sleep(300);
    const faults = new Faults();
    await page.click('#pause');
    const held = await canvasPixels(page);
    await sleep(400);
    const later = await canvasPixels(page);
    faults.equal(later.frames, held.frames, 'frames while paused');
    faults.add(comparePixels(later, held) && `the canvas changed while paused: ${comparePixels(later, held)}`);
    await page.click('#pause');
    await page.waitForFunction((n) => window.orvanta.state().frames > n, { timeout: 60000 }, held.frames)
      .catch(() => faults.add('no frame after the second press of #pause'));
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // ---- The speed buttons at the ends of the range ----
  for (const [start, button, expected] of [[0, '#speed-down', 0], [99, '#speed-up', 99], [0, '#speed-up', 1], [99, '#speed-down', 98]]) {
    await test(`speed ${start} %, ${button}: ${expected} %`, async () => {
      const { page, problems } = await newPage(browser);
      const size = '703x318';
      await openOrvanta(page, url(`size=${size}&lang=en&topic=5&speed=${start}`));
      await page.click(button);
      await sleep(200);
      const faults = new Faults();
      const s = await state(page);
      faults.equal(s.speed, expected, 'state().speed');
      const ref = await reference({ size, topic: 5, speed: expected, lang: 'en' });
      const canvas = await canvasPixels(page);
      faults.add(comparePixels(canvas, ref) && `canvas: ${comparePixels(canvas, ref)}`);
      faults.add(problems.join('\n'));
      faults.check();
      await page.close();
    });
  }

  // ---- The address ----
  // What is no topic or language falls back silently; a speed out of range
  // says why it fell back (speedRefused: the value the message names).
  const badQueries = [
    ['topic=99&speed=abc&lang=xx', { topic: 0, speed: 30, langCode: 'fr' }, 'abc'],
    ['topic=-1&speed=100', { topic: 0, speed: 30, langCode: 'fr' }, '100'],
    ['topic=2.5&speed=-3&lang=', { topic: 0, speed: 30, langCode: 'fr' }, '-3'],
    ['topic=%20&speed=1e1&exact=yes', { topic: 0, speed: 30, langCode: 'fr' }, '1e1'],
    ['topic=4&speed=45&lang=it', { topic: 4, speed: 45, langCode: 'it' }],
    // Names every object has are no language (the code is read in lower case).
    ['lang=__proto__', { topic: 0, speed: 30, langCode: 'fr' }],
    ['lang=constructor&topic=3', { topic: 3, speed: 30, langCode: 'fr' }],
    ['lang=toString', { topic: 0, speed: 30, langCode: 'fr' }],
  ];
  for (const [query, expected, speedRefused] of badQueries) {
    await test(`?${query} gives topic ${expected.topic}, ${expected.speed} %, ${expected.langCode}, ${speedRefused ? 'saying why' : 'no error'}`, async () => {
      const { page, problems } = await newPage(browser);
      // The browser's language is French for this page.
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, 'language', { get: () => 'fr-FR' });
        Object.defineProperty(navigator, 'languages', { get: () => ['fr-FR', 'fr'] });
      });
      const size = '703x318';
      await openOrvanta(page, url(`size=${size}&${query}`));
      const s = await state(page);
      const faults = new Faults();
      faults.equal({ topic: s.topic, speed: s.speed, langCode: s.langCode }, expected, 'state()');
      faults.equal(s.exact, false, 'state().exact');
      faults.equal(await errorBoxOpen(page), !!speedRefused, '#error-box open');
      if (speedRefused) {
        const says = WORDS[expected.langCode].AddressSpeedRefused.replace('%1', speedRefused).replace('%2', '0')
          .replace('%3', '99').replace('%4', '30');
        const text = await page.$eval('#error-box', (e) => e.innerText);
        if (!text.replace(/\s+/g, ' ').includes(says)) faults.add(`the message "${text}" lacks "${says}"`);
        await page.evaluate(() => document.getElementById('error-box').close());
      }
      const ref = await reference({ size, ...expected, lang: expected.langCode });
      const canvas = await canvasPixels(page);
      faults.add(comparePixels(canvas, ref) && `canvas: ${comparePixels(canvas, ref)}`);
      faults.add(problems.join('\n'));
      faults.check();
      await page.close();
    });
  }

  await test('the address follows the choices and a reload restores them', async () => {
    const { page, problems } = await newPage(browser);
    await openOrvanta(page, url('size=703x318&lang=en'));
    const faults = new Faults();
    const query = () => page.evaluate(() => Object.fromEntries(new URLSearchParams(location.search)));
    await withTimeout(page.evaluate(() => window.orvanta.showTopic(5, 60)), 20000, 'showTopic(5, 60)');
    let q = await query();
    faults.equal([q.topic, q.speed], ['5', '60'], 'after showTopic(5, 60): topic and speed in the address');

    const value = await page.$eval('#topic', (e) => e.options[7].value);
    await page.select('#topic', value);
    await page.waitForFunction(() => window.orvanta.state().topic === 7, { timeout: 5000 })
      .catch(() => faults.add('choosing item 8 of #topic did not show topic 7'));
    await page.click('#speed-up');
    await page.waitForFunction(() => window.orvanta.state().speed > 60, { timeout: 5000 })
      .catch(() => faults.add('#speed-up did not raise the speed'));
    let s = await state(page);
    q = await query();
    faults.equal([q.topic, q.speed], [String(s.topic), String(s.speed)], 'after the list and #speed-up: the address');

    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => !!(window.orvanta && window.orvanta.ready), { timeout: 30000 });
    await withTimeout(page.evaluate(() => window.orvanta.ready.then(() => true)), 30000, 'ready after reload');
    const again = await state(page);
    faults.equal([again.topic, again.speed], [s.topic, s.speed], 'after a reload');
    const ref = await reference({ size: '703x318', topic: again.topic, speed: again.speed, lang: 'en' });
    const canvas = await canvasPixels(page);
    faults.add(comparePixels(canvas, ref) && `canvas after reload: ${comparePixels(canvas, ref)}`);
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });
} finally {
  await chromium.close();
  await server.close();
  temp.remove();
}

const { passed, failed } = counts();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
