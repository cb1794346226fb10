// The web edition's window: the tool bar, the diagram, the side panel and
// the bottom strip, driven by the core (core.js) as the desktop program's
// main window drives it. Every text the language tables hold comes from the
// core, so that a loaded language file changes all of them; the page's own
// words come from words.js, made from the program's one table of words.
//
// The address carries what a teacher hands out:
//   index.html?topic=5&speed=60&lang=fr[&exact=1][&scale=fit|150|200|300][&size=800x600]
// topic 0..10 as the list orders them, speed 0..99 % of c, lang it, fr, en
// or es, pt, de (the shipped language files); exact=1 tilts by the exact
// angle; scale= the presentation scale (fit: the program's own window size
// made as large as the page allows); size=WxH fixes the client size (for
// worksheets and tests). The explorer is topic 11, at -99..99 % of c, with
// its events in the render tool's short forms:
//   index.html?topic=11&speed=60&ev=A=1.5,2;B=-1,3&wl=A=40&type=minkowski[&in=K']
// (in=K': the events' coordinates are given in K'). A practice set:
//   index.html?practice=SEED&n=10&topics=4,5,11[&kinds=order,read]

import { loadCore, row, TOPIC_COUNT, LOADED_SLOT, EXPLORER } from './core.js';
import { paintDrawing } from './vector.js';
import {
  BAR, diagramArea, figureSvg, layOutFigure, paintFigure, panelWidth, pictureFile, PICTURES,
} from './figure.js';
import { WORDS } from './words.js';

const POSTULATES = 1;          // the topic with the light-front animation
const FRAME_MS = 50;           // the window's animation timer: 20 steps a second
const NARROW = 720;            // below this width an upright screen puts the panel under the diagram
const SCALES = [100, 150, 200, 300];
const DESIGN = { width: 1024, height: 709 };   // the program's own client size, which Fit fills the page with
const MAX_FIT = 4;
const MIN_SCALE = 0.5;         // a short screen shrinks the diagram no further
const WHEEL_STEP = 120;        // wheel units a step, as the desktop's wheel counts them
const REPEAT_DELAY = 300;      // a held speed arrow, as the desktop's auto-repeat
const REPEAT_MS = 100;
const BUILT_IN = ['it', 'fr', 'en'];                      // slots 0, 1, 2
const SHIPPED = { es: 'ovspañol', pt: 'ovportuguês', de: 'ovdeutsch' };
const SAVED_OPTIONS = 'orvanta.figure';

const $ = (id) => document.getElementById(id);
const canvas = $('diagram');

const state = {
  topic: 0, speed: 30, lang: 2, langCode: 'en', exact: false, scale: 100,
  animating: false, animated: false, paused: false, frames: 0,
};
let core = null;
let timer = null;
let layout = null;          // {logical, css, dpr, scale, exactPixels, offset, ui}
// A practice set: {questions, index, answered, right, answers, speed,
// result} (index from 0; answers: how many were answered), or null.
let practice = null;
let loadedCode = '';        // the code of a shipped file in the loaded slot
let loadedFlag = null;      // its flag as ImageData, or null
let helpAddress = null;
let wheelUnits = 0;         // what the wheel turned short of a step
const pictures = {};        // the formula pictures by file: {data: a data: address, img}

// ---- the address ----

const params = new URLSearchParams(location.search);

// A whole number in lo..hi, or null.
function wholeIn(text, lo, hi) {
  if (text === null || !/^\s*\d{1,4}\s*$/.test(text))
    return null;
  const v = Number(text);
  return v >= lo && v <= hi ? v : null;
}

// The same with a minus sign allowed (the explorer's speeds), or null.
function signedIn(text, lo, hi) {
  const m = /^\s*[-\u2212]\s*(\d{1,4})\s*$/.exec(text ?? '');
  if (!m)
    return wholeIn(text, lo, hi);
  const v = -Number(m[1]);
  return v >= lo && v <= hi ? v : null;
}

const exploring = () => state.topic === EXPLORER;
// The question shown: at the end of a set, its last one.
const question = () => (practice ? practice.questions[Math.min(practice.index, practice.questions.length - 1)] : null);
const practiceDone = () => !!practice && practice.index >= practice.questions.length;
// Whether the speed is the student's to set: a speed question not answered yet.
const speedAsked = () => !!practice && !practiceDone() && question().kind === 'speed' && !practice.answered;
// The lowest speed of the frame: the explorer goes down to -99 % of c.
const lowestSpeed = () => ((practice ? question().topic === EXPLORER : exploring()) ? -99 : 0);

function parseSize(text) {
  const m = /^(\d{1,4})x(\d{1,4})$/i.exec(text || '');
  if (!m)
    return null;
  const width = Number(m[1]), height = Number(m[2]);
  return width >= 1 && height >= 1 && width <= 8192 && height <= 8192 ? { width, height } : null;
}

function parseScale(text) {
  if ((text || '').toLowerCase() === 'fit')
    return 'fit';
  const v = wholeIn(text, 0, 9999);
  return SCALES.includes(v) ? v : 100;
}

// A practice set's diagrams are drawn at the program's own client size.
const practiceAsked = params.has('practice');
const fixedSize = practiceAsked ? { ...DESIGN } : parseSize(params.get('size'));

// An address's query with the explorer's short forms left readable: "=",
// ",", ";" and "'" need no escape in a value.
function queryText(p) {
  return [...p].map(([k, v]) => `${encodeURIComponent(k)}=${encodeURIComponent(v).replace(/%3D/g, '=').replace(/%2C/g, ',').replace(/%3B/g, ';')}`).join('&');
}

function writeAddress() {
  if (practice)
    return;
  const p = new URLSearchParams(location.search);
  p.set('topic', state.topic);
  p.set('speed', state.speed);
  if (state.langCode)
    p.set('lang', state.langCode);
  else
    p.delete('lang');
  if (state.exact)
    p.set('exact', '1');
  else
    p.delete('exact');
  if (state.scale !== 100)
    p.set('scale', state.scale);
  else
    p.delete('scale');
  for (const key of ['ev', 'wl', 'type', 'in'])
    p.delete(key);
  if (exploring()) {
    const e = core.explorer();
    if (e.eventsText)
      p.set('ev', e.eventsText);
    if (e.worldlinesText)
      p.set('wl', e.worldlinesText);
    if (e.type !== 'brehme')
      p.set('type', e.type);
  }
  try {
    history.replaceState(history.state, '', `?${queryText(p)}${location.hash}`);
  } catch {
    // a file:// address may refuse it; the local storage keeps the events
  }
  keepExploration();
}

// The explorer's exploration, kept in the browser's local storage as a
// .orvanta file's text: a reload or a visit without events in the address
// gets it back (restoreExploration).
const KEPT_EXPLORATION = 'orvanta.exploration';
function keepExploration() {
  try {
    localStorage.setItem(KEPT_EXPLORATION, core.writeExploration(exploring() ? state.speed : keptSpeed));
  } catch {
    // no storage (a private window, or full): the address still has them
  }
}
let keptSpeed = 30;   // the explorer's speed while another topic shows

// ---- texts ----

// Address values are looked up as own keys only: "__proto__", "constructor"
// and the like are no language.
const own = (table, key) => Object.hasOwn(table, key);
// The page's own words in the language of the current one (words.js is made
// from the program's one table of words).
const word = (name) => {
  const code = core ? core.wordLanguage : 'en';
  return (own(WORDS, code) ? WORDS[code] : WORDS.en)[name];
};
// A word with its placeholders %1, %2... filled in.
const fill = (text, ...values) => text.replace(/%([1-9])/g, (m, n) => String(values[n - 1] ?? m));
const localeCode = () => state.langCode || (core ? core.wordLanguage : 'en');

// A hint with the keys that do the same, as the window's tooltips.
const withKeys = (text, keys) => text + (keys ? ` (${keys})` : '');
const hint = (r, keys) => withKeys(core.ui(r).trim(), keys);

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

