// The web page as a teacher uses it, in headless Chromium: its words in every
// language, help and about, the scale for a projector and the exact angle,
// short screens, touch and the wheel, figures saved and printed, and the site
// offline from a folder of a server.
//
//   node page.test.mjs [--build BUILD] [--site SITE] [--only TEXT]
//
// BUILD is the desktop build (orvanta-render), SITE the built web edition
// (default BUILD-web). Prints one line per case and "N passed, N failed".

import { execFileSync } from 'node:child_process';
import { cpSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import pngjs from 'pngjs';

import {
  canvasPixels, comparePixels, Faults, harness, launchBrowser, newPage, openOrvanta, painted, parseArgs,
  renderReference, repoRoot, serve, shown, sleep, state, tempDir, withTimeout,
} from './lib.mjs';

const options = parseArgs();
const only = options.rest.includes('--only') ? options.rest[options.rest.indexOf('--only') + 1] : null;
const langDir = path.join(options.site, 'lang');
const temp = tempDir();
const server = await serve(options.site);
const chromium = await launchBrowser({ lang: 'en-US' });
const browser = chromium.browser;
const { test, counts } = harness(only);
const { WORDS } = await import(pathToFileURL(path.join(options.site, 'words.js')).href);

const BAR = 28;
const url = (query) => server.url(`index.html?${query}`);
const reference = (want) => renderReference(options.build, want, temp.dir);
const shippedFiles = { es: 'ovspañol.lng', pt: 'ovportuguês.lng', de: 'ovdeutsch.lng' };
const referenceLanguage = (code) =>
  (shippedFiles[code] ? { langFile: path.join(langDir, shippedFiles[code]) } : { lang: code });

async function open(query, viewport = { width: 1366, height: 768 }, extra = {}) {
  const { page, problems } = await newPage(browser, viewport);
  if (extra.touch || extra.deviceScaleFactor)
    await page.setViewport({ ...viewport, deviceScaleFactor: extra.deviceScaleFactor ?? 1, hasTouch: !!extra.touch, isMobile: !!extra.touch });
  await openOrvanta(page, url(query));
  return { page, problems };
}

// The canvas against orvanta-render for the client the page holds now.
async function compareWithRender(page, want, faults, what = 'canvas') {
  const s = await state(page);
  const canvas = await canvasPixels(page);
  const ref = await reference({ size: `${s.size.width}x${s.size.height}`, topic: s.topic, speed: s.speed, ...want });
  faults.add(comparePixels(canvas, ref) && `${what}: ${comparePixels(canvas, ref)}`);
}

// Where the page has put things, in CSS pixels, and what the core drew.
function geometry(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const core = window.orvanta.core;
    return {
      bar: box('bar'), strip: box('strip'), canvas: box('diagram'), view: box('view'), panel: box('panel'),
      picture: box('picture'), state: window.orvanta.state(), drawn: core.drawn,
      narrow: document.body.classList.contains('narrow'),
      relationSize: getComputedStyle(document.getElementById('label1')).fontSize,
    };
  });
}

// The core's first client row under the bar lies at the bar's lower edge,
// its last above the strip's upper edge; what it drew lies between them.
function checkClearOfBars(g, faults, what) {
  const s = g.state.shownScale;
  const areaTop = g.canvas.top + BAR * s;
  if (Math.abs(areaTop - g.bar.bottom) > 1)
    faults.add(`${what}: the diagram area starts at ${areaTop.toFixed(1)}, the bar ends at ${g.bar.bottom.toFixed(1)}`);
  if (g.drawn) {
    const top = g.canvas.top + g.drawn.y * s;
    const bottom = g.canvas.top + (g.drawn.y + g.drawn.height) * s;
    if (top < g.bar.bottom - 0.5)
      faults.add(`${what}: the drawing starts at ${top.toFixed(1)}, under the bar (to ${g.bar.bottom.toFixed(1)})`);
    if (bottom > g.strip.top + 0.5 && !g.narrow)
      faults.add(`${what}: the drawing ends at ${bottom.toFixed(1)}, under the strip (from ${g.strip.top.toFixed(1)})`);
    if (g.drawn.y < BAR || g.drawn.y + g.drawn.height > g.state.size.height - BAR)
      faults.add(`${what}: drawn rows ${g.drawn.y}..${g.drawn.y + g.drawn.height} leave the diagram area 28..${g.state.size.height - BAR}`);
  }
}

