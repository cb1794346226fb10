// The web edition's window: the tool bar, the diagram, the side panel and
// the bottom strip, driven by the core (core.js) as the desktop program's
// main window drives it. Every text the language tables hold comes from the
// core, so that a loaded language file changes all of them.
//
// The address carries what a teacher hands out:
//   index.html?topic=5&speed=60&lang=fr[&exact=1][&size=800x600]
// topic 0..10 as the list orders them, speed 0..99 % of c, lang it, fr, en
// or es, pt, de (the shipped language files); exact=1 tilts by the exact
// angle; size=WxH fixes the client size (for worksheets and tests).

import { loadCore, row, TOPIC_COUNT, LOADED_SLOT } from './core.js';
import { paintDrawing, svgDocument, escapeXml, FONT_FAMILY, ASCENT } from './vector.js';
import { WORDS } from './words.js';

const POSTULATES = 1;          // the topic with the light-front animation
const FRAME_MS = 50;           // the window's animation timer: 20 steps a second
const BAR = 28;                // the tool bar's and the bottom strip's height
const NARROW = 720;            // below this width the bar and panel go into the flow
const SCALES = [100, 150, 200, 300];
const PANEL_FACE = '#efefef';  // the side panel's colour, as style.css has it
const BUILT_IN = ['it', 'fr', 'en'];                      // slots 0, 1, 2
const SHIPPED = { es: 'ovspañol', pt: 'ovportuguês', de: 'ovdeutsch' };

const $ = (id) => document.getElementById(id);
const canvas = $('diagram');

const state = {
  topic: 0, speed: 30, lang: 2, langCode: 'en', exact: false, scale: 100,
  animating: false, animated: false, paused: false, frames: 0,
};
let core = null;
let timer = null;
let layout = null;          // {logical, css, device, exactPixels, offset}
let loadedCode = '';        // the code of a shipped file in the loaded slot
let loadedFlag = null;      // its flag as ImageData, or null
let helpAddress = null;

// ---- the address ----

const params = new URLSearchParams(location.search);

// A whole number in lo..hi, or null.
function wholeIn(text, lo, hi) {
  if (text === null || !/^\s*\d{1,4}\s*$/.test(text))
    return null;
  const v = Number(text);
  return v >= lo && v <= hi ? v : null;
}

function parseSize(text) {
  const m = /^(\d{1,4})x(\d{1,4})$/i.exec(text || '');
  if (!m)
    return null;
  const width = Number(m[1]), height = Number(m[2]);
  return width >= 1 && height >= 1 && width <= 8192 && height <= 8192 ? { width, height } : null;
}

const fixedSize = parseSize(params.get('size'));

function writeAddress() {
  const p = new URLSearchParams(location.search);
  p.set('topic', state.topic);
  p.set('speed', state.speed);
  if (state.langCode)
    p.set('lang', state.langCode);
  else
    p.delete('lang');
  try {
    history.replaceState(history.state, '', `?${p}${location.hash}`);
  } catch {
    // a file:// address may refuse it; nothing is lost
  }
}

// ---- texts ----

// Address values are looked up as own keys only: "__proto__", "constructor"
// and the like are no language.
const own = (table, key) => Object.hasOwn(table, key);
// The page's own words, which no language file has, in the language of the
// current one (words.js is made from the program's one table of words).
const word = (name) => {
  const code = core ? core.wordLanguage : 'en';
  return (own(WORDS, code) ? WORDS[code] : WORDS.en)[name];
};
const localeCode = () => state.langCode || 'en';

// The stored hint with the keys that do the same, as the window's tooltips.
const hint = (r, keys) => core.ui(r) + (keys ? ` (${keys})` : '');

function setTool(id, text) {
  const el = $(id);
  el.title = text;
  const hidden = el.querySelector('.hidden-text');
  if (hidden)
    hidden.textContent = text;
  else
    el.setAttribute('aria-label', text);
}