function fillScaleList() {
  const select = $('scale');
  const fit = state.scale === 'fit' && layout ? ` (${Math.round(chosenScale() * 100)} %)` : '';
  const items = [['fit', word('FitScale') + fit], ...SCALES.map((s) => [String(s), `${s} %`])];
  items.forEach(([value, text], i) => {
    if (i >= select.options.length)
      select.add(new Option('', value));
    select.options[i].value = value;
    select.options[i].text = text;
  });
  select.value = String(state.scale);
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
  for (const id of ['speed', 'speed-slider'])
    $(id).title = speedHint;
  $('speed').setAttribute('aria-label', core.ui(row.HintSpeed).trim() || word('SpeedInPercent'));
  $('speed-slider').setAttribute('aria-label', word('SpeedName'));
  setTool('speed-up', word('Faster'));
  setTool('speed-down', word('Slower'));
  $('topic-label').textContent = word('Topic');
  $('language-label').textContent = word('Language');
  $('scale-label').textContent = word('Scale');
  $('scale').title = withKeys(word('Scale'), word('ScaleKeys'));
  fillScaleList();
  setTool('replay', word('ReplayAnimation'));
  setTool('save', withKeys(word('SavePicture'), word('SaveKey')));
  setTool('print', withKeys(word('Print'), word('PrintKey')));
  setTool('exact', withKeys(word('ExactAngle'), word('ExactKey')));
  setTool('full-screen', withKeys(word('FullScreen'), 'F11'));
  for (const ok of document.querySelectorAll('button.ok'))
    ok.textContent = word('Ok');
  // The dialogs.
  $('help-frame').title = word('Help');
  $('help-close').setAttribute('aria-label', word('Close'));
  $('help-close').title = word('Close');
  $('help-tab').setAttribute('aria-label', word('OpenInNewTab'));
  $('help-tab').title = word('OpenInNewTab');
  $('save-title').textContent = word('SavePictureTitle');
  $('save-format-label').textContent = word('FormatLabel');
  $('save-png').textContent = word('PngFilter');
  $('save-svg').textContent = word('SvgFilter');
  $('save-colours-label').textContent = word('ColoursLabel');
  $('save-screen').textContent = word('ScreenColours');
  $('save-print').textContent = word('PrintColours');
  $('save-panel-text').textContent = word('WithPanel');
  $('save-line-text').textContent = word('WithCaption');
  $('save-scale-label').textContent = word('ScaleLabel');
  $('save-ok').textContent = word('Save');
  $('save-cancel').textContent = word('Cancel');
  $('formula-time').alt = word('LorentzTimeFormulas');
  $('formula-positions').alt = word('LorentzPositionsFormulas');
  $('panel').setAttribute('aria-label', word('PanelName'));
  // The explorer's panel.
  $('explorer-type-label').textContent = word('DiagramTypeLabel');
  $('explorer-brehme-text').textContent = word('Brehme');
  $('explorer-minkowski-text').textContent = word('Minkowski');
  $('explorer-cone-text').textContent = word('LightCone');
  $('explorer-table-label').textContent = word('EventsTable');
  $('explorer-events').setAttribute('aria-label', word('ExplorerEventsName'));
  $('explorer-worldline-label').textContent = word('WorldlineOf');
  $('explorer-worldline').setAttribute('aria-label', word('WorldlineOf'));
  $('explorer-worldline-speed').setAttribute('aria-label', word('WorldlineOf'));
  $('explorer-ride').textContent = word('RideWorldline');
  $('explorer-delete').textContent = word('DeleteEvent');
  $('explorer-delete').title = withKeys(word('DeleteEvent'), word('DeleteKey'));
  $('explorer-undo').textContent = word('Undo');
  $('explorer-undo').title = withKeys(word('Undo'), word('UndoKeys'));
  $('explorer-redo').textContent = word('Redo');
  $('explorer-redo').title = withKeys(word('Redo'), word('RedoKeys'));
  $('explorer-open-text').textContent = word('OpenExploration');
  $('explorer-open-button').title = withKeys(word('OpenExploration'), word('OpenKey'));
  $('explorer-save').textContent = word('SaveExploration');
  $('explorer-save').title = withKeys(word('SaveExploration'), word('SaveExplorationKey'));
  $('explorer-hint').textContent = `${word('ExplorerHint')} ${word('ExplorerKeysHint')}`;
  // The practice's.
  $('practice-check').textContent = word('CheckAnswer');
  $('practice-next').textContent = word('NextQuestion');
  $('practice-number').setAttribute('aria-label', word('NumberAnswer'));
  $('practice-number').placeholder = word('NumberAnswer');
  $('practice-keys').textContent = word('PracticeKeys');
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

// An upright screen narrower than the window's tool bar: a phone held
// upright. Its page scrolls, the panel goes under the diagram.
const narrow = () => !fixedSize && window.innerWidth < NARROW && window.innerHeight >= window.innerWidth;

// Fit: the program's own client size, made as large as the page allows.
function fitScale() {
  const w = fixedSize ? fixedSize.width : window.innerWidth;
  const h = fixedSize ? fixedSize.height : window.innerHeight;
  return Math.min(MAX_FIT, Math.max(1, Math.floor(Math.min(w / DESIGN.width, h / DESIGN.height) * 100) / 100));
}

const chosenScale = () => (state.scale === 'fit' ? fitScale() : state.scale / 100);

// At 100 % the canvas keeps the last picture: a redraw or a step puts only
// the rectangle it changed, straight from the core's memory; after a new
// layout (the canvas cleared) the whole picture goes.
let wholePicture = true;

// The client and the canvas's place for a scale: the diagram area fills the
// view between the bar and the strip; the client's first and last 28 rows
// lie outside it. `narrower` (0..1] keeps the diagram area to that part of
// the view's width, for a screen too short for its width.
function geometry(fit, view) {
  const { scale, narrower } = fit;
  let logical;
  if (fixedSize) {
    logical = { width: Math.max(1, Math.floor(fixedSize.width / scale)), height: Math.max(1, Math.floor(fixedSize.height / scale)) };
  } else {
    logical = { width: Math.max(1, Math.floor(view.width / scale)), height: Math.max(1, Math.floor(view.height / scale)) + 2 * BAR };
    if (narrow()) {
      // The diagram area fills the view: the client is made wider by the
      // panel's place, which lies outside it.
      const area = Math.floor(logical.width * narrower);
      let w = area;
      while (w - panelWidth(w) < area)
        ++w;
      logical.width = w;
    } else if (narrower < 1) {
      // The diagram area is made narrower, the panel takes what is left.
      const area = Math.floor(logical.width * narrower);
      let w = area;
      while (w - panelWidth(w) < area)
        ++w;
      logical.width = Math.min(logical.width, w);
    }
  }
  const css = { width: Math.ceil(logical.width * scale), height: Math.ceil(logical.height * scale) };
  return { logical, css, offset: -BAR * scale, viewHeight: Math.max(0, (logical.height - 2 * BAR) * scale) };
}

// What a short screen needs. The diagrams grow upwards with the client's
// width and stand on a height that grows with its height: a client too
// wide for its height draws under the bar (and, with tiny letters, into the
// strip). The diagram area is made narrower first, and if that is not
// enough the scale smaller, until the current topic, drawn at any of these
// speeds (and the current one), leaves the bar and the strip clear. Found
// once for a topic, a tilt and a page size; the core is left started at
// some size.
const SAMPLE_SPEEDS = [0, 20, 40, 60, 80, 99];
const NARROWEST = 0.4;
const fittings = new Map();

function clearOfBars(logical) {
  // The explorer keeps all it draws to the diagram area.
  if (exploring())
    return true;
  const d = core.drawn;
  return !d || (d.y >= BAR && d.y + d.height <= logical.height - BAR);
}

function searchFit(chosen, view) {
  wholePicture = true;
  core.setExactAngle(state.exact);
  const speeds = [...SAMPLE_SPEEDS, state.speed];
  const fits = (fit) => {
    const { logical } = geometry(fit, view);
    if (!core.start(logical.width, logical.height))
      return true;
    return speeds.every((speed) => {
      core.show(state.topic, speed);
      return clearOfBars(logical);
    });
  };
  // The largest value of one setting in lo..hi that fits, to a hundredth.
  const largest = (lo, hi, at) => {
    if (fits(at(hi)))
      return hi;
    if (!fits(at(lo)))
      return null;
    while (hi - lo > 0.01) {
      const mid = (lo + hi) / 2;
      if (fits(at(mid)))
        lo = mid;
      else
        hi = mid;
    }
    return Math.floor(lo * 100) / 100;
  };
  const narrower = largest(NARROWEST, 1, (n) => ({ scale: chosen, narrower: n }));
  if (narrower !== null)
    return { scale: chosen, narrower };
  const scale = largest(MIN_SCALE, chosen, (k) => ({ scale: k, narrower: NARROWEST }));
  return { scale: scale ?? MIN_SCALE, narrower: NARROWEST };
}

// The bar and the strip at the page's scale; the bar keeps one row while it
// can (the topic list gives way first), and only then do its controls wrap.
let chromeKey = '';
function arrangeChrome(ui) {
  const key = `${ui} ${window.innerWidth} ${window.innerHeight} ${core.language} ${narrow()}`;
  if (key === chromeKey)
    return;
  chromeKey = key;
  document.body.classList.toggle('narrow', narrow());
  document.documentElement.style.setProperty('--ui', String(ui));
  const bar = $('bar');
  bar.style.flexWrap = 'nowrap';
  const overflows = bar.scrollWidth > bar.clientWidth + 1;
  bar.style.flexWrap = overflows ? 'wrap' : 'nowrap';
}

// Lays the diagram out for the page; false when nothing changed.
function layOut() {
  const chosen = chosenScale();
  const ui = Math.max(1, chosen);
  arrangeChrome(ui);
  const dpr = window.devicePixelRatio || 1;
  let view = null;
  if (fixedSize) {
    $('stage').style.width = `${fixedSize.width}px`;
  } else {
    if (narrow())
      $('picture').style.height = `${Math.floor(Math.min(0.7 * window.innerHeight, 1.2 * window.innerWidth))}px`;
    else
      $('picture').style.height = '';
    const r = $(narrow() ? 'picture' : 'view').getBoundingClientRect();
    view = { width: Math.max(1, Math.floor(r.width)), height: Math.max(1, Math.floor(r.height)) };
  }
  let fit = { scale: chosen, narrower: 1 };
  let searched = false;
  if (!fixedSize) {
    const fitKey = `${view.width}x${view.height} ${chosen} ${narrow()} ${state.topic} ${state.exact}`;
    if (!fittings.has(fitKey)) {
      fittings.set(fitKey, searchFit(chosen, view));
      searched = true;
    }
    fit = fittings.get(fitKey);
  }
  const { scale } = fit;
  const g = geometry(fit, view);
  const exactPixels = dpr === 1 && scale === 1;
  const key = JSON.stringify({ g, dpr, scale, ui, view });
  // The search leaves the core started at the size it tried last: often
  // this one, which then needs no new start.
  const started = searched && core.width === g.logical.width && core.height === g.logical.height;
  if (layout && layout.key === key) {
    if (searched && !started)
      core.start(g.logical.width, g.logical.height);
    return false;
  }
  layout = { ...g, dpr, scale, ui, exactPixels, key, viewWidth: view ? view.width : g.css.width };
  if (!started && !core.start(g.logical.width, g.logical.height))
    return false;
  wholePicture = true;

  if (exactPixels) {
    // Pixel for pixel what the window shows.
    canvas.width = g.logical.width;
    canvas.height = g.logical.height;
  } else {
    canvas.width = Math.round(g.css.width * dpr);
    canvas.height = Math.round(g.css.height * dpr);
  }
  canvas.style.width = `${g.css.width}px`;
  canvas.style.height = `${g.css.height}px`;
  canvas.style.top = `${g.offset}px`;
  canvas.classList.toggle('vector', !exactPixels);
  if (fixedSize)
    $('view').style.height = `${Math.round(g.viewHeight)}px`;
  else if (narrow())
    $('picture').style.height = `${Math.round(g.viewHeight)}px`;
  placePanel();
  fillScaleList();
  return true;
}

// A formula picture is fetched when it is first shown.
function showPicture(img) {
  if (!img.hidden && img.dataset.src && img.getAttribute('src') !== img.dataset.src)
    img.setAttribute('src', img.dataset.src);
}

// The relations at fixed fractions of the panel's height, in letters of the
// scale; the formula pictures at their places.
function placePanel() {
  const scale = layout.scale;
  const panel = $('panel');
  // Where the diagram area ends; a narrowed one leaves the panel more room.
  const left = Math.round((layout.logical.width - panelWidth(layout.logical.width)) * scale);
  panel.style.width = `${Math.max(0, layout.viewWidth - left)}px`;
  const h = Math.max(0, Math.round(layout.viewHeight));
  const tops = [Math.floor(h / 4), Math.floor(h / 3), Math.floor(5 * h / 12), Math.floor(h / 2), Math.floor(7 * h / 12)];
  for (let i = 0; i < 5; ++i) {
    const label = $(`label${i + 1}`);
    label.style.left = `${Math.round(10 * scale)}px`;
    label.style.top = `${tops[i]}px`;
    label.style.fontSize = `${Math.round(11 * scale)}px`;
  }
  const vector = !layout.exactPixels;
  const place = (id, x, picture) => {
    const img = $(id);
    img.style.left = `${Math.round(x * scale)}px`;
    img.style.top = `${Math.round(80 * scale)}px`;
    img.style.width = `${Math.round(picture.width * scale)}px`;
    img.style.height = `${Math.round(picture.height * scale)}px`;
    img.dataset.src = pictureFile(picture, 'screen', vector);
    showPicture(img);
    img.classList.toggle('vector', vector);
  };
  place('formula-time', 20, PICTURES.time);
  place('formula-positions', 12, PICTURES.positions);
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
  const own = exploring() || practice;
  panel.labels.forEach((l, i) => {
    const label = $(`label${i + 1}`);
    label.textContent = l.text;
    label.style.color = l.colour;
    label.hidden = l.text === '' || own;
  });
  $('formula-time').hidden = !panel.image1 || own;
  $('formula-positions').hidden = !panel.image2 || own;
  showPicture($('formula-time'));
  showPicture($('formula-positions'));
  $('explorer-panel').hidden = !exploring() || !!practice;
  $('practice-panel').hidden = !practice;
  canvas.classList.toggle('exploring', exploring() && !practice);
  if (exploring() && !practice)
    showExplorer(panel);
  return panel;
}

// ---- the explorer's panel ----

// The panel's lines that are neither the unit nor an event's coordinates
// (the table shows those): worldlines and the relations of the pair.
const isEventLine = (line) => /^[A-Z]:/.test(line);

let typedCell = null;   // the cell being typed into keeps its text

function showExplorer(panel) {
  const e = core.explorer();
  $('explorer-unit').textContent = panel.lines[0] ?? '';
  $('explorer-brehme').checked = e.type === 'brehme';
  $('explorer-minkowski').checked = e.type === 'minkowski';
  $('explorer-cone').checked = e.cone;
  const body = $('explorer-events').tBodies[0];
  while (body.rows.length > e.events.length)
    body.deleteRow(-1);
  e.events.forEach((ev, i) => {
    let tr = body.rows[i];
    if (!tr) {
      tr = body.insertRow();
      const name = tr.insertCell();
      name.addEventListener('click', () => chooseEvent(Number(tr.dataset.index)));
      ['x', 'ct', 'xp', 'ctp'].forEach((key, column) => {
        const input = document.createElement('input');
        input.type = 'text';
        input.inputMode = 'decimal';
        input.autocomplete = 'off';
        input.dataset.key = key;
        input.addEventListener('focus', () => { typedCell = input; });
        input.addEventListener('blur', () => { if (typedCell === input) typedCell = null; });
        input.addEventListener('change', () => typeCoordinate(Number(tr.dataset.index), column, input));
        tr.insertCell().appendChild(input);
      });
    }
    tr.dataset.index = String(i);
    tr.classList.toggle('selected', i === e.selected);
    const name = tr.cells[0];
    name.textContent = ev.name;
    name.style.color = ev.colour;
    name.style.background = '#000';
    for (const input of tr.querySelectorAll('input')) {
      if (input !== typedCell)
        input.value = ev[input.dataset.key];
      input.setAttribute('aria-label', `${ev.name} ${{ x: 'x', ct: 'ct', xp: "x'", ctp: "ct'" }[input.dataset.key]}`);
    }
  });
  const selected = e.events[e.selected] ?? null;
  $('explorer-worldline').disabled = !selected;
  $('explorer-worldline').checked = !!(selected && selected.worldline !== null);
  $('explorer-worldline-speed').disabled = !(selected && selected.worldline !== null);
  if (selected && selected.worldline !== null)
    $('explorer-worldline-speed').value = String(selected.worldline);
  $('explorer-ride').disabled = !(selected && selected.worldline !== null);
  $('explorer-delete').disabled = !selected;
  $('explorer-undo').disabled = !e.undo;
  $('explorer-redo').disabled = !e.redo;
  $('explorer-relations').textContent = panel.lines.slice(1).filter((l) => !isEventLine(l)).join('\n');
}

// A number typed with a point or the language's comma, or null.
function typedNumber(text) {
  const t = String(text).trim().replace(',', '.').replace('\u2212', '-');
  if (!/^[-+]?(\d+\.?\d*|\.\d+)$/.test(t))
    return null;
  const v = Number(t);
  return Number.isFinite(v) && Math.abs(v) <= 1000 ? v : null;
}

// A coordinate typed into the table: the other of its frame stays as shown.
function typeCoordinate(index, column, input) {
  const e = core.explorer();
  const ev = e.events[index];
  const v = typedNumber(input.value);
  typedCell = null;
  if (!ev || v === null) {
    showExplorerChange(false);
    return;
  }
  const primed = column >= 2;
  const row = input.closest('tr');
  const other = typedNumber(row.querySelectorAll('input')[column % 2 === 0 ? column + 1 : column - 1].value);
  const x = column % 2 === 0 ? v : other;
  const ct = column % 2 === 0 ? other : v;
  const refused = x === null || ct === null ? {} : core.typeCoordinates(index, primed, x, ct);
  if (refused) {
    // Beyond the one limit in K: the event stays, and the panel says why.
    if (refused.limit)
      tellExplorer(primed ? fill(word('TypedTooFarInK'), refused.typedX, refused.typedCt, refused.x, refused.ct, refused.limit)
        : fill(word('TypedTooFar'), refused.typedX, refused.typedCt, refused.limit));
    showExplorerChange(false);
    return;
  }
  showExplorerChange(true);
}

// A note under the events' table: why what was typed was not taken.
function tellExplorer(text) {
  $('explorer-note').textContent = text;
  $('explorer-note').hidden = !text;
}

// After a change of the exploration: drawn anew, and the address follows
// it when it changed what a link keeps.
function showExplorerChange(kept = true) {
  redraw();
  if (kept) {
    tellExplorer('');
    writeAddress();
  }
}

function chooseEvent(index) {
  core.selectEvent(index);
  showExplorerChange(false);
}

function explorerUndo(forward) {
  if (forward ? core.redo() : core.undo())
    showExplorerChange();
}

function rideWorldline() {
  const e = core.explorer();
  const ev = e.events[e.selected];
  if (ev && ev.worldline !== null)
    setSpeed(ev.worldline);
}

// The client's pixel under a pointer.
function clientPixel(ev) {
  const r = canvas.getBoundingClientRect();
  return {
    x: Math.floor(((ev.clientX - r.left) * layout.logical.width) / r.width),
    y: Math.floor(((ev.clientY - r.top) * layout.logical.height) / r.height),
  };
}

let pointerDown = null;   // the pointer that placed or picked an event

function onExplorerPointer(ev) {
  if (!exploring() || practice || !layout)
    return;
  if (ev.type === 'pointerdown') {
    if (ev.button !== 0 || pointerDown !== null)
      return;
    const p = clientPixel(ev);
    if (!core.press(p.x, p.y))
      return;
    ev.preventDefault();
    canvas.focus({ preventScroll: true });
    pointerDown = ev.pointerId;
    try {
      canvas.setPointerCapture(ev.pointerId);
    } catch {
      // a pointer that cannot be captured still ends with pointerup
    }
    showExplorerChange(false);
  } else if (ev.type === 'pointermove') {
    if (ev.pointerId !== pointerDown)
      return;
    ev.preventDefault();
    const p = clientPixel(ev);
    if (core.move(p.x, p.y))
      showExplorerChange(false);
  } else if (ev.pointerId === pointerDown) {
    pointerDown = null;
    core.release();
    showExplorerChange();
  }
}

// Opens a .orvanta file: refused for its size before a byte is read, or
// with the reason the core gives; nothing changes then.
async function openExploration(file) {
  const f = picked(file);
  const refuse = (why) => {
    showRefusal(fill(word('ExplorationRefused'), f.name, why));
    return false;
  };
  const tooLarge = core.sizeRefusal('exploration', f.size);
  if (tooLarge)
    return refuse(fill(word('ExplorationTooLarge'), tooLarge));
  let bytes;
  try {
    bytes = await f.read();
  } catch {
    return refuse('the file cannot be opened');
  }
  const r = core.readExploration(bytes);
  if (r.error) {
    const why = { not: () => word('NotAnExploration'), newer: () => fill(word('NewerExploration'), r.detail),
      large: () => fill(word('ExplorationTooLarge'), r.detail) }[r.error] ?? (() => fill(word('BadExploration'), r.detail));
    return refuse(why());
  }
  state.topic = EXPLORER;
  state.speed = r.speed;
  redraw();
  writeAddress();
  return true;
}

function saveExploration() {
  if (!exploring())
    return;
  download(new Blob([core.writeExploration(state.speed)], { type: 'application/json' }), 'exploration.orvanta');
}

// A message of the page's own in the error box.
function showRefusal(text) {
  $('error-text').textContent = text;
  $('error-file').textContent = '';
  $('error-reason').textContent = '';
  const box = $('error-box');
  if (!box.open)
    box.showModal();
}

// A number with a fixed count of decimals, as the language writes it.
const formatNumber = (v, digits) => v.toFixed(digits).replace('.', word('DecimalSeparator'));

const tiltText = () => (!state.exact ? word('DefaultTilt') : state.topic === 0 ? word('GalileanTilt') : word('ExactTilt'));

function numbersText() {
  return `β = ${formatNumber(core.beta, 2)}   γ = ${formatNumber(core.gamma, 3)}   ${tiltText()}`;
}

// The topic and the speed in one line, for figures and the printed page.
function figureLine() {
  return fill(word('FigureCaption'), core.topicTitles()[state.topic], state.speed,
    formatNumber(core.beta, 2), formatNumber(core.gamma, 3), tiltText());
}

function showNumbers(panel) {
  $('numbers').textContent = numbersText();
  const relations = exploring() ? panel.lines.slice() : panel.labels.map((l) => l.text).filter((t) => t);
  const title = core.topicTitles()[state.topic];
  let description = fill(word('DiagramDescription'), title, state.speed, formatNumber(core.beta, 2), formatNumber(core.gamma, 3), tiltText());
  if (relations.length)
    description += ` ${fill(word('RelationsDescription'), relations.join('; '))}`;
  canvas.setAttribute('aria-label', description);
}

function updateControls() {
  $('topic').value = String(state.topic);
  $('speed').value = String(state.speed);
  $('speed').setAttribute('aria-valuenow', String(state.speed));
  $('speed').setAttribute('aria-valuemin', String(lowestSpeed()));
  $('speed-slider').min = String(lowestSpeed());
  $('speed-slider').value = String(state.speed);
  $('language').value = String(core.language);
  $('pause').disabled = !state.animated;
  $('pause').setAttribute('aria-pressed', String(state.paused));
  $('replay').disabled = state.topic !== POSTULATES;
  $('exact').setAttribute('aria-pressed', String(state.exact));
  $('scale').value = String(state.scale);
  if (practice) {
    // The topic is the question's; the speed is the student's only to answer
    // a speed question.
    for (const id of ['topic', 'scale', 'exact', 'replay'])
      $(id).disabled = true;
    for (const id of ['speed', 'speed-slider', 'speed-up', 'speed-down'])
      $(id).disabled = !speedAsked();
  }
}

// ---- practice ----

// Draws the question: before its answer without what gives it away (a speed
// question at the student's speed), after it with the construction.
function drawQuestion() {
  const q = question();
  state.topic = q.topic;
  state.speed = core.showQuestion(q.number, practice.answered || practiceDone(), speedAsked() ? practice.speed : -1000);
  state.animated = false;
  state.frames = 0;
  paint(false);
  showNumbers(showPanel());
  updateControls();
  showPractice();
}

function showPractice() {
  const n = practice.questions.length;
  const done = practice.index >= n;
  for (const id of ['practice-count', 'practice-question', 'practice-choices', 'practice-result', 'practice-explanation'])
    $(id).hidden = done;
  $('practice-results').hidden = !done;
  if (done) {
    showResults();
    return;
  }
  const q = question();
  $('practice-count').textContent = fill(word('QuestionOf'), q.number, n);
  $('practice-question').textContent = q.text;
  const choices = $('practice-choices');
  if (choices.dataset.question !== String(q.number)) {
    choices.dataset.question = String(q.number);
    choices.replaceChildren(...q.choices.map((c, i) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.dataset.choice = c.id;
      b.textContent = `${i + 1}. ${c.text}`;
      b.addEventListener('click', () => answerPractice(c.id));
      return b;
    }));
    $('practice-number').value = '';
  }
  for (const b of choices.querySelectorAll('button')) {
    b.disabled = practice.answered;
    b.setAttribute('aria-pressed', String(practice.chosen === b.dataset.choice));
  }
  const numeric = q.kind !== 'speed' && q.numeric;
  $('practice-number-row').hidden = !numeric;
  $('practice-number').disabled = practice.answered;
  $('practice-speed-row').hidden = q.kind !== 'speed';
  $('practice-speed').textContent = fill(word('SpeedAnswer'), fill(word('PercentOfC'), state.speed));
  $('practice-check').hidden = !(numeric || q.kind === 'speed');
  // A speed question is answered by setting a speed: the one it starts at is no answer.
  $('practice-check').disabled = practice.answered || (q.kind === 'speed' && !practice.speedSet);
  $('practice-next').hidden = false;
  $('practice-next').disabled = !practice.answered;
  $('practice-next').textContent = practice.reviewing ? word('BackToResults')
    : practice.index + 1 < n ? word('NextQuestion') : word('ShowResult');
  const result = $('practice-result');
  result.className = practice.answered ? (practice.result ? 'right' : 'wrong') : '';
  const given = practice.given[practice.index];
  result.textContent = !practice.answered ? '' : practice.result ? word('AnswerRight')
    : `${word('AnswerWrong')} ${fill(word('YourAnswer'), given.text)} ${fill(word('TheAnswer'), q.answerText)}`;
  $('practice-explanation').textContent = practice.answered ? q.explanation : '';
  $('practice-score').textContent = fill(word('Score'), practice.right, practice.answers);
}

