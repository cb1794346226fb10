// The core of Orvanta in the page: a thin wrapper over the WebAssembly
// module (orvanta.js and orvanta.wasm, built by `make web`). It holds one
// diagram on a surface of a client's size, the language tables and a loaded
// language file, exactly as the desktop program's core does; the page decides
// what to show and when.
//
//   const core = await loadCore();
//   core.start(1024, 709);                 // the client size in pixels
//   const animated = core.show(1, 60);     // topic 0..11 at 0..99 % of c (the explorer -99..99)
//   ctx.putImageData(core.imageData(), 0, 0);
//   while (core.step()) { ... }            // the light front, 20 steps a second
//
// Topics are the list's items in order: 0 Galilean transformation,
// 1 postulates (animated), 2 Brehme diagram, 3 space-time diagrams,
// 4 simultaneity, 5 dilation in K, 6 dilation in K', 7 contraction 1,
// 8 contraction 2, 9 Lorentz for positions, 10 Lorentz for time, 11 the
// explorer (the student's own events: core.explorer).
// Language slots: 0 Italian, 1 French, 2 English, 3 the loaded file.

/* global createOrvantaModule */

// Rows of the interface texts the page shows and the rows of the topic list,
// as the core numbers them: filled in when the module is loaded.
export const row = {};
export const topicRows = [];
export let TOPIC_COUNT = 0;
export let LOADED_SLOT = 0;
export const EXPLORER = 11;

// Loads orvanta.js (a classic script defining createOrvantaModule) from the
// page's folder if it is not there yet, then the module.
function loadScript(url) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = url;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`cannot load ${url}`));
    document.head.appendChild(script);
  });
}

// The page starts fetching and compiling orvanta.wasm in its head
// (window.orvantaWasm, a promise of a WebAssembly.Module); the module is
// instantiated from that when it is there, else fetched as Emscripten does.
export async function loadCore(base = new URL('.', import.meta.url).href) {
  if (typeof createOrvantaModule !== 'function')
    await loadScript(new URL('orvanta.js', base).href);
  const settings = { locateFile: (name) => new URL(name, base).href };
  const compiled = typeof window === 'object' ? window.orvantaWasm : undefined;
  let failed = null;
  const failure = new Promise((_, reject) => { failed = reject; });
  if (compiled) {
    settings.instantiateWasm = (imports, receive) => {
      compiled
        .then((wasm) => WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm)))
        .catch(failed);
      return {};
    };
  }
  const module = await Promise.race([createOrvantaModule(settings), failure]);
  const core = new Core(module);
  const numbered = JSON.parse(core.text(module._ov_rows()));
  Object.assign(row, numbered.rows);
  Object.freeze(row);
  topicRows.splice(0, topicRows.length, ...numbered.topics);
  Object.freeze(topicRows);
  TOPIC_COUNT = topicRows.length + 1;   // the eleven diagrams and the explorer
  LOADED_SLOT = numbered.loadedSlot;
  return core;
}

export class Core {
  constructor(module) {
    this.m = module;
  }

  text(pointer) {
    return this.m.UTF8ToString(pointer);
  }

  // Copies a text into the module as UTF-8 with its terminating NUL, for one call.
  withText(text, call) {
    const bytes = new TextEncoder().encode(`${text}\0`);
    return this.withBytes(bytes, (at) => call(at));
  }

  // Copies bytes into the module for one call.
  withBytes(bytes, call) {
    const at = this.m._malloc(Math.max(bytes.length, 1));
    try {
      this.m.HEAPU8.set(bytes, at);
      return call(at, bytes.length);
    } finally {
      this.m._free(at);
    }
  }

  // Lays the diagram out for a client of width x height pixels, black until
  // the first show(). False for a size outside 1..8192.
  start(width, height) { return this.m._ov_start(width | 0, height | 0) === 1; }
  get version() { return this.text(this.m._ov_version()); }
  get width() { return this.m._ov_width(); }
  get height() { return this.m._ov_height(); }

  // The default tilt (tan = beta) or the exact angle (sin = beta); takes
  // effect at the next show().
  setExactAngle(exact) { this.m._ov_set_exact(exact ? 1 : 0); }

  // Draws a topic at a speed; true when it starts the light-front animation.
  show(topic, percent) { return this.m._ov_show(topic | 0, percent | 0) === 1; }
  // One step of the animation; false at its limit (nothing drawn then).
  step() { return this.m._ov_step() === 1; }
  // The motion of K' the diagram shows: beta (as the program stores it) and gamma.
  get beta() { return this.m._ov_beta(); }
  get gamma() { return this.m._ov_gamma(); }