function fillList(select, names, value) {
  while (select.options.length > names.length)
    select.remove(select.options.length - 1);
  names.forEach((name, i) => {
    if (i >= select.options.length)
      select.add(new Option('', String(i)));
    select.options[i].text = name;
  });
  select.value = String(value);
}

function applyTexts() {
  document.documentElement.lang = localeCode();
  document.title = core.label(row.Caption);
  fillList($('topic'), core.topicTitles(), state.topic);
  fillList($('language'), core.languageNames(), core.language);
  setTool('pause', hint(row.HintPause, word('PauseKey')));
  setTool('help', hint(row.HintHelp, 'F1'));
  setTool('about', hint(row.HintAbout));
  const load = hint(row.HintLoad, word('LoadKey'));
  $('load-language-button').title = load;
  $('load-language-text').textContent = load;
  const speedHint = hint(row.HintSpeed, word('SpeedKeys'));
  for (const id of ['speed', 'speed-up', 'speed-down'])
    $(id).title = speedHint;
  $('speed').setAttribute('aria-label', core.ui(row.HintSpeed) || word('SpeedInPercent'));
  $('topic-label').textContent = word('Topic');
  $('language-label').textContent = word('Language');
  setTool('replay', word('Replay'));
  setTool('export-png', word('ExportPng'));
  setTool('export-svg', word('ExportSvg'));
  setTool('full-screen', `${word('FullScreen')} (F11)`);
}

// ---- the flag beside the language list ----

function drawFlag() {
  const ctx = $('flag').getContext('2d');
  ctx.clearRect(0, 0, 16, 16);
  const slot = core.language;
  const stripes = (colours) => colours.forEach((c, i) => {
    ctx.fillStyle = c;
    ctx.fillRect([0, 5, 11][i], 2, [5, 6, 5][i], 12);
  });
  if (slot === 0) {
    stripes(['#009246', '#ffffff', '#ce2b37']);
  } else if (slot === 1) {
    stripes(['#0055a4', '#ffffff', '#ef4135']);
  } else if (slot === 2) {
    ctx.fillStyle = '#012169';
    ctx.fillRect(0, 3, 16, 10);
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 3, 16, 10);
    ctx.clip();
    ctx.lineWidth = 2.5;
    ctx.strokeStyle = '#ffffff';
    ctx.beginPath();
    ctx.moveTo(0, 3); ctx.lineTo(16, 13); ctx.moveTo(16, 3); ctx.lineTo(0, 13);
    ctx.stroke();
    ctx.lineWidth = 1;
    ctx.strokeStyle = '#c8102e';
    ctx.stroke();
    ctx.restore();
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(6, 3, 4, 10);
    ctx.fillRect(0, 6, 16, 4);
    ctx.fillStyle = '#c8102e';
    ctx.fillRect(7, 3, 2, 10);
    ctx.fillRect(0, 7, 16, 2);
  } else if (loadedFlag) {
    const picture = new OffscreenCanvas(loadedFlag.width, loadedFlag.height);
    picture.getContext('2d').putImageData(loadedFlag, 0, 0);
    ctx.imageSmoothingEnabled = false;
    // As an icon: the picture fitted into 16 x 16, centred.
    const k = Math.min(16 / loadedFlag.width, 16 / loadedFlag.height, 1);
    const w = Math.round(loadedFlag.width * k), h = Math.round(loadedFlag.height * k);
    ctx.drawImage(picture, (16 - w) >> 1, (16 - h) >> 1, w, h);
  }
}

// ---- layout and drawing ----

const panelWidth = (clientWidth) => Math.floor(clientWidth / 3) + 20;
const narrow = () => !fixedSize && window.innerWidth < NARROW;

// At 100 % the canvas keeps the last picture: a redraw or a step puts only
// the rectangle it changed, straight from the core's memory; after a new
// layout (the canvas cleared) the whole picture goes.
let wholePicture = true;