// The end of a set: how it went, then each question with the answer given
// and the right one; each opens again as it was answered.
function showResults() {
  const n = practice.questions.length;
  $('practice-check').hidden = true;
  $('practice-next').hidden = true;
  $('practice-number-row').hidden = true;
  $('practice-speed-row').hidden = true;
  $('practice-score').textContent = fill(word('SetDone'), practice.right, n);
  const list = $('practice-results');
  list.setAttribute('aria-label', $('practice-score').textContent);
  list.replaceChildren(...practice.questions.map((q, i) => {
    const given = practice.given[i];
    const item = document.createElement('li');
    const b = document.createElement('button');
    b.type = 'button';
    b.className = given ? (given.right ? 'right' : 'wrong') : '';
    const mark = !given ? '\u2013' : given.right ? '\u2714' : '\u2718';
    b.textContent = `${mark} ${q.number}. ${q.text} ${given ? fill(word('YourAnswer'), given.text) : ''} ${fill(word('TheAnswer'), q.answerText)}`;
    b.disabled = !given;
    b.addEventListener('click', () => reviewQuestion(i));
    item.append(b);
    return item;
  }));
}

// Question i again, as it was answered; Next goes back to the results.
function reviewQuestion(i) {
  const given = practice.given[i];
  if (!given)
    return;
  Object.assign(practice, { index: i, answered: true, reviewing: true, result: given.right, chosen: given.choice, speedSet: true });
  redraw();
  $('practice-result').focus({ preventScroll: true });
}