try {
  // ---- Words: no English of the page's own in another language ----

  // Every text the page has shown, as text, tool tip, or what a screen reader
  // is told, once every dialog has been opened and filled; and the texts of
  // the language tables (those of a language file are the file's).
  async function pageWords(page) {
    const faults = new Faults();
    const opened = (id) => page.waitForFunction((d) => document.getElementById(d).open, { timeout: 10000 }, id)
      .catch(() => faults.add(`#${id} did not open`));
    await page.click('#about');
    await opened('about-box');
    await page.evaluate(() => document.getElementById('about-box').close());
    await page.keyboard.press('F1');
    await opened('help-box');
    await page.waitForFunction(() => document.getElementById('help-frame').contentDocument?.querySelector('a[name="web"]'), { timeout: 10000 })
      .catch(() => faults.add('the help did not load'));
    await page.evaluate(() => document.getElementById('help-box').close());
    await page.keyboard.down('Control');
    await page.keyboard.press('s');
    await page.keyboard.up('Control');
    await opened('save-box');
    await page.evaluate(() => document.getElementById('save-box').close());
    await page.evaluate(() => dispatchEvent(new Event('beforeprint')));
    const collect = () => page.evaluate(() => {
      const texts = [];
      const walk = (node) => {
        for (const c of node.childNodes) {
          if (c.nodeType === Node.TEXT_NODE && c.data.trim())
            texts.push(c.data);
          else if (c.nodeType === Node.ELEMENT_NODE && !['SCRIPT', 'STYLE'].includes(c.tagName) && c.id !== 'message')
            walk(c);
        }
      };
      walk(document.body);
      for (const e of document.querySelectorAll('[title], [aria-label], [alt], [placeholder]'))
        for (const a of ['title', 'aria-label', 'alt', 'placeholder'])
          if (e.hasAttribute(a))
            texts.push(e.getAttribute(a));
      for (const o of document.querySelectorAll('option'))
        texts.push(o.text);
      texts.push(document.title);
      return texts;
    });
    const texts = await collect();
    // A refused language file and a picture that is not a flag: the error
    // box with the reasons.
    for (const file of [{ name: 'x.lng', bytes: [65, 66, 13, 10] }, { name: 'y.bmp', bytes: [1, 2, 3] }]) {
      await page.evaluate((f) => window.orvanta.loadFiles([{ name: f.name, bytes: new Uint8Array(f.bytes) }]), file);
      await opened('error-box');
      texts.push(...await collect());
      await page.evaluate(() => document.getElementById('error-box').close());
    }
    const tables = await page.evaluate(() => {
      const core = window.orvanta.core;
      const out = [];
      for (let r = 0; r < 40; ++r)
        out.push(core.ui(r));
      out.push(...core.aboutLines(), ...core.languageNames(), core.aboutLinks().author);
      return out;
    });
    return { texts, tables, faults };
  }

  // Words as letters: addresses, numbers and signs aside.
  const tokens = (list) => new Set(list.flatMap((t) => String(t).replace(/\S+:\/\/\S+/g, ' ').match(/\p{L}+/gu) ?? []));

  // Words that are the same in English and another language by nature:
  // formats, the program's name, mathematical names, and the key names a
  // language's keyboards carry.
  const sameInAll = ['PNG', 'SVG', 'png', 'svg', 'OK', 'Orvanta', 'Ctrl', 'sin', 'tan', 'ct', 'KiB', 'Aa', 'Minkowski', 'Brehme'];
  const sameIn = {
    it: ['mail', 'Home'],                          // e-mail; the Home key
    fr: ['Pause', 'Format', 'Relations', 'figure', 'Plus', 'exploration', 'question'],
    es: [],
    pt: ['mail', 'Page', 'Up', 'Down', 'Home', 'End', 'Shift', 'Delete', 'Enter'],
    de: ['Pause', 'Format', 'Tab', 'Plus', 'Minus'],
  };

  let english = null;
  const languagesInOrder = ['en', 'it', 'fr', 'es', 'pt', 'de'];
  for (const code of languagesInOrder) {
    const { page, problems } = await newPage(browser, { width: 1366, height: 768 });
    let opened = false;
    await test(`lang=${code}: the page opens`, async () => {
      await openOrvanta(page, url(`lang=${code}&topic=4&speed=60`));
      opened = true;
    }, 60000, true);

    await test(`lang=${code}: every text, tool tip and screen-reader text of the page is in the language`, async () => {
      if (!opened) throw new Error('no page');
      const words = await pageWords(page);
      if (code === 'en') {
        english = tokens(words.texts);
        words.faults.check();
        return;
      }
      if (!english) throw new Error('the English page was not read');
      const own = tokens(words.texts);
      for (const t of tokens(words.tables)) own.delete(t);
      const allowed = new Set([...sameInAll, ...sameIn[code]]);
      const left = [...own].filter((t) => t.length > 1 && english.has(t) && !allowed.has(t));
      if (left.length) words.faults.add(`English words on the page: ${left.join(', ')}`);
      words.faults.add(problems.filter((p) => !p.startsWith('console')).join('\n'));
      words.faults.check();
    });

    await test(`lang=${code}: about shows the credit, the home page and the site below the text`, async () => {
      if (!opened) throw new Error('no page');
      await page.click('#about');
      await page.waitForFunction(() => document.getElementById('about-box').open, { timeout: 10000 });
      const about = await page.evaluate(() => {
        const core = window.orvanta.core;
        const rows = [27, 28, 32, 36, 37, 38].map((r) => core.label(r).trim()).filter((t) => t);
        const box = document.getElementById('about-box');
        const links = ['about-mail', 'about-home', 'about-site'].map((id) => document.getElementById(id));
        const text = document.getElementById('about-text');
        return {
          rows,
          shown: box.innerText,
          hrefs: links.map((a) => a.getAttribute('href')),
          visible: links.map((a) => a.checkVisibility() && a.textContent.trim() !== ''),
          below: links.every((a) => !!(text.compareDocumentPosition(a) & Node.DOCUMENT_POSITION_FOLLOWING)),
          expected: core.aboutLinks(),
        };
      });
      await page.evaluate(() => document.getElementById('about-box').close());
      const faults = new Faults();
      for (const r of about.rows)
        if (!shown(about.shown).includes(shown(r))) faults.add(`the about box lacks "${r}"`);
      faults.equal(about.hrefs, [about.expected.mail, about.expected.home, about.expected.site], 'link addresses');
      faults.equal(about.visible, [true, true, true], 'links shown');
      faults.equal(about.below, true, 'the links below the text');
      faults.check();
    });

    await test(`lang=${code}: help opens at the web page's section and closes on Escape after a link inside`, async () => {
      if (!opened) throw new Error('no page');
      await page.keyboard.press('F1');
      await page.waitForFunction(() => document.getElementById('help-box').open, { timeout: 10000 });
      const frameElement = await page.$('#help-frame');
      await page.waitForFunction(() => document.getElementById('help-frame').contentDocument?.querySelector('a[name="web"]'), { timeout: 10000 });
      const frame = await frameElement.contentFrame();
      const faults = new Faults();
      const at = await frame.evaluate(() => {
        const anchor = document.querySelector('a[name="web"]');
        const heading = anchor.nextElementSibling;
        return { hash: location.hash, heading: heading?.textContent ?? '', top: Math.round(heading.getBoundingClientRect().top) };
      });
      faults.equal(at.hash, '#web', 'the help opened at');
      if (!/^10\./.test(at.heading)) faults.add(`the section's heading is "${at.heading}"`);
      if (Math.abs(at.top) > 40) faults.add(`the section's heading is ${at.top} px from the top of the help`);
      // A link inside: the focus goes into the help's page.
      await frame.click('a[name="web"] ~ table a[href="#figures"]');
      await page.waitForFunction(() => document.getElementById('help-frame').contentWindow.location.hash === '#figures', { timeout: 5000 })
        .catch(() => faults.add('the link inside the help was not followed'));
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.getElementById('help-box').open, { timeout: 5000 })
        .catch(() => faults.add('Escape after a link inside did not close the help'));
      faults.check();
    });
    await page.close();
  }

  // ---- The projector: a scale with Fit, kept in the address; the exact angle ----

  {
    const { page, problems } = await newPage(browser, { width: 1920, height: 1080 });
    let opened = false;
    await test('1920x1080 with scale=fit: the page opens', async () => {
      await openOrvanta(page, url('lang=en&topic=5&speed=60&scale=fit'));
      opened = true;
    }, 60000, true);

    await test('scale=fit at 1920x1080: the program\'s window size as large as the screen allows, bar and strip with it', async () => {
      if (!opened) throw new Error('no page');
      const g = await geometry(page);
      const faults = new Faults();
      const fit = Math.floor(Math.min(1920 / 1024, 1080 / 709) * 100) / 100;
      faults.equal(g.state.scale, 'fit', 'state().scale');
      faults.equal(g.state.shownScale, fit, 'the scale shown');
      if (Math.abs(g.bar.height - BAR * fit) > 2) faults.add(`bar ${g.bar.height} px high, expected about ${BAR * fit}`);
      if (Math.abs(g.strip.height - BAR * fit) > 2) faults.add(`strip ${g.strip.height} px high, expected about ${BAR * fit}`);
      faults.equal(g.relationSize, `${Math.round(11 * fit)}px`, 'the relations\' letters');
      faults.equal(await page.$eval('#scale', (e) => e.value), 'fit', '#scale');
      checkClearOfBars(g, faults, 'fit');
      faults.check();
    });

    await test('the scale list: 200 % in the address, kept on reload; Ctrl+0 back to the exact picture', async () => {
      if (!opened) throw new Error('no page');
      const faults = new Faults();
      await page.select('#scale', '200');
      await page.waitForFunction(() => window.orvanta.state().shownScale === 2, { timeout: 5000 })
        .catch(() => faults.add('choosing 200 % did not scale the page'));
      const query = () => page.evaluate(() => new URLSearchParams(location.search).get('scale'));
      faults.equal(await query(), '200', 'scale= in the address');
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => !!(window.orvanta && window.orvanta.ready), { timeout: 30000 });
      await withTimeout(page.evaluate(() => window.orvanta.ready.then(() => true)), 30000, 'ready after reload');
      const g = await geometry(page);
      faults.equal([g.state.scale, g.state.shownScale], [200, 2], 'after a reload');
      checkClearOfBars(g, faults, '200 %');
      await page.focus('#diagram');
      await page.keyboard.down('Control');
      await page.keyboard.press('0');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => window.orvanta.state().shownScale === 1, { timeout: 5000 })
        .catch(() => faults.add('Ctrl+0 did not go back to 100 %'));
      faults.equal(await query(), null, 'scale= at 100 %');
      await painted(page);
      await compareWithRender(page, { lang: 'en' }, faults, 'the canvas at 100 %');
      faults.check();
    });

    await test('the exact angle: its button and Ctrl+E, in the address, as orvanta-render --exact', async () => {
      if (!opened) throw new Error('no page');
      const faults = new Faults();
      await page.click('#exact');
      await page.waitForFunction(() => window.orvanta.state().exact, { timeout: 5000 })
        .catch(() => faults.add('#exact did not switch the exact angle on'));
      faults.equal(await page.$eval('#exact', (e) => e.getAttribute('aria-pressed')), 'true', '#exact aria-pressed');
      faults.equal(await page.evaluate(() => new URLSearchParams(location.search).get('exact')), '1', 'exact= in the address');
      await compareWithRender(page, { lang: 'en', exact: true }, faults, 'the canvas with the exact angle');
      await page.focus('#speed');
      await page.keyboard.down('Control');
      await page.keyboard.press('e');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => !window.orvanta.state().exact, { timeout: 5000 })
        .catch(() => faults.add('Ctrl+E in the speed box did not switch the exact angle off'));
      faults.equal(await page.evaluate(() => new URLSearchParams(location.search).get('exact')), null, 'exact= when off');
      faults.add(problems.join('\n'));
      faults.check();
    });
    await page.close();
  }

  // ---- Short screens, touch, the wheel ----

  const screens = [
    ['a phone held sideways, 844x390', { width: 844, height: 390 }, { touch: true }],
    ['a laptop at 200 % zoom, 683x384', { width: 683, height: 384 }, { deviceScaleFactor: 2 }],
  ];
  for (const [what, viewport, extra] of screens) {
    await test(`${what}: no topic draws under the bar or the strip, the panel stays beside the diagram`, async () => {
      const { page, problems } = await open('lang=en&topic=5&speed=30', viewport, extra);
      const faults = new Faults();
      for (const [topic, speed] of [[5, 30], [5, 60], [7, 0], [8, 30], [2, 99], [4, 60]]) {
        await page.evaluate((t, s) => window.orvanta.showTopic(t, s), topic, speed);
        const g = await geometry(page);
        checkClearOfBars(g, faults, `topic ${topic} at ${speed} %`);
        if (g.narrow) faults.add(`topic ${topic}: the phone's upright layout`);
        if (g.panel.left < g.canvas.left + 100) faults.add(`topic ${topic}: the panel is not beside the diagram`);
      }
      faults.add(problems.join('\n'));
      faults.check();
      await page.close();
    });
  }

  await test('a phone upright, 390x844: the panel under the diagram, the wheel over the diagram scrolls the page', async () => {
    const { page, problems } = await open('lang=en&topic=10&speed=30', { width: 390, height: 844 }, { touch: true });
    const faults = new Faults();
    const g = await geometry(page);
    faults.equal(g.narrow, true, 'the upright layout');
    if (g.panel.top < g.picture.bottom - 1) faults.add(`the panel (top ${g.panel.top}) is not under the diagram (bottom ${g.picture.bottom})`);
    checkClearOfBars(g, faults, 'upright');
    await page.mouse.move(g.picture.left + 100, g.picture.top + 100);
    await page.mouse.wheel({ deltaY: 200 });
    await page.waitForFunction(() => window.scrollY > 0, { timeout: 5000 }).catch(() => faults.add('the page did not scroll'));
    faults.equal((await state(page)).speed, 30, 'the speed after the wheel over the diagram');
    await page.mouse.move(g.picture.left + 100, 5);
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  for (const [what, viewport] of [['390x844', { width: 390, height: 844 }], ['844x390', { width: 844, height: 390 }]]) {
    await test(`touch screen ${what}: every control of the bar at least 44 px, a tap off centre, held arrows repeat, the slider`, async () => {
      const { page, problems } = await open('lang=en&topic=3&speed=30', viewport, { touch: true });
      const faults = new Faults();
      faults.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true, '(pointer: coarse)');
      const small = await page.evaluate(() => [...document.querySelectorAll('#bar button, #bar select, #bar input:not([type="file"]), #bar label.tool')]
        .map((e) => ({ id: e.id, r: e.getBoundingClientRect() }))
        .filter(({ r }) => r.width < 44 || r.height < 44)
        .map(({ id, r }) => `${id} ${Math.round(r.width)}x${Math.round(r.height)}`));
      if (small.length) faults.add(`smaller than 44 px: ${small.join(', ')}`);
      // A tap 6 px off the up arrow's centre raises the speed by one.
      await page.$eval('#speed-up', (e) => e.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
      const up = await page.$eval('#speed-up', (e) => { const r = e.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; });
      await page.touchscreen.tap(up.x + 6, up.y - 6);
      await page.waitForFunction(() => window.orvanta.state().speed !== 30, { timeout: 5000 }).catch(() => {});
      faults.equal((await state(page)).speed, 31, 'the speed after a tap 6 px off the up arrow\'s centre');
      // Held down, the arrow repeats; let go, it stops.
      await page.mouse.move(up.x, up.y);
      await page.mouse.down();
      await page.waitForFunction(() => window.orvanta.state().speed >= 36, { timeout: 15000 })
        .catch(() => faults.add('a held arrow did not repeat'));
      await page.mouse.up();
      const held = (await state(page)).speed;
      await sleep(400);
      faults.equal((await state(page)).speed, held, 'the speed after letting go');
      // The slider: by keys and by a tap near its end.
      await page.$eval('#speed-slider', (e) => e.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
      await page.focus('#speed-slider');
      await page.keyboard.press('ArrowRight');
      faults.equal((await state(page)).speed, held + 1, 'the slider after ArrowRight');
      const slider = await page.$eval('#speed-slider', (e) => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top + r.height / 2, w: r.width }; });
      await page.touchscreen.tap(slider.x + slider.w * 0.95, slider.y);
      await page.waitForFunction(() => window.orvanta.state().speed >= 85, { timeout: 5000 })
        .catch(async () => faults.add(`a tap near the slider's end gave ${(await state(page)).speed} %`));
      const address = await page.evaluate(() => new URLSearchParams(location.search).get('speed'));
      faults.equal(address, String((await state(page)).speed), 'speed= in the address');
      faults.add(problems.join('\n'));
      faults.check();
      await page.close();
    });
  }

  await test('the wheel: a notch is one step, a trackpad\'s small deltas add up instead of each making one', async () => {
    const { page, problems } = await open('lang=en&topic=3&speed=30', { width: 1366, height: 768 });
    const faults = new Faults();
    const g = await geometry(page);
    await page.mouse.move(g.canvas.left + 300, g.bar.bottom + 200);
    await page.mouse.wheel({ deltaY: -100 });
    await page.waitForFunction(() => window.orvanta.state().speed !== 30, { timeout: 5000 }).catch(() => {});
    faults.equal((await state(page)).speed, 31, 'after one notch up');
    // A trackpad: many events of a few pixels each.
    const small = (n, deltaY) => page.evaluate((count, d) => {
      const view = document.getElementById('view');
      for (let i = 0; i < count; ++i)
        view.dispatchEvent(new WheelEvent('wheel', { deltaY: d, deltaMode: 0, bubbles: true, cancelable: true }));
    }, n, deltaY);
    await small(30, 3);
    faults.equal((await state(page)).speed, 31, 'after 30 trackpad events of 3 px down (90 px, less than a notch)');
    await small(30, 3);
    faults.equal((await state(page)).speed, 30, 'after 60 of them (180 px: one notch and a half)');
    faults.add(problems.join('\n'));
    faults.check();
    await page.close();
  });

  // ---- Figures: saved as the desktop saves them, and printed ----

  function renderFigure({ size, topic, speed, palette, scale = 1 }) {
    const out = path.join(temp.dir, `figure-${size}-${topic}-${speed}-${palette}-${scale}.png`);
    execFileSync(path.join(options.build, 'orvanta-render'),
      ['--size', size, '--topic', String(topic), '--speed', String(speed), '--lang', 'en', '--figure', '--palette', palette, '--scale', String(scale), '--out', out],
      { stdio: 'ignore', timeout: 30000 });
    return pngjs.PNG.sync.read(readFileSync(out));
  }

  function crop(png, width, height) {
    const data = Buffer.alloc(width * height * 4);
    for (let y = 0; y < height; ++y)
      png.data.copy(data, y * width * 4, y * png.width * 4, (y * png.width + width) * 4);
    return { width, height, data };
  }

  const pixelAt = (png, x, y) => [...png.data.subarray((y * png.width + x) * 4, (y * png.width + x) * 4 + 3)];

  {
    const downloads = tempDir('orvanta-downloads-');
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads.dir });
    const size = '1024x709';
    const { page, problems } = await newPage(browser);
    let opened = false;
    await test('figures: the page opens', async () => {
      await openOrvanta(page, url(`size=${size}&lang=en&topic=10&speed=60`));
      opened = true;
    }, 60000, true);

    // Saves through the dialog with these options: the new file's name and
    // bytes.
    async function save(choices) {
      // An earlier file of the same name would be written over unseen.
      for (const f of readdirSync(downloads.dir))
        rmSync(path.join(downloads.dir, f), { force: true });
      await page.focus('#diagram');
      await page.keyboard.down('Control');
      await page.keyboard.press('s');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => document.getElementById('save-box').open, { timeout: 5000 });
      await page.evaluate((c) => {
        const form = document.querySelector('#save-box form');
        form.elements.format.value = c.format;
        form.elements.palette.value = c.palette;
        document.getElementById('save-panel').checked = c.withPanel;
        document.getElementById('save-line').checked = c.withLine;
        document.getElementById('save-scale').value = String(c.scale);
      }, choices);
      await page.click('#save-ok');
      // Waits for the file, up to a minute on a busy machine.
      for (let i = 0; i < 600; ++i) {
        const added = readdirSync(downloads.dir).filter((f) => !f.endsWith('.crdownload'));
        if (added.length) {
          await sleep(100);
          return { name: added[0], bytes: readFileSync(path.join(downloads.dir, added[0])) };
        }
        await sleep(100);
      }
      throw new Error(`nothing was saved with ${JSON.stringify(choices)}`);
    }

    // The figure's area, worked out as the desktop does: what was drawn with
    // a margin of 12, within the diagram area.
    const figureArea = () => page.evaluate(() => {
      const { drawn } = window.orvanta.core;
      const s = window.orvanta.state().size;
      const area = { x: 0, y: 28, right: s.width - (Math.floor(s.width / 3) + 20), bottom: s.height - 28 };
      const x = Math.max(area.x, drawn.x - 12), y = Math.max(area.y, drawn.y - 12);
      return { width: Math.min(area.right, drawn.x + drawn.width + 12) - x, height: Math.min(area.bottom, drawn.y + drawn.height + 12) - y };
    });

    for (const palette of ['screen', 'print']) {
      await test(`figures: PNG at scale 1 in ${palette} colours is the desktop's figure, its diagram pixel for pixel`, async () => {
        if (!opened) throw new Error('no page');
        const saved = await save({ format: 'png', palette, withPanel: true, withLine: false, scale: 1 });
        const png = pngjs.PNG.sync.read(saved.bytes);
        const desktop = renderFigure({ size, topic: 10, speed: 60, palette });
        const area = await figureArea();
        const faults = new Faults();
        faults.equal(saved.name, `orvanta-10-60${palette === 'print' ? '-print' : ''}.png`, 'the file\'s name');
        faults.equal(png.height, desktop.height, 'height');
        if (Math.abs(png.width - desktop.width) > 3) faults.add(`width ${png.width}, the desktop's ${desktop.width}`);
        const d = comparePixels(crop(png, area.width, area.height), crop(desktop, area.width, area.height));
        faults.add(d && `the diagram (${area.width}x${area.height}): ${d}`);
        // The column beside it: the panel's face or white paper.
        faults.equal(pixelAt(png, area.width + 2, 2), palette === 'print' ? [255, 255, 255] : [239, 239, 239], 'the column beside the diagram');
        faults.check();
      });
    }

    await test('figures: PNG at scale 3 in print colours with the topic and speed below: three times the size, on white', async () => {
      if (!opened) throw new Error('no page');
      const one = pngjs.PNG.sync.read((await save({ format: 'png', palette: 'print', withPanel: true, withLine: true, scale: 1 })).bytes);
      const three = pngjs.PNG.sync.read((await save({ format: 'png', palette: 'print', withPanel: true, withLine: true, scale: 3 })).bytes);
      const faults = new Faults();
      const desktop = renderFigure({ size, topic: 10, speed: 60, palette: 'print' });
      faults.equal(one.height, desktop.height + 24, 'height with the line below');
      faults.equal([three.width, three.height], [one.width * 3, one.height * 3], 'size at scale 3');
      let dark = 0;
      for (let i = 0; i < three.data.length; i += 4)
        if (three.data[i] + three.data[i + 1] + three.data[i + 2] < 384) ++dark;
      if (dark > three.width * three.height * 0.1) faults.add(`${dark} of ${three.width * three.height} pixels dark: not on white`);
      faults.check();
    });

    await test('figures: SVG with the relations as text, the formula picture inside, the topic and speed below', async () => {
      if (!opened) throw new Error('no page');
      const svg = (await save({ format: 'svg', palette: 'print', withPanel: true, withLine: true, scale: 1 })).bytes.toString('utf8');
      const expected = await page.evaluate(() => ({
        labels: window.orvanta.core.panel().labels.map((l) => l.text).filter((t) => t),
        title: window.orvanta.core.topicTitles()[10],
      }));
      const faults = new Faults();
      const texts = [...svg.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) => m[1].replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>'));
      for (const l of expected.labels)
        if (!texts.includes(l)) faults.add(`no text "${l}"`);
      if (!texts.some((t) => t.startsWith(expected.title) && t.includes('60 % of c'))) faults.add(`no line with "${expected.title}" and "60 % of c"`);
      if (!/<image [^>]*href="data:image\/svg\+xml/.test(svg)) faults.add('the formula picture is not in the file');
      if (!/<rect width="\d+" height="\d+" fill="#ffffff"\/>/.test(svg)) faults.add('the diagram is not on white paper');
      faults.check();
    });

    // The printed page, upright and across: the figure in print colours
    // on white within the margins, the topic and speed above, no controls.
    for (const landscape of [false, true]) {
      await test(`print on A4 ${landscape ? 'landscape' : 'portrait'}: the figure on white, the topic and speed, no controls`, async () => {
        if (!opened) throw new Error('no page');
        await page.evaluate(() => window.orvanta.showTopic(5, 60));
        const pdf = path.join(temp.dir, `print-${landscape}.pdf`);
        writeFileSync(pdf, await page.pdf({ format: 'A4', landscape }));
        const text = shown(execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }));
        const expected = await page.evaluate(() => ({
          labels: window.orvanta.core.panel().labels.map((l) => l.text).filter((t) => t),
          titles: window.orvanta.core.topicTitles(),
        }));
        const faults = new Faults();
        if (!text.includes(shown(expected.titles[5]))) faults.add(`the topic "${expected.titles[5]}" is not printed`);
        if (!text.includes('60 % c')) faults.add('the speed is not printed');
        for (const l of expected.labels)
          if (!text.includes(shown(l))) faults.add(`the relation "${l}" is not printed`);
        for (const control of [expected.titles[0], 'Fit', '100 %'])
          if (text.includes(control)) faults.add(`a control's text is printed: "${control}"`);
        const pages = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/Pages:\s+(\d+)/)?.[1];
        faults.equal(pages, '1', 'pages');
        const stem = path.join(temp.dir, `print-${landscape}`);
        execFileSync('pdftoppm', ['-r', '30', '-png', '-singlefile', pdf, stem]);
        const png = pngjs.PNG.sync.read(readFileSync(`${stem}.png`));
        let dark = 0, coloured = 0;
        let left = png.width, right = -1, top = png.height, bottom = -1;
        for (let y = 0; y < png.height; ++y) {
          for (let x = 0; x < png.width; ++x) {
            const [r, g, b] = pixelAt(png, x, y);
            if (r + g + b < 384) ++dark;
            if (Math.max(r, g, b) - Math.min(r, g, b) > 60) ++coloured;
            if (r + g + b < 700) {
              left = Math.min(left, x); right = Math.max(right, x);
              top = Math.min(top, y); bottom = Math.max(bottom, y);
            }
          }
        }
        if (dark > png.width * png.height * 0.1) faults.add(`${dark} of ${png.width * png.height} pixels dark: not white paper`);
        if (!coloured) faults.add('no print colour: the events are not coloured');
        const mm = png.width / (landscape ? 297 : 210);
        if (left < 8 * mm || top < 8 * mm || right > png.width - 8 * mm || bottom > png.height - 8 * mm)
          faults.add(`ink from (${left}, ${top}) to (${right}, ${bottom}) on a page of ${png.width}x${png.height}: within the margins?`);
        const inkWidth = right - left, pageWidth = png.width - 24 * mm;
        if (inkWidth < 0.6 * pageWidth) faults.add(`the figure is ${inkWidth} of ${Math.round(pageWidth)} px wide: not fitted to the page`);
        faults.check();
      });
    }
    await test('figures and print: no errors on the page', async () => {
      if (problems.length) throw new Error(problems.join('\n'));
    });
    await page.close();
    downloads.remove();
  }

  // ---- A school without a network: from a folder, offline, a new version, installable ----

  await test('offline: after one visit the page works without a network from a folder of the server, a new version replaces the copy', async () => {
    const copy = tempDir('orvanta-site-');
    cpSync(options.site, copy.dir, { recursive: true, filter: (p) => !p.includes(`${path.sep}obj`) });
    const folder = await serve(copy.dir, {}, { prefix: '/school/orvanta/' });
    const context = await browser.createBrowserContext();
    const faults = new Faults();
    try {
      const page = await context.newPage();
      await page.setViewport({ width: 1024, height: 768 });
      const address = folder.url('index.html?topic=3&speed=40&lang=de');
      await page.goto(address, { waitUntil: 'load' });
      await withTimeout(page.evaluate(() => window.orvanta.ready.then(() => true)), 30000, 'ready');
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });

      const openOffline = async (what) => {
        await page.setOfflineMode(true);
        await page.reload({ waitUntil: 'load' });
        await withTimeout(page.evaluate(() => window.orvanta.ready.then(() => true)), 30000, `ready offline ${what}`);
      };
      await openOffline('after one visit');
      const s = await state(page);
      faults.equal([s.topic, s.speed, s.langCode], [3, 40, 'de'], 'offline: topic, speed, language');
      await compareWithRender(page, referenceLanguage('de'), faults, 'offline: the canvas');
      await page.keyboard.press('F1');
      await page.waitForFunction(() => document.getElementById('help-frame').contentDocument?.querySelector('a[name="web"]'), { timeout: 10000 })
        .catch(() => faults.add('offline: the help did not open'));
      await page.keyboard.press('Escape');

      // A new version on the server.
      await page.setOfflineMode(false);
      const index = path.join(copy.dir, 'index.html');
      writeFileSync(index, readFileSync(index, 'utf8').replace('</head>', '<meta name="orvanta-test-version" content="2">\n</head>'));
      execFileSync('python3', [path.join(repoRoot, 'tools', 'web_site.py'), 'stamp', copy.dir, path.join(repoRoot, 'web', 'sw.js')]);
      const version = readFileSync(path.join(copy.dir, 'sw.js'), 'utf8').match(/const VERSION = '([^']+)'/)[1];
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(async (v) => {
        const keys = await caches.keys();
        return keys.length === 1 && keys[0].endsWith(` ${v}`);
      }, { timeout: 30000 }, version).catch(async () => faults.add(`the caches after a new version: ${await page.evaluate(() => caches.keys())}`));
      await openOffline('after the new version');
      faults.equal(await page.$eval('meta[name="orvanta-test-version"]', (m) => m.content).catch(() => null), '2', 'offline: the new version\'s page');
      await page.setOfflineMode(false);

      // Installable from the browser (not in a private window, as above).
      const normal = await browser.newPage();
      await normal.goto(folder.url('index.html?topic=3&speed=40'), { waitUntil: 'load' });
      await withTimeout(normal.evaluate(() => window.orvanta.ready.then(() => true)), 30000, 'ready');
      await normal.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      const cdp = await normal.createCDPSession();
      const installable = await cdp.send('Page.getInstallabilityErrors');
      faults.equal(installable.installabilityErrors.map((e) => e.errorId), [], 'installability errors');
      const manifest = await cdp.send('Page.getAppManifest');
      if (!manifest.url.endsWith('/school/orvanta/manifest.webmanifest')) faults.add(`the manifest is ${manifest.url}`);
      await normal.close();
    } finally {
      await context.close();
      await folder.close();
      copy.remove();
    }
    faults.check();
  }, 180000);

  await test('index.html opened as a file: the message in the browser\'s language, with the way on a Chromebook', async () => {
    const { page } = await newPage(browser);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', { get: () => ['de-DE', 'de'] });
    });
    await page.goto(pathToFileURL(path.join(options.site, 'index.html')).href, { waitUntil: 'load' });
    await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 10000 });
    const message = shown(await page.$eval('#message', (e) => e.innerText));
    const faults = new Faults();
    for (const name of ['NeedsServer', 'ServerChromebook'])
      if (!message.includes(shown(WORDS.de[name]))) faults.add(`the message lacks "${WORDS.de[name]}"`);
    if (!message.includes('python3 -m http.server')) faults.add('the message lacks python3 -m http.server');
    if (message.includes(shown(WORDS.en.NeedsServer))) faults.add('the English message shows too');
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