// Lays the diagram out for the client size; false when nothing changed.
function layOut() {
  document.body.classList.toggle('narrow', narrow());
  const scale = state.scale / 100, dpr = window.devicePixelRatio || 1;
  let css;
  if (fixedSize) {
    css = { ...fixedSize };
  } else {
    const r = $('view').getBoundingClientRect();
    css = { width: Math.max(1, Math.floor(r.width)), height: Math.max(1, Math.floor(r.height)) };
  }
  let logical = { width: Math.max(1, Math.floor(css.width / scale)), height: Math.max(1, Math.floor(css.height / scale)) };
  let offset = 0;
  if (narrow()) {
    // The diagram area fills the view: the client is made wider by the
    // panel's place and taller by the two strips, which lie outside it.
    let w = logical.width;
    while (w - panelWidth(w) < logical.width)
      ++w;
    logical = { width: w, height: logical.height + 2 * BAR };
    css = { width: Math.ceil(logical.width * scale), height: Math.ceil(logical.height * scale) };
    offset = -BAR * scale;
  }
  const exactPixels = dpr === 1 && scale === 1;
  const next = { logical, css, dpr, scale, exactPixels, offset };
  if (layout && JSON.stringify(layout) === JSON.stringify(next))
    return false;
  layout = next;
  if (!core.start(logical.width, logical.height))
    return false;
  wholePicture = true;

  if (exactPixels) {
    // Pixel for pixel what the window shows.
    canvas.width = logical.width;
    canvas.height = logical.height;
  } else {
    canvas.width = Math.round(css.width * dpr);
    canvas.height = Math.round(css.height * dpr);
  }
  canvas.style.width = `${css.width}px`;
  canvas.style.height = `${css.height}px`;
  canvas.style.top = `${offset}px`;
  canvas.classList.toggle('vector', !exactPixels);
  if (fixedSize) {
    $('stage').style.width = `${fixedSize.width}px`;
    $('stage').style.height = `${fixedSize.height}px`;
  }
  placePanel();
  return true;
}

// The relations at fixed fractions of the panel's height, in letters of the
// scale; the formula pictures at their places.
function placePanel() {
  const scale = layout.scale;
  const panel = $('panel');
  panel.style.width = `${Math.round(panelWidth(layout.logical.width) * scale)}px`;
  const h = Math.max(0, layout.css.height - 2 * BAR);
  const tops = [Math.floor(h / 4), Math.floor(h / 3), Math.floor(5 * h / 12), Math.floor(h / 2), Math.floor(7 * h / 12)];
  for (let i = 0; i < 5; ++i) {
    const label = $(`label${i + 1}`);
    label.style.left = `${Math.round(10 * scale)}px`;
    label.style.top = `${tops[i]}px`;
    label.style.fontSize = `${Math.round(11 * scale)}px`;
  }
  const vector = !layout.exactPixels;
  const place = (id, x, width, name) => {
    const img = $(id);
    img.style.left = `${Math.round(x * scale)}px`;
    img.style.top = `${Math.round(80 * scale)}px`;
    img.style.width = `${Math.round(width * scale)}px`;
    img.style.height = `${Math.round(300 * scale)}px`;
    const src = `assets/${name}.${vector ? 'svg' : 'png'}`;
    if (img.getAttribute('src') !== src)
      img.setAttribute('src', src);
    img.classList.toggle('vector', vector);
  };
  place('formula-time', 20, 200, 'formula-time');
  place('formula-positions', 12, 170, 'formula-positions');
}

function paint(all) {
  const ctx = canvas.getContext('2d');
  if (layout.exactPixels) {
    core.paint(ctx, all || wholePicture);
    wholePicture = false;
    return;
  }
  // The vectors: every redraw and every step lists the whole diagram area.
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  const k = layout.dpr * layout.scale;
  ctx.setTransform(k, 0, 0, k, 0, 0);
  const ops = core.drawing();
  paintDrawing(ctx, ops, ops.some((op) => op.k === 'image') ? core.imageData() : null);
}