function showResultsView() {
  Object.assign(practice, { index: practice.questions.length, answered: false, reviewing: false, chosen: null });
  redraw();
  const first = $('practice-results').querySelector('button');
  if (first)
    first.focus({ preventScroll: true });
}

// An answer: a choice's id, or for a number question the box's text, for
// a speed question the speed set. Right or wrong, the construction shows.
// Before an answer is given, nothing is checked.
function answerPractice(choice = null) {
  if (!practice || practice.answered || practice.index >= practice.questions.length)
    return;
  const q = question();
  let given;
  if (q.kind === 'speed') {
    if (!practice.speedSet)
      return;
    given = { right: core.checkNumber(q.number, state.speed), text: fill(word('PercentOfC'), state.speed), speed: state.speed };
  } else if (q.numeric) {
    const typed = $('practice-number').value.trim();
    const verdict = typed ? core.judge(q.number, typed) : null;
    if (verdict === null) {
      $('practice-number').focus();
      return;
    }
    given = { right: verdict === 'right', text: typed };
  } else {
    if (choice === null)
      return;
    practice.chosen = choice;
    given = { right: core.checkChoice(q.number, choice), text: q.choices.find((c) => c.id === choice)?.text ?? choice, choice };
  }
  practice.given[practice.index] = given;
  practice.answered = true;
  practice.result = given.right;
  practice.answers += 1;
  if (given.right)
    practice.right += 1;
  redraw();
}