  // The surface as RGBA bytes (a view into the module: use it at once).
  pixels() {
    const n = this.width * this.height * 4;
    const at = this.m._ov_pixels();
    return new Uint8ClampedArray(this.m.HEAPU8.buffer, at, n);
  }
  imageData() { return new ImageData(new Uint8ClampedArray(this.pixels()), this.width, this.height); }
  // The bounds of what the last show() or step() drew, the background
  // aside (as a figure crops it), or null.
  get drawn() {
    const r = { x: this.m._ov_drawn(0), y: this.m._ov_drawn(1), width: this.m._ov_drawn(2), height: this.m._ov_drawn(3) };
    return r.width > 0 && r.height > 0 ? r : null;
  }
  // The rectangle the last show() or step() changed, or null.
  dirty() {
    const r = { x: this.m._ov_dirty(0), y: this.m._ov_dirty(1), width: this.m._ov_dirty(2), height: this.m._ov_dirty(3) };
    return r.width > 0 && r.height > 0 ? r : null;
  }
  // Puts what changed on a 2D context at 100 %, straight from the module's
  // memory (no copy of the surface: an animation step moves only the
  // rectangle it changed).
  paint(ctx, all = false) {
    const r = all ? { x: 0, y: 0, width: this.width, height: this.height } : this.dirty();
    if (!r)
      return;
    const image = new ImageData(this.pixels(), this.width, this.height);
    ctx.putImageData(image, 0, 0, r.x, r.y, r.width, r.height);
  }

  // The side panel: five captions as labels show them, with their colours,
  // and which formula picture shows (image1: Lorentz for time, image2: for
  // positions).
  panel() { return JSON.parse(this.text(this.m._ov_panel())); }

  // What the surface shows as drawing operations, for the vector path and
  // SVG (see web/module.cpp for their fields).
  drawing() { return JSON.parse(this.text(this.m._ov_drawing())); }

  // Languages.
  setLanguage(slot) { this.m._ov_set_language(slot | 0); }
  get language() { return this.m._ov_language(); }
  // The code of words.js for the current language ("en" for a language the
  // program has no words of).
  get wordLanguage() { return this.text(this.m._ov_word_language()); }
  get loadedListed() { return this.m._ov_loaded_listed() === 1; }
  // uiTexts[row][slot] as stored, and as a label shows it ("&" handled).
  ui(row, slot = this.language) { return this.text(this.m._ov_ui(row, slot)); }
  label(row, slot = this.language) { return this.text(this.m._ov_label(row, slot)); }
  // The topic list: the eleven diagrams in the language tables' words, the
  // explorer in the program's own.
  topicTitles(slot = this.language) { return [...topicRows.map((r) => this.ui(r, slot)), this.explorerTitle]; }
  get explorerTitle() { return this.text(this.m._ov_ex_title()); }
  // The names in the language list: Italian, French, English, and the
  // loaded language once a file was accepted.
  languageNames(slot = this.language) {
    const names = [this.ui(row.NameItalian, slot), this.ui(row.NameFrench, slot), this.ui(row.NameEnglish, slot)];
    if (this.loadedListed)
      names.push(this.ui(row.LoadedName, LOADED_SLOT));
    return names;
  }
  // The author, the credited work's address and the about box's links:
  // {author, credit, mail, home, site}.
  aboutLinks() { return JSON.parse(this.text(this.m._ov_about_links())); }
  aboutLines() { return this.text(this.m._ov_about()).split('\n').slice(0, 82); }
  helpFile() { return this.text(this.m._ov_help_file()); }

  // Takes a language file: {accepted, addedItem, reason}. A refused file
  // changes nothing.
  loadLanguage(bytes) {
    const r = this.withBytes(bytes, (at, n) => this.m._ov_load_language(at, n));
    return { accepted: r > 0, addedItem: r === 2, reason: r > 0 ? '' : this.text(this.m._ov_reason()) };
  }

  // Why a file of `size` bytes is too large to be read as a language file
  // (kind 'language') or a flag picture ('flag'), as the desktop program
  // says it; '' when it may be read.
  // An exploration ('exploration') too large says its size.
  sizeRefusal(kind, size) {
    const k = { language: 0, flag: 1, exploration: 2 }[kind] ?? 0;
    return this.m._ov_too_large(k, Number(size)) ? this.text(this.m._ov_reason()) : '';
  }

  // ---- the explorer (topic 11): its events live in the diagram; after a
  // change show(EXPLORER, speed) draws them. ----