function showPanel() {
  const panel = core.panel();
  panel.labels.forEach((l, i) => {
    const label = $(`label${i + 1}`);
    label.textContent = l.text;
    label.style.color = l.colour;
    label.hidden = l.text === '';
  });
  $('formula-time').hidden = !panel.image1;
  $('formula-positions').hidden = !panel.image2;
  return panel;
}

function numbersText() {
  const beta = core.beta;
  const gamma = core.gamma;
  const format = (v, digits) => {
    try {
      return new Intl.NumberFormat(localeCode(), { minimumFractionDigits: digits, maximumFractionDigits: digits, useGrouping: false }).format(v);
    } catch {
      return v.toFixed(digits);
    }
  };
  const tilt = !state.exact ? word('DefaultTilt') : state.topic === 0 ? word('GalileanTilt') : word('ExactTilt');
  return `β = ${format(beta, 2)}   γ = ${format(gamma, 3)}   ${tilt}`;
}

function showNumbers(panel) {
  const text = numbersText();
  $('numbers').textContent = text;
  const relations = panel.labels.map((l) => l.text).filter((t) => t);
  const title = core.topicTitles()[state.topic];
  canvas.setAttribute('aria-label', `${title}, ${state.speed} % c: ${text}${relations.length ? `. ${relations.join('; ')}` : ''}`);
}

function updateControls() {
  $('topic').value = String(state.topic);
  $('speed').value = String(state.speed);
  $('speed').setAttribute('aria-valuenow', String(state.speed));
  $('language').value = String(core.language);
  $('pause').disabled = !state.animated;
  $('pause').setAttribute('aria-pressed', String(state.paused));
  $('replay').disabled = state.topic !== POSTULATES;
}

// ---- the animation ----

function stopAnimation() {
  clearInterval(timer);
  timer = null;
  state.animating = false;
}

function runAnimation() {
  stopAnimation();
  state.animating = true;
  timer = setInterval(() => {
    if (!core.step()) {
      stopAnimation();
      return;
    }
    ++state.frames;
    paint(false);
  }, FRAME_MS);
}

// Draws the current topic at the current speed, as the window's redraw.
function redraw() {
  stopAnimation();
  core.setExactAngle(state.exact);
  state.animated = core.show(state.topic, state.speed);
  state.frames = 0;
  state.paused = false;
  paint(false);
  showNumbers(showPanel());
  updateControls();
  if (state.animated)
    runAnimation();
}

function togglePause() {
  if (!state.animated)
    return;
  state.paused = !state.paused;
  if (state.paused)
    stopAnimation();
  else
    runAnimation();
  updateControls();
}

// ---- what the student changes ----

function setTopic(topic) {
  if (topic === state.topic)
    return;
  state.topic = topic;
  redraw();
  writeAddress();
}

function setSpeed(speed) {
  speed = Math.min(99, Math.max(0, speed));
  if (speed === state.speed) {
    updateControls();
    return;
  }
  state.speed = speed;
  redraw();
  writeAddress();
}

const stepSpeed = (delta) => setSpeed(state.speed + delta);
const stepTopic = (delta) => setTopic(Math.min(TOPIC_COUNT - 1, Math.max(0, state.topic + delta)));

function chooseLanguage(slot, code) {
  core.setLanguage(slot);
  state.lang = core.language;
  state.langCode = code;
  applyTexts();
  drawFlag();
  redraw();
}

function setScale(percent) {
  if (!SCALES.includes(percent) || percent === state.scale)
    return;
  state.scale = percent;
  if (layOut())
    redraw();
}

function zoom(direction) {
  const at = SCALES.indexOf(state.scale);
  if (direction === 0)
    setScale(100);
  else
    setScale(SCALES[Math.min(SCALES.length - 1, Math.max(0, at + direction))]);
}