function nextQuestion() {
  if (!practice || !practice.answered)
    return;
  if (practice.reviewing || practice.index + 1 >= practice.questions.length) {
    showResultsView();
    return;
  }
  practice.index += 1;
  practice.answered = false;
  practice.chosen = null;
  practice.speedSet = false;
  practice.speed = question().speed;
  redraw();
  // The question takes the focus, not its first choice: Enter answers
  // nothing until an answer is given.
  if (!$('practice-number-row').hidden)
    $('practice-number').focus({ preventScroll: true });
  else
    $('practice-question').focus({ preventScroll: true });
}

// Every answer by keys too: 1, 2, 3 a choice; Enter checks a number or a
// speed, and after an answer goes on; N the next question; the speed keys
// set a speed question's speed.
function onPracticeKey(e, typing) {
  if (e.ctrlKey || e.metaKey || e.altKey)
    return;
  const done = practice.index >= practice.questions.length;
  const act = (f) => {
    f();
    e.preventDefault();
  };
  if (e.key === 'Enter') {
    if (e.target.tagName === 'BUTTON' && !typing)
      return; // the button's own click
    if (!done)
      act(() => (practice.answered ? nextQuestion() : answerPractice()));
    return;
  }
  if (typing || done)
    return;
  const q = question();
  if (/^[1-9]$/.test(e.key) && !practice.answered && Number(e.key) <= q.choices.length) {
    act(() => answerPractice(q.choices[Number(e.key) - 1].id));
  } else if (e.key === 'n' || e.key === 'N') {
    act(nextQuestion);
  } else if (speedAsked() && e.target !== $('speed-slider') && e.target !== $('speed')) {
    const steps = { ArrowUp: 1, ArrowRight: 1, ArrowDown: -1, ArrowLeft: -1, PageUp: 10, PageDown: -10 };
    if (own(steps, e.key))
      act(() => stepSpeed(steps[e.key] * (e.shiftKey && Math.abs(steps[e.key]) === 1 ? 10 : 1)));
  }
}