  // The explorer's state: {events: [{name, colour, x, ct, xp, ctp,
  // worldline}], type, selected, other, cone, undo, redo, eventsText,
  // worldlinesText}; coordinates written as the language writes them.
  explorer() { return JSON.parse(this.text(this.m._ov_ex_state())); }
  // A press at a pixel of the client: picks or places an event; false
  // off the picture. move() drags it (true when it moved), release() ends it.
  press(x, y) { return this.m._ov_ex_press(Math.floor(x), Math.floor(y)) === 1; }
  move(x, y) { return this.m._ov_ex_move(Math.floor(x), Math.floor(y)) === 1; }
  release() { this.m._ov_ex_release(); }
  // 'left', 'right', 'up', 'down' (a tenth, with shift a unit), 'delete',
  // 'escape', for the selected event: true when taken.
  explorerKey(key, shift = false) {
    const code = { left: 1, right: 2, up: 3, down: 4, delete: 5, escape: 6 }[key] ?? 0;
    return this.m._ov_ex_key(code, shift ? 1 : 0) === 1;
  }
  selectEvent(index) { this.m._ov_ex_select(index | 0); }
  setDiagramType(type) { this.m._ov_ex_set_type(type === 'minkowski' ? 1 : 0); }
  setLightCone(on) { this.m._ov_ex_set_cone(on ? 1 : 0); }
  // Coordinates typed for an event, in K or in K' (primed): null when
  // taken; else why not, {x, ct, typedX, typedCt, limit} (where the event
  // would lie in K, beyond the limit, and what was typed, as the language
  // writes them), or {} for what is no number.
  typeCoordinates(index, primed, x, ct) {
    if (this.m._ov_ex_type(index | 0, primed ? 1 : 0, x, ct) === 1)
      return null;
    const why = this.text(this.m._ov_reason());
    return why ? JSON.parse(why) : {};
  }
  setWorldline(index, on, percent) { this.m._ov_ex_worldline(index | 0, on ? 1 : 0, percent | 0); }
  deleteEvent(index) { this.m._ov_ex_delete(index | 0); }
  undo() { return this.m._ov_ex_undo() === 1; }
  clearHistory() { this.m._ov_ex_clear_history(); }
  redo() { return this.m._ov_ex_redo() === 1; }
  // The exploration from the address's short forms ("A=1.5,2;B=-1,3",
  // "A=40"): '' when taken, else what is wrong (nothing changed).
  // Every character counts, a NUL too.
  parseExploration(events, inKPrime, worldlines, type, percent) {
    const encoder = new TextEncoder();
    const r = this.withBytes(encoder.encode(events), (e, en) => this.withBytes(encoder.encode(worldlines), (w, wn) =>
      this.m._ov_ex_parse(e, en, inKPrime ? 1 : 0, w, wn, type === 'minkowski' ? 1 : 0, percent | 0)));
    return r === 1 ? '' : this.text(this.m._ov_reason());
  }
  // The exploration as a .orvanta file's text.
  writeExploration(percent) { return this.text(this.m._ov_ex_write(percent | 0)); }
  // Reads a .orvanta file's bytes: {speed} when taken, else {error, detail}
  // with error 'not', 'newer', 'content' or 'large' (nothing changed).
  readExploration(bytes) {
    const r = this.withBytes(bytes, (at, n) => this.m._ov_ex_read(at, n));
    if (r < 1000)
      return { speed: r };
    return { error: ['', 'not', 'newer', 'content', 'large'][r - 1000] || 'content', detail: this.text(this.m._ov_reason()) };
  }

  // ---- practice ----

  // Makes the set of a seed, a count, topics ("4,5,11") and kinds
  // ("order,read"): '' when made, else why not.
  makePractice(seed, count, topics = '', kinds = '') {
    const n = this.withText(topics, (t) => this.withText(kinds, (k) => this.m._ov_pr_make(Number(seed), count | 0, t, k)));
    return n > 0 ? '' : this.text(this.m._ov_reason());
  }
  // The set's questions: [{number, kind, topic, speed, events, text, paperText, answer,
  // tolerance, numeric, choices: [{id, text}], answerText, explanation}].
  practice() { return JSON.parse(this.text(this.m._ov_pr_set())); }
  // Draws question n (1..) before or after its answer on a client started
  // at 1024 x 709; a speed question unanswered at `speed`. The speed drawn.
  showQuestion(n, answered, speed = -1000) { return this.m._ov_pr_show(n | 0, answered ? 1 : 0, speed | 0); }
  checkChoice(n, choice) { return this.withText(choice, (c) => this.m._ov_pr_check_choice(n | 0, c)) === 1; }
  checkNumber(n, value) { return this.m._ov_pr_check_number(n | 0, Number(value)) === 1; }
  // An answer as typed: 'right', 'wrong', or null when it is no answer.
  judge(n, text) {
    const r = this.withText(String(text), (t) => this.m._ov_pr_judge(n | 0, t));
    return r === 1 ? 'right' : r === 0 ? 'wrong' : null;
  }

  // A flag picture (.bmp bytes) as {width, height, rgba}, or null when it
  // cannot be read whole.
  decodeFlag(bytes) {
    const size = this.withBytes(bytes, (at, n) => this.m._ov_decode_flag(at, n));
    if (!size)
      return null;
    const width = size >>> 16, height = size & 0xffff;
    const at = this.m._ov_flag_pixels();
    const rgba = new Uint8ClampedArray(this.m.HEAPU8.slice(at, at + width * height * 4).buffer);
    return { width, height, rgba };
  }
}