// ---- language files ----

// A picked file: its name, its size and how to read it. A File from the
// file chooser, or {name, bytes} from the tests.
function picked(file) {
  if (file instanceof Blob)
    return { name: file.name || '', size: file.size, read: async () => new Uint8Array(await file.arrayBuffer()) };
  const bytes = file.bytes instanceof Uint8Array ? file.bytes : new Uint8Array(file.bytes || []);
  return { name: String(file.name || ''), size: bytes.length, read: async () => bytes };
}

// The bytes of a picked language file ('language') or flag ('flag'), or
// null. A file larger than the core takes is refused before a byte of it is
// read, as the desktop program refuses it; one that cannot be read is named
// as well. `quiet` leaves the error box shut (a flag beside a language file
// that is taken without it, as on the desktop).
async function readPicked(file, kind, quiet = false) {
  const why = core.sizeRefusal(kind, file.size);
  if (!why) {
    try {
      return await file.read();
    } catch {
      if (!quiet)
        showError(file.name, 'the file cannot be opened');
      return null;
    }
  }
  if (!quiet)
    showError(file.name, why);
  return null;
}

function flagImage(bytes) {
  const flag = core.decodeFlag(bytes);
  return flag ? new ImageData(flag.rgba, flag.width, flag.height) : null;
}

function showError(name, reason) {
  $('error-text').textContent = core.label(row.FileError);
  $('error-file').textContent = name;
  $('error-reason').textContent = reason || '';
  const box = $('error-box');
  if (!box.open)
    box.showModal();
}

// A language file and its flag picked together, or a flag alone for the
// loaded language. A refused file changes nothing. True when accepted.
async function loadFiles(list) {
  const files = Array.from(list || [], picked);
  if (!files.length)
    return false;
  const lng = files.find((f) => /\.lng$/i.test(f.name));
  const bmp = files.find((f) => /\.bmp$/i.test(f.name));
  if (!lng) {
    const other = files.find((f) => !/\.bmp$/i.test(f.name));
    if (other) {
      showError(other.name, '');
      return false;
    }
    const bytes = await readPicked(bmp, 'flag');
    if (!bytes)
      return false;
    const flag = flagImage(bytes);
    if (!flag) {
      showError(bmp.name, 'not a picture the program can read');
      return false;
    }
    loadedFlag = flag;
    drawFlag();
    return true;
  }
  const bytes = await readPicked(lng, 'language');
  if (!bytes)
    return false;
  const result = core.loadLanguage(bytes);
  if (!result.accepted) {
    showError(lng.name, result.reason);
    return false;
  }
  const shipped = Object.entries(SHIPPED).find(([, stem]) => lng.name.normalize() === `${stem}.lng`.normalize());
  loadedCode = shipped ? shipped[0] : '';
  const flagBytes = bmp ? await readPicked(bmp, 'flag', true) : null;
  loadedFlag = flagBytes ? flagImage(flagBytes) : null;
  chooseLanguage(LOADED_SLOT, loadedCode);
  writeAddress();
  return true;
}

// One of the shipped language files from lang/, quietly; false when it
// cannot be had (no server) or is refused.
async function loadShipped(code) {
  const stem = SHIPPED[code];
  try {
    const get = async (ext) => {
      const response = await fetch(`lang/${encodeURIComponent(stem)}.${ext}`);
      if (!response.ok)
        throw new Error(response.statusText);
      return new Uint8Array(await response.arrayBuffer());
    };
    const lng = await get('lng');
    if (!core.loadLanguage(lng).accepted)
      return false;
    loadedCode = code;
    loadedFlag = await get('bmp').then(flagImage, () => null);
    return true;
  } catch {
    return false;
  }
}

const knownCode = (code) => BUILT_IN.includes(code) || own(SHIPPED, code);