// The set the address asks for, or null (the reason shown) when it
// cannot be made.
function startPractice() {
  const seedText = params.get('practice') ?? '';
  const seed = /^\d{1,9}$/.test(seedText) ? Number(seedText) : null;
  const count = params.has('n') ? wholeIn(params.get('n'), 1, 50) : 10;
  const why = seed === null ? `seed '${seedText}'` : count === null ? `n '${params.get('n')}'`
    : core.makePractice(seed, count, params.get('topics') ?? '', params.get('kinds') ?? '');
  if (why) {
    showRefusal(fill(word('PracticeRefused'), why));
    return null;
  }
  const questions = core.practice();
  state.exact = true;   // the questions are drawn with the exact angle
  return {
    seed, questions, index: 0, answered: false, chosen: null, result: false, right: 0, answers: 0,
    speed: questions[0].speed, speedSet: false, reviewing: false, given: [],
  };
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

let refitting = false;

// Draws the current topic at the current speed, as the window's redraw. On a
// short screen another topic may need another layout first.
function redraw() {
  stopAnimation();
  if (practice) {
    drawQuestion();
    return;
  }
  if (layout && !fixedSize)
    layOut();
  core.setExactAngle(state.exact);
  state.animated = core.show(state.topic, state.speed);
  if (layout && !fixedSize && !clearOfBars(layout.logical) && !refitting) {
    // A speed between the ones the layout was tried at: it is tried again
    // with this one.
    for (const key of [...fittings.keys()])
      if (key.endsWith(` ${state.topic} ${state.exact}`))
        fittings.delete(key);
    refitting = true;
    layOut();
    refitting = false;
    core.setExactAngle(state.exact);
    state.animated = core.show(state.topic, state.speed);
  }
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
  if (exploring())
    keptSpeed = state.speed;
  state.topic = topic;
  // The eleven topics take 0 to 99 % of c: leaving the explorer below 0 takes 0.
  state.speed = Math.max(state.speed, lowestSpeed());
  redraw();
  writeAddress();
}

function setSpeed(speed) {
  if (practice && !speedAsked()) {
    updateControls();
    return;
  }
  speed = Math.min(99, Math.max(lowestSpeed(), speed));
  if (practice) {
    practice.speed = speed;
    practice.speedSet = true;
  }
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
  if (practice) {
    // The questions, choices and explanations in the new language.
    practice.questions = core.practice();
    $('practice-choices').dataset.question = '';
  }
  if (layOut())
    wholePicture = true;
  redraw();
}

function setScale(setting) {
  if (setting !== 'fit' && !SCALES.includes(setting))
    return;
  if (setting === state.scale)
    return;
  state.scale = setting;
  layOut();
  redraw();
  writeAddress();
}

function zoom(direction) {
  if (direction === 0) {
    setScale(100);
    return;
  }
  const now = Math.round(chosenScale() * 100);
  const next = direction > 0 ? SCALES.find((s) => s > now) : [...SCALES].reverse().find((s) => s < now);
  setScale(next ?? (direction > 0 ? SCALES[SCALES.length - 1] : SCALES[0]));
}

function toggleExact() {
  state.exact = !state.exact;
  redraw();
  writeAddress();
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

// Why the core refused a file, in the page's words (the core says it in
// English, for the desktop's log and the render tool).
function reasonText(reason) {
  const forms = [
    [/^(\d+) lines expected, found (\d+)$/, 'LineCountWrong'],
    [/^line (\d+): the fifth character must be 'm', but the line has only (\d+)$/, 'MarkerLineShort'],
    [/^line (\d+): the fifth character must be 'm', found '(.*)'$/, 'MarkerWrong'],
    [/^larger than (\d+) bytes; a language file is about 8 KiB$/, 'FileTooLarge'],
  ];
  for (const [form, name] of forms) {
    const m = form.exec(reason);
    if (m)
      return fill(word(name), ...m.slice(1));
  }
  return reason;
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
      showError(bmp.name, word('NotAFlag'));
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
    showError(lng.name, reasonText(result.reason));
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

// The bytes of one of the shipped language files from lang/ and of its
// flag, fetched while the program is still loading.
function fetchShipped(code) {
  const get = async (ext) => {
    const response = await fetch(`lang/${encodeURIComponent(SHIPPED[code])}.${ext}`);
    if (!response.ok)
      throw new Error(response.statusText);
    return new Uint8Array(await response.arrayBuffer());
  };
  const files = { lng: get('lng'), bmp: get('bmp') };
  files.lng.catch(() => {});
  files.bmp.catch(() => {});
  return files;
}

// Takes a shipped language file, quietly; false when it cannot be had (no
// server) or is refused.
async function loadShipped(code, files) {
  try {
    if (!core.loadLanguage(await files.lng).accepted)
      return false;
    loadedCode = code;
    loadedFlag = await files.bmp.then(flagImage, () => null);
    return true;
  } catch {
    return false;
  }
}

const knownCode = (code) => BUILT_IN.includes(code) || own(SHIPPED, code);

// The address's language, else the first of the browser's we have, else English.
function startCode() {
  const asked = (params.get('lang') || '').toLowerCase();
  if (knownCode(asked))
    return asked;
  for (const tag of navigator.languages?.length ? navigator.languages : [navigator.language || 'en']) {
    const primary = String(tag).slice(0, 2).toLowerCase();
    if (knownCode(primary))
      return primary;
  }
  return 'en';
}

async function startLanguage(code, files) {
  if (own(SHIPPED, code) && !(await loadShipped(code, files)))
    code = 'en';
  core.setLanguage(own(SHIPPED, code) ? LOADED_SLOT : BUILT_IN.indexOf(code));
  state.lang = core.language;
  state.langCode = code;
}

// ---- help and about ----

// The help of the current language, opened at the section on this page.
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
    $('help-frame').src = `${helpAddress}#web`;
    $('help-tab').href = `${helpAddress}#web`;
    $('help-title').textContent = core.label(row.HintHelp);
    $('help-box').showModal();
  } catch {
    window.open(`${address}#web`, '_blank', 'noopener');
  }
}

// Inside the help: Escape closes it wherever the focus went, and links out
// of it open beside the page.
function onHelpLoaded() {
  const doc = $('help-frame').contentDocument;
  if (!doc)
    return;
  doc.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      $('help-box').close();
      $('help').focus();
    }
  });
  for (const a of doc.querySelectorAll('a[href]')) {
    if (/^(https?|mailto):/i.test(a.getAttribute('href'))) {
      a.target = '_blank';
      a.rel = 'noopener';
    }
  }
}

function openAbout() {
  const text = (r) => core.label(r).trim();
  const links = core.aboutLinks();
  $('about-author').textContent = links.author;
  $('about-title').textContent = text(row.Caption);
  $('about-version').textContent = `Orvanta ${core.version}`;
  $('about-translators').textContent = text(row.Translators);
  $('about-translators').hidden = !text(row.Translators);
  $('about-credit-lead').textContent = text(row.CreditLeadIn);
  $('about-credit-name').textContent = text(row.Credit);
  $('about-credit-address').textContent = links.credit;
  const lines = core.aboutLines();
  while (lines.length && lines[lines.length - 1].trim() === '')
    lines.pop();
  $('about-text').textContent = lines.join('\n');
  $('about-mail').textContent = word('EMail');
  $('about-mail').href = links.mail;
  $('about-home').textContent = text(row.HomePageText);
  $('about-home').href = links.home;
  $('about-site-lead').textContent = text(row.SiteLeadIn);
  $('about-site').textContent = text(row.SiteText);
  $('about-site').href = links.site;
  $('about-site-description').textContent = text(row.SiteDescription);
  $('about-box').showModal();
  $('about-text').scrollTop = 0;
}

// ---- figures: saving and printing ----

function download(blob, name) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

// What the diagram shows now, as a figure's source.
function currentFigure() {
  const ops = core.drawing();
  const panel = core.panel();
  return {
    ops,
    pixels: core.imageData(),
    // The explorer's column is its panel: the unit, the events' coordinates
    // in K and in K', the worldlines and the relations.
    panel: exploring() && !practice
      ? { labels: panel.lines.map((text) => ({ text, colour: '#000000' })), image1: false, image2: false }
      : panel,
    client: { ...layout.logical },
    drawn: core.drawn,
    line: figureLine(),
  };
}

async function dataAddress(file) {
  try {
    const response = await fetch(file);
    if (!response.ok)
      throw new Error(response.statusText);
    const blob = await response.blob();
    return await new Promise((resolve, reject) => {
      const reader = new FileReader();
      reader.onload = () => resolve(reader.result);
      reader.onerror = () => reject(reader.error);
      reader.readAsDataURL(blob);
    });
  } catch {
    return null;
  }
}

function loadImage(src) {
  return new Promise((resolve) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => resolve(null);
    img.src = src;
  });
}

const defaultOptions = { format: 'png', palette: 'screen', withPanel: true, withLine: true, scale: 1 };

function savedOptions() {
  try {
    return { ...defaultOptions, ...JSON.parse(localStorage.getItem(SAVED_OPTIONS) || '{}') };
  } catch {
    return { ...defaultOptions };
  }
}

function openSave() {
  const o = savedOptions();
  const form = $('save-box').querySelector('form');
  const scale = $('save-scale');
  if (!scale.options.length)
    for (let k = 1; k <= 8; ++k)
      scale.add(new Option(`${k}`, String(k)));
  form.elements.format.value = o.format === 'svg' ? 'svg' : 'png';
  form.elements.palette.value = o.palette === 'print' ? 'print' : 'screen';
  $('save-panel').checked = !!o.withPanel;
  $('save-line').checked = !!o.withLine;
  scale.value = String(Math.min(8, Math.max(1, Number(o.scale) || 1)));
  showScaleRow();
  $('save-box').returnValue = '';
  $('save-box').showModal();
}

function showScaleRow() {
  $('save-scale-row').hidden = $('save-box').querySelector('form').elements.format.value !== 'png';
}

// Writes the figure with the options of the save dialog, at once (so that
// the browser sees the download come from the click on Save).
function saveFigure(options) {
  try {
    localStorage.setItem(SAVED_OPTIONS, JSON.stringify(options));
  } catch {
    // settings that cannot be kept are asked for again
  }
  const figure = currentFigure();
  const layoutOf = layOutFigure(figure, options);
  const picture = layoutOf.column?.picture;
  const file = picture ? pictureFile(picture, options.palette, options.format === 'svg' || options.scale !== 1) : null;
  if (file && !pictures[file]) {
    fetchPictures().then(() => saveFigure(options));
    return;
  }
  const kept = file ? pictures[file] : null;
  const stem = `orvanta-${state.topic}-${state.speed}${options.palette === 'print' ? '-print' : ''}`;
  if (options.format === 'svg') {
    const text = figureSvg(figure, options, layoutOf, kept?.data, figure.line);
    download(new Blob([text], { type: 'image/svg+xml;charset=utf-8' }), `${stem}.svg`);
    return;
  }
  const k = options.scale;
  const out = document.createElement('canvas');
  out.width = layoutOf.width * k;
  out.height = layoutOf.height * k;
  const ctx = out.getContext('2d');
  ctx.setTransform(k, 0, 0, k, 0, 0);
  paintFigure(ctx, figure, options, layoutOf, k, kept?.img ?? null);
  const [, base64] = out.toDataURL('image/png').split(',');
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  download(new Blob([bytes], { type: 'image/png' }), `${stem}${k > 1 ? `@${k}` : ''}.png`);
}

