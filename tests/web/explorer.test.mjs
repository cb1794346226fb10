// The explorer and practice in the page, in headless Chromium: events placed
// by mouse, touch and keys, typed in K', undone and redone; the address and
// a saved .orvanta file opening to orvanta-render's picture pixel for pixel;
// bad files refused with nothing lost; a practice set from the address the
// same as orvanta-render --practice prints, answered by mouse, touch and keys,
// and printed as a worksheet with its answer key.
//
//   node explorer.test.mjs [--build BUILD] [--site SITE] [--only TEXT]

import { execFileSync } from 'node:child_process';
import { closeSync, ftruncateSync, openSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import pngjs from 'pngjs';

import {
  canvasPixels, comparePixels, Faults, harness, launchBrowser, newPage, openOrvanta, painted, parseArgs, renderPractice,
  renderReference, serve, shown, state, tempDir, withTimeout,
} from './lib.mjs';

const options = parseArgs();
const only = options.rest.includes('--only') ? options.rest[options.rest.indexOf('--only') + 1] : null;
const temp = tempDir();
const server = await serve(options.site);
const chromium = await launchBrowser({ lang: 'en-US' });
const browser = chromium.browser;
const { test, counts } = harness(only);
const { WORDS } = await import(pathToFileURL(path.join(options.site, 'words.js')).href);

const SIZE = '1024x709';
const url = (query) => server.url(`index.html?${query}`);
const reference = (want) => renderReference(options.build, want, temp.dir);

async function open(query, viewport = { width: 1400, height: 1000 }, touch = false) {
  const { page, problems } = await newPage(browser, viewport);
  if (touch)
    await page.setViewport({ ...viewport, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await openOrvanta(page, url(query));
  return { page, problems };
}

// The Lorentz transformation, worked out here: K' moves at beta along x.
function primed(x, ct, beta) {
  const gamma = 1 / Math.sqrt(1 - beta * beta);
  return { x: gamma * (x - beta * ct), ct: gamma * (ct - beta * x) };
}

// "A=1.5,2;B=-1,3" as {A: [1.5, 2], ...}.
const eventsOf = (text) => Object.fromEntries((text || '').split(';').filter(Boolean)
  .map((item) => [item[0], item.slice(2).split(',').map(Number)]));

// The canvas against orvanta-render drawing the events the page holds now.
async function compareWithRender(page, faults, what) {
  const s = await state(page);
  const canvas = await canvasPixels(page);
  const ref = await reference({
    size: `${s.size.width}x${s.size.height}`, topic: 11, speed: s.speed, lang: 'en',
    events: s.explorer.eventsText, worldlines: s.explorer.worldlinesText, type: s.explorer.type,
  });
  const diff = comparePixels(canvas, ref);
  faults.add(diff && `${what}: ${diff}`);
  return ref;
}

const address = (page) => page.evaluate(() => Object.fromEntries(new URLSearchParams(location.search)));

// The client pixel of the diagram's canvas under a point of the page.
async function canvasBox(page) {
  return page.$eval('#diagram', (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top }; });
}

// Whether an event is drawn at a client pixel: its colour within 2 pixels.
async function drawnAt(page, ev, x, y, faults, what) {
  const canvas = await canvasPixels(page);
  const rgb = [1, 3, 5].map((k) => parseInt(ev.colour.slice(k, k + 2), 16));
  for (let dy = -2; dy <= 2; ++dy)
    for (let dx = -2; dx <= 2; ++dx) {
      const o = ((y + dy) * canvas.width + x + dx) * 4;
      if (canvas.data[o] === rgb[0] && canvas.data[o + 1] === rgb[1] && canvas.data[o + 2] === rgb[2])
        return;
    }
  faults.add(`event ${ev.name} is not drawn at ${what} (${x}, ${y})`);
}

// Ctrl+Z, or Ctrl+Y to redo.
async function chordUndo(page, redo = false) {
  await page.keyboard.down('Control');
  await page.keyboard.press(redo ? 'y' : 'z');
  await page.keyboard.up('Control');
}

// What the page offers for download, caught on its way: {name, text}.
async function catchDownload(page, start) {
  await page.evaluate(() => {
    window.downloaded = new Promise((resolve) => {
      HTMLAnchorElement.prototype.click = function () {
        if (this.download)
          fetch(this.href).then((r) => r.text()).then((text) => resolve({ name: this.download, text }));
      };
    });
  });
  await start();
  return withTimeout(page.evaluate(() => window.downloaded), 20000, 'the download');
}

async function openFile(page, name, bytes) {
  return page.evaluate(async (n, b) => window.orvanta.openExploration({ name: n, bytes: Uint8Array.from(atob(b), (c) => c.charCodeAt(0)) }),
    name, Buffer.from(bytes).toString('base64'));
}

try {
  // ---- The address, pixel for pixel, and the panel's numbers ----
  const cases = [
    ['Minkowski at 60 %, a worldline', 'speed=60&ev=A=1.5,2;B=-1,3&wl=A=40&type=minkowski', 0.6],
    ['Brehme at -45 %, three events', 'speed=-45&ev=A=0.5,1;B=2,1.5;C=-2,-1&wl=C=-70', -0.45],
    ['Brehme at 0 %, none', 'speed=0', 0],
  ];
  for (const [what, query, beta] of cases) {
    await test(`address ${what}: the canvas equals orvanta-render, the panel the Lorentz transformation`, async () => {
      const { page, problems } = await open(`size=${SIZE}&lang=en&topic=11&${query}`);
      const faults = new Faults();
      const s = await state(page);
      faults.equal(s.topic, 11, 'topic');
      faults.equal(s.speed, Math.round(beta * 100), 'speed');
      const ref = await compareWithRender(page, faults, 'canvas');
      const given = eventsOf(new URLSearchParams(query).get('ev'));
      faults.equal(s.explorer.eventsText ? Object.keys(eventsOf(s.explorer.eventsText)) : [], Object.keys(given), 'events');
      // The table: x, ct as given; x', ct' from the transformation.
      const table = await page.$$eval('#explorer-events tbody tr', (rows) => rows.map((r) =>
        [r.cells[0].textContent, ...[...r.querySelectorAll('input')].map((i) => Number(i.value.replace(',', '.')))]));
      faults.equal(table.map((r) => r[0]), Object.keys(given), 'the table\'s names');
      for (const [name, x, ct, xp, ctp] of table) {
        const [gx, gct] = given[name] ?? [NaN, NaN];
        const p = primed(gx, gct, beta);
        for (const [got, want, axis] of [[x, gx, 'x'], [ct, gct, 'ct'], [xp, p.x, "x'"], [ctp, p.ct, "ct'"]])
          if (!(Math.abs(got - want) <= 0.0051)) faults.add(`${name}: ${axis} = ${got} in the table, ${want.toFixed(4)} by the transformation`);
      }
      faults.equal(ref.explorer.events.map((e) => e[0]), Object.keys(given), 'orvanta-render\'s events');
      // The topic list's twelfth entry, the speed down to -99, the unit said.
      const controls = await page.evaluate(() => ({
        topics: [...document.getElementById('topic').options].map((o) => o.textContent),
        min: document.getElementById('speed-slider').min,
        unit: document.getElementById('explorer-unit').textContent,
        relations: document.getElementById('explorer-relations').textContent,
      }));
      faults.equal(controls.topics.length, 12, 'entries of the topic list');
      faults.equal(controls.topics[11], WORDS.en.Explorer, 'the twelfth entry');
      faults.equal(controls.min, '-99', 'the slider\'s lowest speed');
      faults.equal(shown(controls.unit), shown(WORDS.en.ExplorerUnit), 'the unit on screen');
      if (ref.explorer.pairs.length) {
        // The last two events are the pair the panel relates.
        const pair = ref.explorer.pairs[ref.explorer.pairs.length - 1];
        const kind = { timelike: WORDS.en.Timelike, spacelike: WORDS.en.Spacelike, lightlike: WORDS.en.Lightlike }[pair[3]];
        if (!controls.relations.includes(kind)) faults.add(`the relations do not say "${kind}": ${controls.relations}`);
      }
      faults.add(problems.join('\n'));
      faults.check();
      await page.close();
    });
  }

  await test('without size=, the explorer\'s diagram area is as wide as a topic\'s', async () => {
    const faults = new Faults();
    const widths = [];
    for (const topic of [3, 11]) {
      const { page, problems } = await open(`lang=en&topic=${topic}&speed=40&ev=A=1,1`, { width: 1366, height: 768 });
      widths.push((await state(page)).size.width);
      faults.add(problems.join('\n'));
      await page.close();
    }
    faults.equal(widths[1], widths[0], 'client width of the explorer and of topic 3');
    faults.check();
  });

  // ---- Mouse and keys ----
  await test('mouse: click places A and B, a drag moves B, arrows move it, Delete, undo and redo; the canvas equals orvanta-render', async () => {
    const { page, problems } = await open(`size=${SIZE}&lang=en&topic=11&speed=30`);
    const faults = new Faults();
    const box = await canvasBox(page);
    const at = (x, y) => ({ x: box.left + x + 0.5, y: box.top + y + 0.5 });
    // Two clicks in the diagram area, one of them on no event.
    for (const [x, y] of [[300, 300], [420, 200]]) {
      const p = at(x, y);
      await page.mouse.click(p.x, p.y);
    }
    let s = await state(page);
    faults.equal(Object.keys(eventsOf(s.explorer.eventsText)), ['A', 'B'], 'events after two clicks');
    faults.equal([s.explorer.selected, s.explorer.other], [1, 0], 'B selected, A before it');
    // Each event is drawn where it was clicked.
    for (const [i, [x, y]] of [[300, 300], [420, 200]].entries())
      await drawnAt(page, s.explorer.events[i], x, y, faults, 'the click');
    await compareWithRender(page, faults, 'after two clicks');
    // A drag of B by 60 pixels to the right: one undo step.
    const before = eventsOf(s.explorer.eventsText).B;
    const from = at(420, 200);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let k = 1; k <= 6; ++k)
      await page.mouse.move(from.x + 10 * k, from.y);
    await page.mouse.up();
    s = await state(page);
    const dragged = eventsOf(s.explorer.eventsText).B;
    if (!(dragged[0] > before[0] + 0.5)) faults.add(`B after the drag: ${dragged}, before ${before}`);
    await drawnAt(page, s.explorer.events[1], 480, 200, faults, 'the end of the drag');
    faults.equal(Object.keys(eventsOf(s.explorer.eventsText)), ['A', 'B'], 'events after the drag');
    await chordUndo(page);
    faults.equal(eventsOf((await state(page)).explorer.eventsText).B, before, 'B after undoing the drag (one step)');
    await chordUndo(page, true);
    faults.equal((await address(page)).ev, s.explorer.eventsText, 'ev= in the address after the drag');
    // Arrows: 0.1 a press, 1 with Shift.
    await page.focus('#diagram');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.down('Shift');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.up('Shift');
    s = await state(page);
    const moved = eventsOf(s.explorer.eventsText).B;
    faults.equal([moved[0], moved[1]].map((v) => v.toFixed(2)), [(dragged[0] + 0.1).toFixed(2), (dragged[1] + 1).toFixed(2)], 'B after → and Shift+↑');
    faults.equal(s.speed, 30, 'the speed after the arrows');
    await compareWithRender(page, faults, 'after the keys');
    // Delete, then Ctrl+Z brings B back, Ctrl+Y and Ctrl+Shift+Z redo.
    const kept = s.explorer.eventsText;
    await page.keyboard.press('Delete');
    faults.equal(Object.keys(eventsOf((await state(page)).explorer.eventsText)), ['A'], 'events after Delete');
    const chord = async (...keys) => {
      for (const k of keys) await page.keyboard.down(k);
      for (const k of keys.reverse()) await page.keyboard.up(k);
    };
    await chord('Control', 'z');
    faults.equal((await state(page)).explorer.eventsText, kept, 'after Ctrl+Z');
    await chord('Control', 'y');
    faults.equal(Object.keys(eventsOf((await state(page)).explorer.eventsText)), ['A'], 'after Ctrl+Y');
    await chord('Control', 'z');
    await chord('Control', 'Shift', 'Z');
    faults.equal(Object.keys(eventsOf((await state(page)).explorer.eventsText)), ['A'], 'after Ctrl+Z, Ctrl+Shift+Z');
    // The explorer's speed goes below 0 by keys; leaving it takes 0.
    await page.keyboard.press('Escape');
    await page.keyboard.press('Home');
    faults.equal((await state(page)).speed, -99, 'Home in the explorer');
    await page.select('#topic', '5');
    faults.equal((await state(page)).speed, 0, 'the speed after leaving the explorer at -99');
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  await test('at 200 % a click places the event a click at 100 % places on the same diagram', async () => {
    const faults = new Faults();
    const placed = [];
    for (const [query, k] of [['size=1024x709&scale=200', 2], ['size=512x354', 1]]) {
      const { page, problems } = await open(`${query}&lang=en&topic=11&speed=25`);
      faults.equal((await state(page)).size, { width: 512, height: 354 }, `${query}: the client`);
      const box = await canvasBox(page);
      await page.mouse.click(box.left + 150 * k + k / 2, box.top + 120 * k + k / 2);
      placed.push((await state(page)).explorer.eventsText);
      faults.add(problems.join('\n'));
      await page.close();
    }
    if (!placed[1]) faults.add('no event placed at 100 %');
    faults.equal(placed[0], placed[1], 'the event placed at 200 % and at 100 %');
    faults.check();
  });

  // ---- Touch ----
  await test('touch: a tap places an event, a finger drags it; the canvas equals orvanta-render', async () => {
    const { page, problems } = await open(`size=${SIZE}&lang=en&topic=11&speed=50`, { width: 1400, height: 1000 }, true);
    const faults = new Faults();
    const box = await canvasBox(page);
    await page.touchscreen.tap(box.left + 250.5, box.top + 350.5);
    let s = await state(page);
    faults.equal(Object.keys(eventsOf(s.explorer.eventsText)), ['A'], 'events after a tap');
    const before = eventsOf(s.explorer.eventsText).A;
    const cdp = await page.createCDPSession();
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: box.left + x, y: box.top + y }],
    });
    await touch('touchStart', 250.5, 350.5);
    for (let k = 1; k <= 8; ++k)
      await touch('touchMove', 250.5, 350.5 - 10 * k);
    await touch('touchEnd');
    await painted(page);
    s = await state(page);
    const after = eventsOf(s.explorer.eventsText).A;
    if (!(after[1] > before[1] + 0.5)) faults.add(`A after an upward drag: ${after}, before ${before}`);
    faults.equal(Object.keys(eventsOf(s.explorer.eventsText)), ['A'], 'events after the drag');
    faults.equal(await page.evaluate(() => window.scrollY), 0, 'the page did not scroll');
    await compareWithRender(page, faults, 'after the touch drag');
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // ---- The panel: coordinates typed in K', worldline, ride ----
  await test('panel: coordinates typed in K\' land where the transformation puts them; a worldline ridden sets the speed', async () => {
    const { page, problems } = await open(`size=${SIZE}&lang=en&topic=11&speed=60&ev=A=0,0`);
    const faults = new Faults();
    const type = async (key, text) => {
      await page.$eval(`#explorer-events tbody tr:first-child input[data-key="${key}"]`, (e, t) => {
        e.focus();
        e.value = t;
        e.dispatchEvent(new Event('change'));
        e.blur();
      }, text);
    };
    await type('xp', '1');
    await type('ctp', '2');
    const a = eventsOf((await state(page)).explorer.eventsText).A;
    // x = gamma (x' + beta ct'), ct = gamma (ct' + beta x') with beta = 0.6.
    faults.equal(a.map((v) => v.toFixed(3)), ['2.750', '3.250'], 'A in K after x\' = 1, ct\' = 2');
    await page.click('#explorer-worldline');
    await page.$eval('#explorer-worldline-speed', (e) => { e.value = '-40'; e.dispatchEvent(new Event('change')); });
    faults.equal((await state(page)).explorer.worldlinesText, 'A=-40', 'the worldline');
    faults.equal((await address(page)).wl, 'A=-40', 'wl= in the address');
    const relations = await page.$eval('#explorer-relations', (e) => e.textContent);
    // u' = (u - v) / (1 - u v) = (-0.4 - 0.6) / (1 + 0.24)
    const uPrime = ((-0.4 - 0.6) / (1 + 0.24)) * 100;
    if (!relations.includes(uPrime.toFixed(1).replace('.', '.').slice(0, 4))) faults.add(`u' ${uPrime.toFixed(2)} is not in "${relations}"`);
    await page.click('#explorer-ride');
    faults.equal((await state(page)).speed, -40, 'the speed after riding the worldline');
    await compareWithRender(page, faults, 'after riding');
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // ---- Files: saved, opened, refused ----
  await test('a saved .orvanta file and its address open to orvanta-render\'s picture', async () => {
    const first = await open(`size=${SIZE}&lang=en&topic=11&speed=-20&ev=A=1,1;B=-1.5,2.5;C=2,-1&wl=B=60&type=minkowski`);
    const faults = new Faults();
    const saved = await catchDownload(first.page, () => first.page.evaluate(() => document.getElementById('explorer-save').click()));
    faults.equal(saved.name, 'exploration.orvanta', 'the file\'s name');
    const json = JSON.parse(saved.text);
    faults.equal(json.speed, -20, 'the file\'s speed');
    const link = url(new URL(first.page.url()).search.slice(1));
    await first.page.close();
    // Opened in a page showing another topic.
    const second = await open(`size=${SIZE}&lang=en&topic=3&speed=70`);
    faults.equal(await openFile(second.page, 'exploration.orvanta', Buffer.from(saved.text)), true, 'the file taken');
    const s = await state(second.page);
    faults.equal([s.topic, s.speed, s.explorer.type], [11, -20, 'minkowski'], 'topic, speed and type from the file');
    await compareWithRender(second.page, faults, 'the opened file');
    // Undo after opening goes back to no events.
    await second.page.evaluate(() => document.getElementById('explorer-undo').click());
    faults.equal((await state(second.page)).explorer.eventsText, '', 'events after undoing the open');
    faults.add(second.problems.join('\n'));
    await second.page.close();
    // The address the first page wrote.
    const third = await newPage(browser);
    await openOrvanta(third.page, link);
    await compareWithRender(third.page, faults, 'the address');
    faults.equal((await state(third.page)).explorer.eventsText, s.explorer.eventsText, 'events from the address');
    faults.add(third.problems.join('\n'));
    await third.page.close();
    faults.check();
  });

  await test('bad .orvanta files are refused with their reason; nothing changes', async () => {
    const { page, problems } = await open(`size=${SIZE}&lang=en&topic=11&speed=40&ev=A=1,2`);
    const faults = new Faults();
    const good = JSON.parse(await page.evaluate(() => window.orvanta.core.writeExploration(40)));
    const files = [
      ['not JSON', 'junk.orvanta', Buffer.from('this is not JSON'), WORDS.en.NotAnExploration],
      ['a newer version', 'new.orvanta', Buffer.from(JSON.stringify({ ...good, version: 99 })), WORDS.en.NewerExploration.split('(')[0].trim()],
      ['a wrong value', 'bad.orvanta', Buffer.from(JSON.stringify({ ...good, speed: 250 })), WORDS.en.BadExploration.split('(')[0].trim()],
      ['100 kB', 'big.orvanta', Buffer.alloc(100 * 1024, 32), WORDS.en.ExplorationTooLarge.split('(')[0].trim()],
    ];
    for (const [what, name, bytes, says] of files) {
      const before = { state: await state(page), canvas: await canvasPixels(page), address: await address(page) };
      faults.equal(await openFile(page, name, bytes), false, `${what}: taken`);
      const box = await page.evaluate(() => ({ open: document.getElementById('error-box').open, text: document.getElementById('error-box').innerText }));
      if (!box.open) faults.add(`${what}: no message`);
      else if (!box.text.includes(name) || !box.text.includes(says)) faults.add(`${what}: the message "${shown(box.text)}" lacks "${name}" or "${says}"`);
      await page.evaluate(() => document.getElementById('error-box').close());
      faults.equal(await state(page), before.state, `${what}: state()`);
      faults.equal(await address(page), before.address, `${what}: the address`);
      faults.add(comparePixels(await canvasPixels(page), before.canvas) && `${what}: the canvas changed`);
    }
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  await test('a 1 GB .orvanta file picked in the panel is refused by its size, not a byte of it read', async () => {
    const { page, problems } = await newPage(browser);
    // Every read of a picked file counted, from before the page loads.
    await page.evaluateOnNewDocument(() => {
      window.bytesRead = 0;
      for (const name of ['arrayBuffer', 'text', 'stream', 'bytes']) {
        const read = Blob.prototype[name];
        if (read)
          Blob.prototype[name] = function (...args) { window.bytesRead += this.size; return read.apply(this, args); };
      }
    });
    await openOrvanta(page, url(`size=${SIZE}&lang=en&topic=11&speed=40&ev=A=1,2`));
    const huge = path.join(temp.dir, 'huge.orvanta');
    const fd = openSync(huge, 'w');
    ftruncateSync(fd, 2 ** 30);
    closeSync(fd);
    const faults = new Faults();
    const before = await state(page);
    await (await page.$('#explorer-open')).uploadFile(huge);
    await page.waitForFunction(() => document.getElementById('error-box').open, { timeout: 10000 })
      .catch(() => faults.add('no message'));
    const box = shown(await page.$eval('#error-box', (e) => e.innerText));
    const says = WORDS.en.ExplorationTooLarge.replace('%1', '1048576 kB');
    if (!box.includes('huge.orvanta') || !box.includes(says)) faults.add(`the message "${box}" lacks the name or "${says}"`);
    faults.equal(await page.evaluate(() => window.bytesRead), 0, 'bytes read');
    faults.equal(await state(page), before, 'state()');
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  await test('an address with bad events says why and shows the explorer empty', async () => {
    const { page, problems } = await open(`size=${SIZE}&lang=en&topic=11&speed=40&ev=A=1,2;A=3,4`);
    const faults = new Faults();
    const box = await page.evaluate(() => ({ open: document.getElementById('error-box').open, text: document.getElementById('error-box').innerText }));
    if (!box.open || !box.text.includes('twice')) faults.add(`the message: ${box.open} "${shown(box.text)}"`);
    faults.equal((await state(page)).explorer.eventsText, '', 'events');
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // ---- The one limit, links that open, the exploration kept ----
  await test('at 99 % x\' = 200 typed in K\' is refused with where it would lie in K; x\' = 140 is saved and opens again', async () => {
    const { page, problems } = await open(`size=${SIZE}&lang=en&topic=11&speed=99&ev=A=0,0`);
    const faults = new Faults();
    const type = async (key, text) => {
      await page.$eval(`#explorer-events tbody tr:first-child input[data-key="${key}"]`, (e, t) => {
        e.focus();
        e.value = t;
        e.dispatchEvent(new Event('change'));
        e.blur();
      }, text);
    };
    const beta = 0.99, gamma = 1 / Math.sqrt(1 - beta * beta); // the explorer's speed is exact
    await type('xp', '200');
    faults.equal((await state(page)).explorer.eventsText, 'A=0,0', 'A after x\' = 200');
    const note = await page.$eval('#explorer-note', (e) => ({ hidden: e.hidden, text: e.textContent }));
    const says = WORDS.en.TypedTooFarInK.replace('%1', '200.00').replace('%2', '0.00')
      .replace('%3', (gamma * 200).toFixed(2)).replace('%4', (gamma * beta * 200).toFixed(2)).replace('%5', '1000');
    if (note.hidden || note.text !== says) faults.add(`the note: ${note.hidden ? 'hidden' : `"${note.text}"`}, not "${says}"`);
    await type('xp', '140');
    faults.equal(await page.$eval('#explorer-note', (e) => e.hidden), true, 'the note after x\' = 140');
    const held = (await state(page)).explorer.eventsText;
    const a = eventsOf(held).A;
    faults.equal(primed(a[0], a[1], beta).x.toFixed(6), '140.000000', 'x\' of A');
    const saved = await catchDownload(page, () => page.evaluate(() => document.getElementById('explorer-save').click()));
    const second = await open(`size=${SIZE}&lang=en&topic=3&speed=10`);
    faults.equal(await openFile(second.page, 'far.orvanta', Buffer.from(saved.text)), true, 'the file taken');
    faults.equal((await state(second.page)).explorer.eventsText, held, 'the events opened');
    faults.add(problems.join('\n'), second.problems.join('\n'));
    await second.page.close();
    // The same event given in K' by an address is refused with the reason.
    const third = await open(`size=${SIZE}&lang=en&topic=11&speed=99&in=K'&ev=A=200,0`);
    const box = await third.page.$eval('#error-box', (e) => ({ open: e.open, text: e.innerText }));
    if (!box.open || !box.text.includes('farther from O than 1000')) faults.add(`in=K': the message ${box.open} "${shown(box.text)}"`);
    faults.equal((await state(third.page)).explorer.eventsText, '', 'in=K\': the events');
    faults.add(third.problems.join('\n'));
    await third.page.close();
    faults.check();
    await page.close();
  });

  await test('a link with a tiny value opens, is written without an exponent and opens again after a reload', async () => {
    // As older pages wrote it.
    const { page, problems } = await open(`size=${SIZE}&lang=en&topic=11&speed=60&ev=A=3.041686794e-09,0.9797958971;B=1,1`);
    const faults = new Faults();
    faults.equal((await state(page)).explorer.eventsText, 'A=0.000000003,0.9797958971;B=1,1', 'the events');
    // A change writes the address again.
    await page.$eval('#explorer-events tbody tr:last-child input[data-key="x"]', (e) => {
      e.focus();
      e.value = '0.000000004';
      e.dispatchEvent(new Event('change'));
      e.blur();
    });
    const written = (await address(page)).ev;
    faults.equal(written, 'A=0.000000003,0.9797958971;B=0.000000004,1', 'ev= in the address');
    const before = await canvasPixels(page);
    await page.reload({ waitUntil: 'load' });
    await withTimeout(page.evaluate(() => window.orvanta.ready.then(() => true)), 30000, 'ready after reload');
    faults.equal((await state(page)).explorer.eventsText, written, 'the events after a reload');
    faults.add(comparePixels(await canvasPixels(page), before) && 'the canvas after a reload');
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  const refusedAddresses = [
    ['a NUL in ev=', 'topic=11&speed=40&ev=A%3D1%2C1%00%3BB%3D2%2C2', 'stray character U+0000 at position 6', 40],
    ['a blank in ev=', 'topic=11&speed=40&ev=A=1,1%20', 'stray character U+0020', 40],
    ['speed=1000000000', 'topic=11&speed=1000000000&ev=A=1,1',
      WORDS.en.AddressSpeedRefused.replace('%1', '1000000000').replace('%2', '-99').replace('%3', '99').replace('%4', '30'), 30],
    ['speed=-100 in a topic', 'topic=3&speed=-100',
      WORDS.en.AddressSpeedRefused.replace('%1', '-100').replace('%2', '0').replace('%3', '99').replace('%4', '30'), 30],
  ];
  for (const [what, query, says, speed] of refusedAddresses) {
    await test(`an address with ${what} says why`, async () => {
      const { page, problems } = await open(`size=${SIZE}&lang=en&${query}`);
      const faults = new Faults();
      const box = await page.$eval('#error-box', (e) => ({ open: e.open, text: e.innerText }));
      if (!box.open || !shown(box.text).includes(says)) faults.add(`the message ${box.open} "${shown(box.text)}" lacks "${says}"`);
      const s = await state(page);
      faults.equal(s.speed, speed, 'the speed shown');
      if (s.explorer && speed !== 30)
        faults.equal(s.explorer.eventsText, '', 'the events');
      faults.add(problems.join('\n'));
      faults.check();
      await page.close();
    });
  }

  await test('the exploration is kept in the browser: an address without events gets it back', async () => {
    const { page, problems } = await open(`size=${SIZE}&lang=en&topic=11&speed=45`);
    const faults = new Faults();
    const box = await canvasBox(page);
    for (const [x, y] of [[300, 200], [420, 330]])
      await page.mouse.click(box.left + x, box.top + y);
    await page.click('#explorer-minkowski');
    const placed = (await state(page)).explorer;
    faults.equal(placed.events.length, 2, 'events placed');
    // Opened afresh with no events and no speed in its address.
    await openOrvanta(page, url(`size=${SIZE}&lang=en&topic=11`));
    let s = await state(page);
    faults.equal([s.speed, s.explorer.eventsText, s.explorer.type], [45, placed.eventsText, 'minkowski'], 'what came back');
    faults.equal(s.explorer.undo, false, 'something to undo');
    // In another topic first, then in the explorer.
    await openOrvanta(page, url(`size=${SIZE}&lang=en&topic=2&speed=20`));
    await page.evaluate(() => window.orvanta.showTopic(11));
    s = await state(page);
    faults.equal(s.explorer.eventsText, placed.eventsText, 'the events in the explorer chosen later');
    // An address with events of its own wins.
    await openOrvanta(page, url(`size=${SIZE}&lang=en&topic=11&speed=45&ev=C=1,1`));
    faults.equal((await state(page)).explorer.eventsText, 'C=1,1', 'the address\'s events');
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  await test('the explorer\'s figure (SVG) holds its events and the panel\'s table', async () => {
    const { page, problems } = await open(`size=${SIZE}&lang=en&topic=11&speed=60&ev=A=1.5,2;B=-1,3`);
    const faults = new Faults();
    const saved = await catchDownload(page, async () => {
      await page.evaluate(() => document.getElementById('save').click());
      await page.evaluate(() => {
        document.querySelector('#save-box form').elements.format.value = 'svg';
        document.querySelector('#save-box form').elements.palette.value = 'print';
      });
      await page.click('#save-ok');
    });
    const text = saved.text.replace(/&#39;|&apos;/g, "'");
    for (const want of ['A:  x = 1.50   ct = 2.00', 'B:  x = -1.00   ct = 3.00', WORDS.en.ExplorerUnit])
      if (!text.includes(want)) faults.add(`the SVG lacks "${want}"`);
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // ---- Practice ----
  const sets = [
    { seed: 4242, count: 10, topics: '4,5,11' },
    { seed: 7, count: 12, topics: '', kinds: '' },
    { seed: 123456789, count: 6, topics: '11', kinds: 'speed,read' },
    { seed: 99, count: 8, topics: '4,7,11', kinds: '', lang: 'de' },
  ];
  for (const set of sets) {
    const query = `practice=${set.seed}&n=${set.count}${set.topics ? `&topics=${set.topics}` : ''}${set.kinds ? `&kinds=${set.kinds}` : ''}`;
    await test(`practice ${query} in ${set.lang ?? 'en'}: the same set as orvanta-render --practice`, async () => {
      const { page, problems } = await open(`lang=${set.lang ?? 'en'}&${query}`);
      const faults = new Faults();
      const mine = await page.evaluate(() => window.orvanta.core.practice());
      const theirs = renderPractice(options.build, set);
      faults.equal(mine.length, theirs.length, 'questions');
      theirs.forEach((q, i) => {
        const p = mine[i] ?? {};
        faults.equal({ number: p.number, kind: p.kind, topic: p.topic, speed: p.speed, events: p.events, text: p.text, answer: p.answer, tolerance: p.tolerance },
          q, `question ${q.number}`);
      });
      const s = await state(page);
      faults.equal([s.size.width, s.size.height], [1024, 709], 'the practice\'s client');
      faults.equal(s.practice?.number, 1, 'the first question');
      faults.equal(shown(await page.$eval('#practice-question', (e) => e.textContent)), shown(theirs[0].text), 'the question shown');
      faults.add(problems.join('\n'));
      faults.check();
      await page.close();
    });
  }

  // Answers every question of a set by one of three means; half of them
  // wrong on purpose. The score, right or wrong, the construction and the
  // explanation follow.
  const answerAll = async (page, means, faults) => {
    const questions = await page.evaluate(() => window.orvanta.core.practice());
    let right = 0;
    for (const [i, q] of questions.entries()) {
      const wrong = i % 2 === 1;
      const before = await canvasPixels(page);
      // Enter before an answer is given checks nothing.
      if (means === 'keys') {
        await page.keyboard.press('Enter');
        faults.equal((await state(page)).practice.answered, false, `question ${q.number}: Enter with no answer`);
      }
      let given;
      if (q.kind === 'speed') {
        const target = wrong ? (Number(q.answer) > 0 ? -99 : 99) : Math.round(Number(q.answer));
        // The speed by keys: Home or End, then steps.
        await page.focus('#diagram');
        const s0 = (await state(page)).speed;
        const key = target > s0 ? 'ArrowUp' : 'ArrowDown';
        for (let k = 0; k < Math.abs(target - s0); ++k)
          await page.keyboard.press(key);
        faults.equal((await state(page)).speed, target, `question ${q.number}: the speed set`);
        given = WORDS.en.PercentOfC.replace('%1', target);
        if (means === 'keys') await page.keyboard.press('Enter');
        else if (means === 'touch') await tapOn(page, '#practice-check');
        else await page.click('#practice-check');
      } else if (q.numeric) {
        const v = wrong ? Number(q.answer) + 10 * Number(q.tolerance) + 1 : Number(q.answer);
        await page.focus('#practice-number');
        given = v.toFixed(2);
        await page.keyboard.type(given);
        if (means === 'keys') await page.keyboard.press('Enter');
        else if (means === 'touch') await tapOn(page, '#practice-check');
        else await page.click('#practice-check');
      } else {
        const index = q.choices.findIndex((c) => (c.id === q.answer) !== wrong);
        given = q.choices[index].text;
        if (means === 'keys') {
          await page.focus('#diagram');
          await page.keyboard.press(String(index + 1));
        } else if (means === 'touch') {
          await tapOn(page, `#practice-choices button:nth-child(${index + 1})`);
        } else {
          await page.click(`#practice-choices button:nth-child(${index + 1})`);
        }
      }
      const s = await state(page);
      faults.equal([s.practice.answered, s.practice.result], [true, !wrong], `question ${q.number} (${q.kind}): answered, right`);
      const shownParts = await page.evaluate(() => ['practice-choices', 'practice-number-row', 'practice-speed-row']
        .map((id) => document.getElementById(id).checkVisibility() && document.getElementById(id).getBoundingClientRect().height > 0));
      faults.equal(shownParts, [q.choices.length > 0, q.kind !== 'speed' && q.numeric, q.kind === 'speed'],
        `question ${q.number} (${q.kind}): choices, number box, speed shown`);
      if (!wrong) ++right;
      faults.equal(s.practice.right, right, `question ${q.number}: the score`);
      const result = await page.$eval('#practice-result', (e) => e.textContent);
      const saidWrong = `${WORDS.en.AnswerWrong} ${WORDS.en.YourAnswer.replace('%1', given)} ${WORDS.en.TheAnswer.replace('%1', q.answerText)}`;
      faults.equal(result, wrong ? saidWrong : WORDS.en.AnswerRight, `question ${q.number}: the result`);
      faults.equal(await page.$eval('#practice-explanation', (e) => e.textContent), q.explanation, `question ${q.number}: the explanation`);
      if (!comparePixels(await canvasPixels(page), before) && q.topic === 11)
        faults.add(`question ${q.number}: the diagram did not change with the answer`);
      if (means === 'keys') await page.keyboard.press('n');
      else if (means === 'touch') await tapOn(page, '#practice-next');
      else await page.click('#practice-next');
      if (i + 1 < questions.length)
        faults.equal((await state(page)).practice.number, q.number + 1, `after question ${q.number}: the next`);
    }
    // The results: how it went, each question with the answer given and
    // the right one; one opens again as it was answered, and Next goes back.
    faults.equal((await state(page)).practice.done, true, 'the set is done');
    const score = await page.$eval('#practice-score', (e) => e.textContent);
    faults.equal(score, WORDS.en.SetDone.replace('%1', right).replace('%2', questions.length), 'the score at the end');
    const lines = await page.$$eval('#practice-results button', (bs) => bs.map((b) => b.textContent));
    faults.equal(lines.length, questions.length, 'a line for every question');
    for (const [i, q] of questions.entries())
      if (!lines[i]?.includes(WORDS.en.TheAnswer.replace('%1', q.answerText)))
        faults.add(`the results' line ${i + 1} does not give the answer: ${lines[i]}`);
    if (means === 'touch') await tapOn(page, '#practice-results li:nth-child(2) button');
    else await page.click('#practice-results li:nth-child(2) button');
    const review = (await state(page)).practice;
    faults.equal([review.number, review.answered, review.reviewing, review.result], [2, true, true, false], 'question 2 opened again');
    await page.click('#practice-next');
    faults.equal((await state(page)).practice.done, true, 'back to the results');
  };

  async function tapOn(page, selector) {
    await page.$eval(selector, (e) => e.scrollIntoView({ block: 'nearest' }));
    const r = await page.$eval(selector, (e) => { const b = e.getBoundingClientRect(); return { x: b.left + b.width / 2, y: b.top + b.height / 2 }; });
    await page.touchscreen.tap(r.x, r.y);
  }

  for (const [means, touch] of [['mouse', false], ['touch', true], ['keys', false]]) {
    await test(`practice answered by ${means}: right and wrong, the construction, the explanation, the score`, async () => {
      const { page, problems } = await open('lang=en&practice=31&n=8&topics=4,5,6,11', { width: 1400, height: 1000 }, touch);
      const faults = new Faults();
      await answerAll(page, means, faults);
      faults.add(problems.join('\n'));
      faults.check();
      await page.close();
    }, 240000);
  }

  await test('practice in another language chosen from the list: the question as orvanta-render --lang fr asks it', async () => {
    const { page, problems } = await open('lang=en&practice=4242&n=3&topics=4,5,11');
    const faults = new Faults();
    await page.select('#language', '1');
    const french = renderPractice(options.build, { seed: 4242, count: 3, topics: '4,5,11', lang: 'fr' });
    faults.equal(shown(await page.$eval('#practice-question', (e) => e.textContent)), shown(french[0].text), 'the question');
    faults.equal((await state(page)).practice.number, 1, 'the question number');
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // The worksheet through the browser's print: the questions as
  // orvanta-render --practice asks them, with room to answer, then from a new
  // page the answer key; the practice on screen as it was.
  const worksheets = [
    { seed: 4242, count: 10, topics: '4,5,11', lang: 'en' },
    { seed: 99, count: 6, topics: '4,7,11', kinds: 'speed,order,read', lang: 'de' },
  ];
  for (const set of worksheets) {
    await test(`practice ${set.seed} in ${set.lang} printed: every question, then the answer key from a new page`, async () => {
      const query = `lang=${set.lang}&practice=${set.seed}&n=${set.count}&topics=${set.topics}${set.kinds ? `&kinds=${set.kinds}` : ''}`;
      const { page, problems } = await open(query);
      const faults = new Faults();
      const words = WORDS[set.lang];
      // Something answered first: the print must leave it as it is.
      const first = (await page.evaluate(() => window.orvanta.core.practice()))[0];
      if (first.choices.length) {
        await page.click(`#practice-choices button:nth-child(${first.choices.findIndex((c) => c.id === first.answer) + 1})`);
      }
      const before = { state: await state(page), pixels: await canvasPixels(page),
        panel: await page.$eval('#practice-panel', (e) => e.innerText) };

      const pdf = path.join(temp.dir, `worksheet-${set.seed}.pdf`);
      writeFileSync(pdf, await page.pdf({ format: 'A4' }));
      const pages = execFileSync('pdftotext', ['-raw', pdf, '-'], { encoding: 'utf8' }).split('\f').map(shown);
      const theirs = renderPractice(options.build, set);
      const mine = await page.evaluate(() => window.orvanta.core.practice());
      const title = words.WorksheetTitle.replace('%1', set.seed);
      const heading = `${words.AnswerKey} – ${title}`;
      const keyPage = pages.findIndex((p) => p.startsWith(heading));
      if (keyPage < 1) {
        faults.add(`no page starts with "${heading}": ${JSON.stringify(pages.map((p) => p.slice(0, 60)))}`);
      } else {
        const asked = pages.slice(0, keyPage).join(' ');
        // A word broken at its hyphen at the end of a line ("ct'-Achse") is
        // one word.
        const key = pages.slice(keyPage).join(' ').replace(/-\s(?=\p{L})/gu, '-');
        if (!asked.startsWith(title)) faults.add(`the worksheet starts "${asked.slice(0, 60)}"`);
        if (!asked.includes(`${words.WorksheetName} ________________`)) faults.add('no line for the name');
        // In order: each question with its room to answer, each answer with
        // its explanation.
        let at = 0;
        for (const q of theirs) {
          // On paper, as the render tool asks it on screen and more (a speed
          // question is worked out there).
          const text = shown(`${q.number}. ${q.text}`);
          const found = asked.indexOf(text, at);
          if (found < 0) faults.add(`question ${q.number} "${text}" is not printed (in order) before the key`);
          else at = found + text.length;
          // The choices to tick, a blank for the speed, or a line.
          const m = mine[q.number - 1];
          const room = shown(`${words.WorksheetAnswer} ${m.kind === 'speed' ? words.PercentOfC.replace('%1', '______')
            : m.choices.length ? m.choices.map((c) => `☐ ${c.text}`).join(' ') : '______________'}`);
          const roomAt = asked.indexOf(room, at);
          if (roomAt < 0) faults.add(`question ${q.number}: no "${room}" after it`);
          else at = roomAt + room.length;
        }
        if (key.includes(shown(theirs[0].text))) faults.add('a question is printed in the key');
        at = 0;
        for (const m of mine) {
          const answer = `${m.number}. ${m.answerText}`;
          for (const text of [shown(answer), shown(m.explanation).replace(/-\s(?=\p{L})/gu, '-')]) {
            const found = key.indexOf(text, at);
            if (found < 0) faults.add(`answer ${m.number}: "${text}" is not printed (in order) in the key`);
            else at = found + text.length;
          }
        }
      }
      // Every question's diagram twice: as asked, and with its construction
      // and the relations beside it.
      const figures = await page.evaluate(() => ({
        asked: document.querySelectorAll('#worksheet-questions svg').length,
        key: document.querySelectorAll('#worksheet-key svg').length,
      }));
      faults.equal([figures.asked, figures.key], [set.count, set.count], 'diagrams in the questions and the key');
      // Print colours: white paper with coloured events.
      const stem = path.join(temp.dir, `worksheet-${set.seed}`);
      execFileSync('pdftoppm', ['-r', '30', '-png', '-f', '1', '-singlefile', pdf, stem]);
      const png = pngjs.PNG.sync.read(readFileSync(`${stem}.png`));
      let dark = 0, coloured = 0;
      for (let i = 0; i < png.data.length; i += 4) {
        const [r, g, b] = png.data.subarray(i, i + 3);
        if (r + g + b < 384) ++dark;
        if (Math.max(r, g, b) - Math.min(r, g, b) > 60) ++coloured;
      }
      if (dark > png.width * png.height * 0.1) faults.add(`${dark} of ${png.width * png.height} pixels dark: not print colours`);
      if (!coloured) faults.add('no colour on the first page');
      // The practice on screen did not change.
      const after = { state: await state(page), pixels: await canvasPixels(page),
        panel: await page.$eval('#practice-panel', (e) => e.innerText) };
      faults.equal(after.state.practice, before.state.practice, 'the practice\'s state after printing');
      faults.equal([after.state.topic, after.state.speed], [before.state.topic, before.state.speed], 'the topic and speed after printing');
      faults.equal(after.panel, before.panel, 'the practice panel after printing');
      const diff = comparePixels(after.pixels, before.pixels);
      faults.add(diff && `the diagram after printing: ${diff}`);
      faults.add(problems.join('\n'));
      faults.check();
      await page.close();
    }, 120000);
  }

  await test('practice with a bad set says why', async () => {
    const { page, problems } = await open('lang=en&practice=5&topics=1&kinds=speed');
    const box = await page.evaluate(() => ({ open: document.getElementById('error-box').open, text: document.getElementById('error-box').innerText }));
    const faults = new Faults();
    if (!box.open || !box.text.includes(WORDS.en.PracticeRefused.split(':')[0])) faults.add(`the message: ${box.open} "${shown(box.text)}"`);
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