// The address's language, else the first of the browser's we have, else English.
async function startLanguage() {
  const asked = (params.get('lang') || '').toLowerCase();
  let code = knownCode(asked) ? asked : null;
  if (!code) {
    for (const tag of navigator.languages?.length ? navigator.languages : [navigator.language || 'en']) {
      const primary = String(tag).slice(0, 2).toLowerCase();
      if (knownCode(primary)) {
        code = primary;
        break;
      }
    }
  }
  code ||= 'en';
  if (own(SHIPPED, code) && !(await loadShipped(code)))
    code = 'en';
  core.setLanguage(own(SHIPPED, code) ? LOADED_SLOT : BUILT_IN.indexOf(code));
  state.lang = core.language;
  state.langCode = code;
}

// ---- help, about, exports, full screen ----

async function openHelp() {
  const name = core.helpFile();
  const address = new URL(`help/${encodeURIComponent(name)}`, location.href).href;
  try {
    const response = await fetch(address);
    if (!response.ok)
      throw new Error(response.statusText);
    // The help files are HTML under another extension: shown as what they are.
    const text = await response.text();
    if (helpAddress)
      URL.revokeObjectURL(helpAddress);
    helpAddress = URL.createObjectURL(new Blob([text], { type: 'text/html;charset=utf-8' }));
    $('help-frame').src = helpAddress;
    $('help-tab').href = helpAddress;
    $('help-tab').title = name;
    $('help-title').textContent = core.ui(row.HintHelp);
    $('help-box').showModal();
  } catch {
    window.open(address, '_blank', 'noopener');
  }
}

function openAbout() {
  $('about-title').textContent = core.label(row.Caption);
  $('about-version').textContent = `Orvanta ${core.version}`;
  const lines = core.aboutLines();
  while (lines.length && lines[lines.length - 1].trim() === '')
    lines.pop();
  $('about-text').textContent = lines.join('\n');
  $('about-box').showModal();
}

function download(blob, name) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

const exportName = (ext) => `orvanta-${state.topic}-${state.speed}.${ext}`;

// The side panel's place in the surface's pixels, and its relations' tops.
function panelGeometry() {
  const { width, height } = layout.logical;
  const pw = panelWidth(width);
  const h = Math.max(0, height - 2 * BAR);
  return {
    x: width - pw, y: BAR, width: pw, height: h,
    tops: [Math.floor(h / 4), Math.floor(h / 3), Math.floor(5 * h / 12), Math.floor(h / 2), Math.floor(7 * h / 12)],
  };
}

// The diagram with the side panel painted in, as the window shows them.
function exportPng() {
  const out = document.createElement('canvas');
  out.width = canvas.width;
  out.height = canvas.height;
  const ctx = out.getContext('2d');
  ctx.drawImage(canvas, 0, 0);
  const k = canvas.width / layout.logical.width;
  ctx.setTransform(k, 0, 0, k, 0, 0);
  ctx.imageSmoothingEnabled = !layout.exactPixels;
  const g = panelGeometry();
  const panel = core.panel();
  ctx.fillStyle = PANEL_FACE;
  ctx.fillRect(g.x, g.y, g.width, g.height);
  ctx.font = `bold 11px ${FONT_FAMILY}`;
  panel.labels.forEach((l, i) => {
    if (!l.text)
      return;
    ctx.fillStyle = l.colour;
    ctx.fillText(l.text, g.x + 10, g.y + g.tops[i] + ASCENT);
  });
  if (panel.image1)
    ctx.drawImage($('formula-time'), g.x + 20, g.y + 80, 200, 300);
  if (panel.image2)
    ctx.drawImage($('formula-positions'), g.x + 12, g.y + 80, 170, 300);
  out.toBlob((blob) => blob && download(blob, exportName('png')), 'image/png');
}