function onSaveClosed() {
  const box = $('save-box');
  if (box.returnValue !== 'save')
    return;
  const form = box.querySelector('form');
  saveFigure({
    format: form.elements.format.value,
    palette: form.elements.palette.value,
    withPanel: $('save-panel').checked,
    withLine: $('save-line').checked,
    scale: Number($('save-scale').value) || 1,
  });
}

// The formula pictures in every form a figure takes, fetched once so that a
// figure is made at once: data: addresses for SVG and the printed page,
// pictures for a PNG.
async function fetchPictures() {
  for (const picture of Object.values(PICTURES)) {
    for (const [palette, vector] of [['screen', false], ['screen', true], ['print', true]]) {
      const file = pictureFile(picture, palette, vector);
      if (pictures[file])
        continue;
      const data = await dataAddress(file);
      if (data)
        pictures[file] = { data, img: await loadImage(data) };
    }
  }
}

// The printed page: the figure in print colours, the topic and the speed;
// while a practice set shows, its worksheet.
function preparePrint() {
  if (!core || !layout)
    return;
  document.body.classList.toggle('worksheet', !!practice);
  if (practice) {
    prepareWorksheet();
    return;
  }
  const figure = currentFigure();
  const options = { palette: 'print', withPanel: true, withLine: false };
  const layoutOf = layOutFigure(figure, options);
  const picture = layoutOf.column?.picture;
  const file = picture ? pictureFile(picture, 'print', true) : null;
  const href = file ? pictures[file]?.data ?? file : null;
  $('print-title').textContent = core.topicTitles()[state.topic];
  $('print-line').textContent = `${state.speed} % c   ${numbersText()}`;
  $('print-figure').innerHTML = figureSvg(figure, options, layoutOf, href).replace(/^<\?xml[^>]*>\s*/, '');
}

// A question's diagram as the core draws it, before the answer (the
// question's own speed, no side panel) or after it (the construction, the
// relations beside it), as an SVG in print colours.
function questionFigure(q, answered) {
  core.showQuestion(q.number, answered);
  const ops = core.drawing();
  const figure = {
    ops,
    pixels: ops.some((op) => op.k === 'image') ? core.imageData() : null,
    panel: core.panel(),
    client: { ...layout.logical },
    drawn: core.drawn,
    line: '',
  };
  // The key gives the explorer's relations beside its diagram; a topic's
  // side panel speaks of the topic's own construction, and the key's
  // explanation says what its question compares.
  const options = { palette: 'print', withPanel: answered && q.topic === EXPLORER, withLine: false };
  const layoutOf = layOutFigure(figure, options);
  const picture = layoutOf.column?.picture;
  const file = picture ? pictureFile(picture, 'print', true) : null;
  const href = file ? pictures[file]?.data ?? file : null;
  const box = document.createElement('div');
  box.className = 'sheet-figure';
  box.innerHTML = figureSvg(figure, options, layoutOf, href).replace(/^<\?xml[^>]*>\s*/, '');
  return box;
}

function paragraph(className, text, tag = 'p') {
  const p = document.createElement(tag);
  p.className = className;
  p.textContent = text;
  return p;
}