async function pictureAddress(name) {
  try {
    const response = await fetch(`assets/${name}.svg`);
    if (!response.ok)
      throw new Error(response.statusText);
    return `data:image/svg+xml;charset=utf-8,${encodeURIComponent(await response.text())}`;
  } catch {
    return null;
  }
}

// The diagram as vectors, the side panel's relations as text beside it.
async function exportSvg() {
  const ops = core.drawing();
  const pixels = ops.some((op) => op.k === 'image') ? core.imageData() : null;
  const g = panelGeometry();
  const panel = core.panel();
  const extra = [`<rect x="${g.x}" y="${g.y}" width="${g.width}" height="${g.height}" fill="${PANEL_FACE}"/>`];
  panel.labels.forEach((l, i) => {
    if (l.text)
      extra.push(`<text x="${g.x + 10}" y="${g.y + g.tops[i] + ASCENT}" fill="${l.colour}" font-weight="bold" xml:space="preserve">${escapeXml(l.text)}</text>`);
  });
  for (const [shown, name, x, w] of [[panel.image1, 'formula-time', 20, 200], [panel.image2, 'formula-positions', 12, 170]]) {
    const href = shown && (await pictureAddress(name));
    if (href)
      extra.push(`<image x="${g.x + x}" y="${g.y + 80}" width="${w}" height="300" href="${escapeXml(href)}"/>`);
  }
  const title = `${core.topicTitles()[state.topic]} — ${numbersText()}`;
  const text = svgDocument(layout.logical.width, layout.logical.height, ops, { pixels, extra, title });
  download(new Blob([text], { type: 'image/svg+xml;charset=utf-8' }), exportName('svg'));
}

function toggleFullScreen() {
  if (document.fullscreenElement)
    document.exitFullscreen?.();
  else
    document.documentElement.requestFullscreen?.().catch(() => {});
}

// ---- events ----

const anyDialogOpen = () => [...document.querySelectorAll('dialog')].some((d) => d.open);

// The keys that move through the topics and the speeds work wherever the
// control with the focus does not use them: a list keeps its own keys, a
// button its Space. In the speed box the page keys step by 10.
function onKey(e) {
  if (anyDialogOpen() || !layout)
    return;
  const t = e.target;
  const list = t.tagName === 'SELECT';
  const inSpeed = t === $('speed');
  const pressable = t.tagName === 'BUTTON' || t.tagName === 'A' || (t.tagName === 'INPUT' && t.type === 'file');
  if ((e.ctrlKey || e.metaKey) && !e.altKey) {
    const zoomKeys = { '+': 1, '=': 1, '-': -1, '_': -1, '0': 0 };
    if (own(zoomKeys, e.key)) {
      zoom(zoomKeys[e.key]);
      e.preventDefault();
    } else if (e.key.toLowerCase() === 'l') {
      $('load-language').click();
      e.preventDefault();
    }
    return;
  }
  if (e.key === 'F1') {
    openHelp();
    e.preventDefault();
    return;
  }
  if (e.key === 'F11') {
    toggleFullScreen();
    e.preventDefault();
    return;
  }
  if (e.altKey)
    return;
  const act = (f) => {
    f();
    e.preventDefault();
  };
  switch (e.key) {
  case 'ArrowUp':
  case 'ArrowDown':
    if (!list)
      act(() => stepSpeed((e.key === 'ArrowUp' ? 1 : -1) * (e.shiftKey ? 10 : 1)));
    break;
  case 'Home':
  case 'End':
    if (!list)
      act(() => setSpeed(e.key === 'Home' ? 0 : 99));
    break;
  case 'PageUp':
  case 'PageDown':
    if (inSpeed)
      act(() => stepSpeed(e.key === 'PageUp' ? 10 : -10));
    else if (!list)
      act(() => stepTopic(e.key === 'PageUp' ? -1 : 1));
    break;
  case ' ':
    if (!list && !inSpeed && !pressable && state.animated)
      act(togglePause);
    break;
  }
}

function onWheel(e) {
  if (!layout || e.deltaY === 0 || e.ctrlKey)
    return;
  e.preventDefault();
  stepSpeed(e.deltaY < 0 ? 1 : -1);
}

// A typed speed counts as an arrow click; anything else puts back the one drawn.
function onTypedSpeed() {
  const typed = wholeIn($('speed').value, 0, 9999);
  if (typed === null)
    updateControls();
  else
    setSpeed(typed);
}

function connect() {
  $('topic').addEventListener('change', (e) => setTopic(Number(e.target.value)));
  $('speed').addEventListener('change', onTypedSpeed);
  $('speed-up').addEventListener('click', () => stepSpeed(1));
  $('speed-down').addEventListener('click', () => stepSpeed(-1));
  $('speed').addEventListener('wheel', onWheel, { passive: false });
  $('view').addEventListener('wheel', onWheel, { passive: false });
  $('language').addEventListener('change', (e) => {
    const slot = Number(e.target.value);
    chooseLanguage(slot, slot < BUILT_IN.length ? BUILT_IN[slot] : loadedCode);
    writeAddress();
  });
  $('load-language').addEventListener('change', async (e) => {
    const files = [...e.target.files];
    e.target.value = '';
    await loadFiles(files);
  });
  $('pause').addEventListener('click', togglePause);
  $('replay').addEventListener('click', redraw);
  $('help').addEventListener('click', openHelp);
  $('about').addEventListener('click', openAbout);
  $('export-png').addEventListener('click', exportPng);
  $('export-svg').addEventListener('click', exportSvg);
  $('full-screen').addEventListener('click', toggleFullScreen);
  $('help-box').addEventListener('close', () => $('help-frame').removeAttribute('src'));
  document.addEventListener('keydown', onKey);

  // Every new size is laid out anew and drawn at once, a moment after the
  // last change.
  let pending = null;
  const relayout = () => {
    clearTimeout(pending);
    pending = setTimeout(() => {
      if (layOut())
        redraw();
    }, 100);
  };
  new ResizeObserver(relayout).observe($('view'));
  window.addEventListener('resize', relayout);
}

// ---- start ----

// Why nothing is drawn: on a file:// address the words index.html has
// already, otherwise what went wrong.
function showMessage(text) {
  const box = $('message');
  if (text)
    box.textContent = text;
  box.hidden = false;
}

async function main() {
  try {
    core = await loadCore();
  } catch (error) {
    showMessage(location.protocol === 'file:' ? '' : WORDS.en.NoCore.replace('%1', error.message || error));
    throw error;
  }
  state.topic = wholeIn(params.get('topic'), 0, TOPIC_COUNT - 1) ?? 0;
  state.speed = wholeIn(params.get('speed'), 0, 99) ?? 30;
  state.exact = params.get('exact') === '1';
  if (fixedSize)
    document.body.classList.add('fixed-size');
  await startLanguage();
  applyTexts();
  drawFlag();
  connect();
  layOut();
  redraw();
}

const ready = main();
ready.catch(() => {});

// For the browser tests: the page as a student drives it.
window.orvanta = {
  ready,
  get core() { return core; },
  state: () => ({
    topic: state.topic,
    speed: state.speed,
    lang: core ? core.language : state.lang,
    langCode: state.langCode,
    animating: state.animating,
    frames: state.frames,
    size: layout ? { ...layout.logical } : { width: 0, height: 0 },
    scale: state.scale,
    exact: state.exact,
  }),
  async showTopic(topic, speed = state.speed) {
    await ready;
    const t = wholeIn(String(topic), 0, TOPIC_COUNT - 1);
    const s = wholeIn(String(speed), 0, 99);
    if (t !== null)
      state.topic = t;
    if (s !== null)
      state.speed = s;
    redraw();
    writeAddress();
  },
  async loadFiles(files) {
    await ready;
    return loadFiles(files);
  },
};