// The worksheet of the practice set, as the desktop program prints it:
// the title and a line for the name, the numbered questions with their
// diagrams and room to answer (the choices to tick, or a line), then the
// answer key from a new page: each answer, its explanation and the diagram
// with the construction that gives it. Made once a language: it does not
// depend on what was answered. The diagram on screen is drawn again after.
let worksheetOf = null;
function prepareWorksheet() {
  if (worksheetOf === practice.questions)
    return;
  const title = fill(word('WorksheetTitle'), practice.seed);
  const asked = [];
  const answers = [];
  const head = document.createElement('header');
  head.className = 'sheet-head';
  head.append(paragraph('sheet-title', title, 'h1'), paragraph('sheet-name', `${word('WorksheetName')} ________________`));
  asked.push(head);
  answers.push(paragraph('sheet-title', `${word('AnswerKey')} – ${title}`, 'h1'));
  for (const q of practice.questions) {
    const question = document.createElement('article');
    question.className = 'sheet-question';
    let room = `${word('WorksheetAnswer')}  `;
    if (q.kind === 'speed')
      room += fill(word('PercentOfC'), '______');
    else if (!q.choices.length)
      room += '______________';
    else
      room += q.choices.map((c) => `\u2610 ${c.text}`).join('     ');
    question.append(paragraph('sheet-asked', `${q.number}. ${q.paperText}`), questionFigure(q, false), paragraph('sheet-room', room));
    asked.push(question);

    const key = document.createElement('article');
    key.className = 'sheet-answer';
    const answer = q.answerText;
    const body = document.createElement('div');
    body.className = 'sheet-answer-body';
    body.append(paragraph('sheet-explanation', q.explanation), questionFigure(q, true));
    key.append(paragraph('sheet-asked', `${q.number}. ${answer}`), body);
    answers.push(key);
  }
  $('worksheet-questions').replaceChildren(...asked);
  $('worksheet-key').replaceChildren(...answers);
  worksheetOf = practice.questions;
  wholePicture = true;
  drawQuestion();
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
// button its Space. In the speed box and on the slider Page Up and Page Down
// step the speed by 10.
function onKey(e) {
  if (anyDialogOpen() || !layout)
    return;
  const t = e.target;
  const list = t.tagName === 'SELECT';
  const inSpeed = t === $('speed') || t === $('speed-slider');
  const pressable = t.tagName === 'BUTTON' || t.tagName === 'A' || (t.tagName === 'INPUT' && t.type === 'file');
  // A box of the side panel keeps the keys that edit its text.
  const typing = !inSpeed && (t.tagName === 'TEXTAREA' || (t.tagName === 'INPUT' && ['text', 'number'].includes(t.type)));
  if (practice) {
    onPracticeKey(e, typing);
    return;
  }
  const explorer = exploring();
  if ((e.ctrlKey || e.metaKey) && !e.altKey) {
    const zoomKeys = { '+': 1, '=': 1, '-': -1, '_': -1, '0': 0 };
    const key = e.key.toLowerCase();
    if (explorer && !typing && (key === 'z' || key === 'y')) {
      explorerUndo(key === 'y' || e.shiftKey);
      e.preventDefault();
    } else if (explorer && key === 'o') {
      $('explorer-open').click();
      e.preventDefault();
    } else if (explorer && key === 's' && e.shiftKey) {
      saveExploration();
      e.preventDefault();
    } else if (own(zoomKeys, e.key)) {
      zoom(zoomKeys[e.key]);
      e.preventDefault();
    } else if (key === 'l') {
      $('load-language').click();
      e.preventDefault();
    } else if (key === 'e') {
      toggleExact();
      e.preventDefault();
    } else if (key === 's') {
      openSave();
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
  if (typing)
    return;
  // The selected event takes the arrows, Delete and Escape.
  const explorerKeys = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down', Delete: 'delete',
    Backspace: 'delete', Escape: 'escape' };
  if (explorer && !list && !inSpeed && own(explorerKeys, e.key) && !(e.shiftKey && explorerKeys[e.key] === 'delete')) {
    if (core.explorerKey(explorerKeys[e.key], e.shiftKey)) {
      e.preventDefault();
      showExplorerChange(explorerKeys[e.key] !== 'escape');
      return;
    }
  }
  switch (e.key) {
  case 'ArrowUp':
  case 'ArrowDown':
    if (!list)
      act(() => stepSpeed((e.key === 'ArrowUp' ? 1 : -1) * (e.shiftKey ? 10 : 1)));
    break;
  case 'Home':
  case 'End':
    if (!list && !typing)
      act(() => setSpeed(e.key === 'Home' ? lowestSpeed() : 99));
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

// The wheel in the desktop's units, 120 a notch: a trackpad's small deltas
// add up to a step instead of each making one.
function wheelUnitsOf(e) {
  // The browser's own notch units where it gives them the right way round
  // (a wheel turned away from the user is positive there, negative in deltaY).
  if (typeof e.wheelDeltaY === 'number' && e.wheelDeltaY !== 0 && Math.sign(e.wheelDeltaY) === -Math.sign(e.deltaY))
    return e.wheelDeltaY;
  const perUnit = e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? 120 : 1.2;
  return -e.deltaY * perUnit;
}

function onWheel(e) {
  if (!layout || e.deltaY === 0 || e.ctrlKey)
    return;
  // On a phone the page scrolls under the finger: the diagram leaves the
  // wheel to it, only the speed controls take it.
  if (e.currentTarget === $('view') && narrow())
    return;
  e.preventDefault();
  const units = wheelUnitsOf(e);
  if (Math.sign(units) !== Math.sign(wheelUnits))
    wheelUnits = 0;
  wheelUnits += units;
  const steps = Math.trunc(wheelUnits / WHEEL_STEP);
  if (steps) {
    wheelUnits -= steps * WHEEL_STEP;
    stepSpeed(steps);
  }
}

// A typed speed counts as an arrow click; anything else puts back the one drawn.
function onTypedSpeed() {
  const typed = signedIn($('speed').value, -9999, 9999);
  if (typed === null)
    updateControls();
  else
    setSpeed(typed);
}

// A speed arrow steps once when pressed and again and again while held.
function holdToRepeat(button, delta) {
  let repeat = null;
  const stop = () => {
    clearTimeout(repeat);
    clearInterval(repeat);
    repeat = null;
  };
  button.addEventListener('pointerdown', (e) => {
    if (e.button !== 0)
      return;
    e.preventDefault();
    try {
      button.setPointerCapture(e.pointerId);
    } catch {
      // a pointer that cannot be captured still ends with pointerup
    }
    stop();
    stepSpeed(delta);
    repeat = setTimeout(() => {
      repeat = setInterval(() => stepSpeed(delta), REPEAT_MS);
    }, REPEAT_DELAY);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
    button.addEventListener(type, stop);
  // A click without a pointer (the keyboard, a script) steps once.
  button.addEventListener('click', (e) => {
    if (e.detail === 0)
      stepSpeed(delta);
  });
}

function connect() {
  $('topic').addEventListener('change', (e) => setTopic(Number(e.target.value)));
  $('speed').addEventListener('change', onTypedSpeed);
  holdToRepeat($('speed-up'), 1);
  holdToRepeat($('speed-down'), -1);
  $('speed-slider').addEventListener('input', (e) => setSpeed(Number(e.target.value)));
  for (const id of ['speed', 'speed-slider', 'view'])
    $(id).addEventListener('wheel', onWheel, { passive: false });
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
  $('save').addEventListener('click', openSave);
  $('print').addEventListener('click', () => window.print());
  $('scale').addEventListener('change', (e) => setScale(parseScale(e.target.value)));
  $('exact').addEventListener('click', toggleExact);
  $('full-screen').addEventListener('click', toggleFullScreen);
  $('help-box').addEventListener('close', () => $('help-frame').removeAttribute('src'));
  // The explorer: the pointer on the diagram, the panel's controls.
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'lostpointercapture'])
    canvas.addEventListener(type, onExplorerPointer);
  for (const id of ['explorer-brehme', 'explorer-minkowski'])
    $(id).addEventListener('change', (e) => {
      core.setDiagramType(e.target.value);
      showExplorerChange();
    });
  $('explorer-cone').addEventListener('change', (e) => {
    core.setLightCone(e.target.checked);
    showExplorerChange(false);
  });
  const worldline = () => {
    const ex = core.explorer();
    const speed = signedIn($('explorer-worldline-speed').value, -99, 99);
    if (ex.selected < 0)
      return;
    core.setWorldline(ex.selected, $('explorer-worldline').checked, speed ?? 0);
    showExplorerChange();
  };
  $('explorer-worldline').addEventListener('change', worldline);
  $('explorer-worldline-speed').addEventListener('change', worldline);
  $('explorer-ride').addEventListener('click', rideWorldline);
  $('explorer-delete').addEventListener('click', () => {
    const ex = core.explorer();
    if (ex.selected >= 0) {
      core.deleteEvent(ex.selected);
      showExplorerChange();
    }
  });
  $('explorer-undo').addEventListener('click', () => explorerUndo(false));
  $('explorer-redo').addEventListener('click', () => explorerUndo(true));
  $('explorer-open').addEventListener('change', async (e) => {
    const [file] = e.target.files;
    e.target.value = '';
    if (file)
      await openExploration(file);
  });
  $('explorer-save').addEventListener('click', saveExploration);
  // Practice.
  $('practice-check').addEventListener('click', () => answerPractice());
  $('practice-next').addEventListener('click', nextQuestion);
  $('help-frame').addEventListener('load', onHelpLoaded);
  $('save-box').addEventListener('close', onSaveClosed);
  $('save-box').querySelector('form').addEventListener('change', showScaleRow);
  document.addEventListener('keydown', onKey);
  window.addEventListener('beforeprint', preparePrint);
  window.matchMedia?.('print').addEventListener?.('change', (e) => e.matches && preparePrint());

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

// After one visit the site works without a network, from its own folder.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol))
    return;
  navigator.serviceWorker.register('sw.js').catch(() => {});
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
  // A shipped language file is fetched beside the program.
  const code = startCode();
  const files = own(SHIPPED, code) ? fetchShipped(code) : null;
  try {
    core = await loadCore();
  } catch (error) {
    showMessage(location.protocol === 'file:' ? '' : fill(word('NoCore'), error.message || error));
    throw error;
  }
  state.topic = wholeIn(params.get('topic'), 0, TOPIC_COUNT - 1) ?? 0;
  // A speed the address asks for that is none is said, not passed over.
  const speedAsked = params.get('speed');
  state.speed = signedIn(speedAsked, lowestSpeed(), 99) ?? 30;
  const speedRefused = speedAsked !== null && !practiceAsked && signedIn(speedAsked, lowestSpeed(), 99) === null;
  state.exact = params.get('exact') === '1';
  state.scale = practiceAsked ? 100 : parseScale(params.get('scale'));
  if (fixedSize)
    document.body.classList.add('fixed-size');
  await startLanguage(code, files);
  applyTexts();
  const refusals = [];
  if (speedRefused)
    refusals.push(fill(word('AddressSpeedRefused'), speedAsked.slice(0, 20), lowestSpeed(), 99, state.speed));
  if (practiceAsked)
    practice = startPractice();
  else if (params.has('ev') || params.has('wl')) {
    if (exploring())
      refusals.push(startExploration());
  } else {
    restoreExploration(speedAsked === null);
    if (exploring() && params.has('type'))
      core.setDiagramType((params.get('type') || '').toLowerCase() === 'minkowski' ? 'minkowski' : 'brehme');
  }
  if (refusals.some(Boolean))
    showRefusal(refusals.filter(Boolean).join('\n'));
  // The first diagram before anything else.
  layOut();
  redraw();
  drawFlag();
  connect();
}

// The explorer's events from the address; a refusal leaves the explorer
// empty and says why (the text returned).
function startExploration() {
  const type = (params.get('type') || '').toLowerCase() === 'minkowski' ? 'minkowski' : 'brehme';
  const inKPrime = ["K'", 'kp', "k'"].includes(params.get('in') ?? '');
  const why = core.parseExploration(params.get('ev') ?? '', inKPrime, params.get('wl') ?? '', type, state.speed);
  if (!why)
    return '';
  core.parseExploration('', false, '', type, state.speed);
  return fill(word('AddressRefused'), why);
}

// Without events in the address, the exploration the browser kept comes
// back, at its own speed when the address names none.
function restoreExploration(withItsSpeed) {
  let kept = null;
  try {
    kept = localStorage.getItem(KEPT_EXPLORATION);
  } catch {
    return;
  }
  if (!kept)
    return;
  const r = core.readExploration(new TextEncoder().encode(kept));
  if (r.error)
    return;
  core.clearHistory();
  keptSpeed = r.speed;
  if (exploring() && withItsSpeed)
    state.speed = r.speed;
}

const ready = main();
ready.then(() => {
  keepForOffline();
  fetchPictures();
}, () => {});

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
    shownScale: layout ? layout.scale : 1,
    exact: state.exact,
    explorer: core && exploring() ? core.explorer() : null,
    practice: practice ? {
      number: question().number, answered: practice.answered, result: practice.result,
      right: practice.right, answers: practice.answers, count: practice.questions.length,
      done: practiceDone(), reviewing: practice.reviewing,
    } : null,
  }),
  async openExploration(file) {
    await ready;
    return openExploration(file);
  },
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
