// The diagram as vectors: the core's display list (core.drawing()) replayed
// on a Canvas2D context or written out as SVG, the way the desktop program's
// painter replays it on a QPainter. Coordinates are the surface's pixels;
// a pixel's centre is at +0.5, so that at scale 1 every line end lands on the
// pixel the exact picture has. The caller sets the context's transform for
// the scale; lines stay one unit wide and grow with it.
//
// Two palettes, as the desktop's figures have: 'screen' (the window's
// colours on black) and 'print' (on white paper: white and black swap, the
// light colours become darker shades that read on paper and on a bright
// projector).

export const DOT_ON = 3, DOT_OFF = 3;    // a dotted pen: 3 on, 3 off
export const FONT_FAMILY = '"DejaVu Sans Condensed", "DejaVu Sans", "Arial Narrow", sans-serif';
export const FONT_SIZE = 11;             // the window font's pixel size
export const ASCENT = 10, CELL = 13;     // of the window font's cells

const centre = (v) => v + 0.5;

// XML 1.0 allows no control character but tab, line feed and carriage
// return, nor U+FFFE, U+FFFF or a surrogate alone, and a language file may
// hold any of them. The canvas draws none of them: they are dropped.
const FORBIDDEN = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\ufffe\uffff]|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;
export const xmlSafe = (s) => String(s).replace(FORBIDDEN, '');

const PRINT_COLOURS = {
  '#000000': '#ffffff', '#ffffff': '#000000', '#808080': '#5a5a5a', '#00ffff': '#0072a8',
  '#ffff00': '#b06e00', '#00ff00': '#168a00', '#ff0000': '#c80000',
  // The explorer's: events, the grid, the light cone (as output/painter.cpp).
  '#ff00ff': '#9c0090', '#ffa500': '#b84a00', '#404040': '#c8c8c8', '#c0c0c0': '#6e6e6e', '#b48cff': '#6a2bc2',
};

// A colour of the display list ('#rrggbb') in a palette.
export function diagramColour(colour, palette = 'screen') {
  return palette === 'print' ? PRINT_COLOURS[colour] ?? colour : colour;
}

// The surface's pixels in a palette (a new ImageData for print).
export function pixelsIn(pixels, palette) {
  if (!pixels || palette !== 'print')
    return pixels;
  const out = new ImageData(new Uint8ClampedArray(pixels.data), pixels.width, pixels.height);
  const d = out.data;
  const cache = new Map();
  for (let i = 0; i < d.length; i += 4) {
    const key = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
    let mapped = cache.get(key);
    if (mapped === undefined) {
      const hex = diagramColour(`#${key.toString(16).padStart(6, '0')}`, 'print');
      mapped = parseInt(hex.slice(1), 16);
      cache.set(key, mapped);
    }
    d[i] = mapped >> 16;
    d[i + 1] = (mapped >> 8) & 255;
    d[i + 2] = mapped & 255;
    d[i + 3] = 255;
  }
  return out;
}

// An op with its colours in a palette.
function inPalette(op, palette) {
  if (palette !== 'print')
    return op;
  return { ...op, pen: diagramColour(op.pen, palette), brush: diagramColour(op.brush, palette), ink: diagramColour(op.ink, palette) };
}

// Degrees counter-clockwise on screen of the ray from (cx, cy) through the
// centre of a pixel, rounded to sixteenths as the painter's arcs are.
function rayAngle(cx, cy, [x, y]) {
  const deg = Math.atan2(-(centre(y) - cy), centre(x) - cx) * 180 / Math.PI;
  return Math.round(deg * 16) / 16;
}

// The ellipse of an arc's box and its angles; null when it draws nothing.
function arcGeometry(op) {
  if (op.x2 - op.x1 < 1 || op.y2 - op.y1 < 1)
    return null;
  const rx = (op.x2 - op.x1 - 1) / 2, ry = (op.y2 - op.y1 - 1) / 2;
  const cx = op.x1 + 0.5 + rx, cy = op.y1 + 0.5 + ry;
  const va = [centre(op.a[0]) - cx, centre(op.a[1]) - cy];
  const vb = [centre(op.b[0]) - cx, centre(op.b[1]) - cy];
  const whole = va[0] * vb[1] - va[1] * vb[0] === 0 && va[0] * vb[0] + va[1] * vb[1] >= 0;
  const start = rayAngle(cx, cy, op.a);
  let span = rayAngle(cx, cy, op.b) - start;
  while (span <= 0)
    span += 360;
  return { cx, cy, rx, ry, whole, start, span };
}

// ---- Canvas2D ----

function setPen(ctx, op) {
  ctx.strokeStyle = op.pen;
  ctx.lineWidth = 1;
  ctx.lineJoin = 'miter';
  if (op.dot) {
    ctx.lineCap = 'butt';
    ctx.setLineDash([DOT_ON, DOT_OFF]);
    ctx.lineDashOffset = op.phase;
  } else {
    // A square cap covers the whole first and last pixels.
    ctx.lineCap = 'square';
    ctx.setLineDash([]);
  }
}

function strokeLine(ctx, op) {
  ctx.beginPath();
  ctx.moveTo(centre(op.x1), centre(op.y1));
  ctx.lineTo(centre(op.x2), centre(op.y2));
  ctx.stroke();
}

// One op of a display list. `bitmap()` gives the surface's pixels as an
// image, for the bitmaps that have no vectors of their own (or null).
function paintOp(ctx, op, bitmap) {
  switch (op.k) {
  case 'line':
    if (op.x1 === op.x2 && op.y1 === op.y2)
      break; // a line to its own start draws nothing
    if (op.dot) {
      // The gaps of a dotted line are in the brush colour.
      ctx.strokeStyle = op.brush;
      ctx.lineWidth = 1;
      ctx.lineCap = 'butt';
      ctx.setLineDash([]);
      strokeLine(ctx, op);
    }
    setPen(ctx, op);
    strokeLine(ctx, op);
    break;
  case 'rect':
    if (op.x2 - op.x1 < 1 || op.y2 - op.y1 < 1)
      break;
    ctx.fillStyle = op.brush;
    ctx.fillRect(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1);
    setPen(ctx, op);
    ctx.strokeRect(op.x1 + 0.5, op.y1 + 0.5, op.x2 - op.x1 - 1, op.y2 - op.y1 - 1);
    break;
  case 'arc': {
    const g = arcGeometry(op);
    if (!g)
      break;
    setPen(ctx, op);
    ctx.beginPath();
    const rad = Math.PI / 180;
    if (g.whole)
      ctx.ellipse(g.cx, g.cy, g.rx, g.ry, 0, 0, 2 * Math.PI);
    else
      ctx.ellipse(g.cx, g.cy, g.rx, g.ry, 0, -g.start * rad, -(g.start + g.span) * rad, true);
    ctx.stroke();
    break;
  }
  case 'poly':
    if (!op.pts.length)
      break;
    ctx.beginPath();
    op.pts.forEach(([x, y], i) => (i ? ctx.lineTo(centre(x), centre(y)) : ctx.moveTo(centre(x), centre(y))));
    ctx.closePath();
    ctx.fillStyle = op.brush;
    ctx.fill('evenodd');
    setPen(ctx, op);
    ctx.stroke();
    break;
  case 'text':
    // The opaque cell in the brush colour, then the letters.
    ctx.fillStyle = op.brush;
    ctx.fillRect(op.x1, op.y1, op.width, CELL);
    ctx.fillStyle = op.ink;
    ctx.fillText(xmlSafe(op.text), op.x1, op.y1 + ASCENT);
    break;
  case 'image': {
    const image = op.x2 > op.x1 && op.y2 > op.y1 ? bitmap() : null;
    if (!image)
      break;
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(image, op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1, op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1);
    break;
  }
  }
}

// Paints a display list on a context whose transform maps surface pixels to
// its own. `pixels` (an ImageData of the surface, optional) supplies the
// bitmaps that have no vectors of their own. An op with a clip (a bitmap's
// own list, which keeps to the bitmap) paints only inside it.
export function paintDrawing(ctx, ops, pixels = null, palette = 'screen') {
  ctx.save();
  ctx.font = `${FONT_SIZE}px ${FONT_FAMILY}`;
  ctx.textBaseline = 'alphabetic';
  if (palette === 'print' && pixels && ops.some((o) => o.k === 'image'))
    pixels = pixelsIn(pixels, palette);
  let image;
  const bitmap = () => {
    if (image === undefined) {
      image = pixels ? new OffscreenCanvas(pixels.width, pixels.height) : null;
      image?.getContext('2d').putImageData(pixels, 0, 0);
    }
    return image;
  };
  for (const any of ops) {
    const op = inPalette(any, palette);
    if (!op.clip) {
      paintOp(ctx, op, bitmap);
      continue;
    }
    ctx.save();
    ctx.beginPath();
    ctx.rect(...op.clip);
    ctx.clip();
    paintOp(ctx, op, bitmap);
    ctx.restore();
  }
  ctx.restore();
}

// ---- SVG ----

const escape = (s) => xmlSafe(s).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const n = (v) => +v.toFixed(3);

function penAttributes(op) {
  const a = `stroke="${op.pen}" stroke-width="1" fill="none" stroke-linejoin="miter"`;
  return op.dot
    ? `${a} stroke-linecap="butt" stroke-dasharray="${DOT_ON} ${DOT_OFF}" stroke-dashoffset="${op.phase}"`
    : `${a} stroke-linecap="square"`;
}

// A bitmap op's pixels as a PNG data address.
function bitmapAddress(pixels, op) {
  const w = op.x2 - op.x1, h = op.y2 - op.y1;
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  c.getContext('2d').putImageData(pixels, -op.x1, -op.y1, op.x1, op.y1, w, h);
  return c.toDataURL('image/png');
}

// The display list as SVG elements (strings), in surface pixels. Ops that
// keep to the same rectangle are grouped under a clip path of it.
export function drawingToSvg(ops, pixels = null, palette = 'screen') {
  const out = [];
  if (palette === 'print' && pixels && ops.some((o) => o.k === 'image'))
    pixels = pixelsIn(pixels, palette);
  let clip = null;
  let clips = 0;
  for (const any of ops) {
    const op = inPalette(any, palette);
    const key = op.clip ? op.clip.join(' ') : null;
    if (key !== clip) {
      if (clip !== null)
        out.push('</g>');
      if (key !== null) {
        const id = `orvanta-clip-${++clips}`;
        const [x, y, width, height] = op.clip;
        out.push(`<clipPath id="${id}"><rect x="${x}" y="${y}" width="${width}" height="${height}"/></clipPath>`,
          `<g clip-path="url(#${id})">`);
      }
      clip = key;
    }
    out.push(...opToSvg(op, pixels));
  }
  if (clip !== null)
    out.push('</g>');
  return out;
}

// One op as SVG elements.
function opToSvg(op, pixels) {
  const out = [];
  switch (op.k) {
  case 'line': {
    if (op.x1 === op.x2 && op.y1 === op.y2)
      break;
    const at = `x1="${centre(op.x1)}" y1="${centre(op.y1)}" x2="${centre(op.x2)}" y2="${centre(op.y2)}"`;
    if (op.dot)
      out.push(`<line ${at} stroke="${op.brush}" stroke-width="1" stroke-linecap="butt"/>`);
    out.push(`<line ${at} ${penAttributes(op)}/>`);
    break;
  }
  case 'rect':
    if (op.x2 - op.x1 < 1 || op.y2 - op.y1 < 1)
      break;
    out.push(`<rect x="${op.x1}" y="${op.y1}" width="${op.x2 - op.x1}" height="${op.y2 - op.y1}" fill="${op.brush}"/>`);
    out.push(`<rect x="${op.x1 + 0.5}" y="${op.y1 + 0.5}" width="${op.x2 - op.x1 - 1}" height="${op.y2 - op.y1 - 1}" ${penAttributes(op)}/>`);
    break;
  case 'arc': {
    const g = arcGeometry(op);
    if (!g)
      break;
    if (g.whole) {
      out.push(`<ellipse cx="${n(g.cx)}" cy="${n(g.cy)}" rx="${n(g.rx)}" ry="${n(g.ry)}" ${penAttributes(op)}/>`);
      break;
    }
    // Counter-clockwise on screen is SVG's negative sweep.
    const rad = Math.PI / 180, a0 = g.start * rad, a1 = (g.start + g.span) * rad;
    const p0 = [g.cx + g.rx * Math.cos(a0), g.cy - g.ry * Math.sin(a0)];
    const p1 = [g.cx + g.rx * Math.cos(a1), g.cy - g.ry * Math.sin(a1)];
    const large = g.span > 180 ? 1 : 0;
    out.push(`<path d="M${n(p0[0])} ${n(p0[1])}A${n(g.rx)} ${n(g.ry)} 0 ${large} 0 ${n(p1[0])} ${n(p1[1])}" ${penAttributes(op)}/>`);
    break;
  }
  case 'poly':
    if (!op.pts.length)
      break;
    out.push(`<polygon points="${op.pts.map(([x, y]) => `${centre(x)},${centre(y)}`).join(' ')}" fill="${op.brush}" fill-rule="evenodd" ${penAttributes(op).replace('fill="none" ', '')}/>`);
    break;
  case 'text':
    out.push(`<rect x="${op.x1}" y="${op.y1}" width="${op.width}" height="${CELL}" fill="${op.brush}"/>`);
    out.push(`<text x="${op.x1}" y="${op.y1 + ASCENT}" fill="${op.ink}">${escape(op.text)}</text>`);
    break;
  case 'image':
    if (pixels && op.x2 > op.x1 && op.y2 > op.y1)
      out.push(`<image x="${op.x1}" y="${op.y1}" width="${op.x2 - op.x1}" height="${op.y2 - op.y1}" style="image-rendering:pixelated" href="${bitmapAddress(pixels, op)}"/>`);
    break;
  }
  return out;
}

// A whole SVG document: the surface of width x height on black, the display
// list, and `extra` (SVG elements: the side panel's relations) over it.
export function svgDocument(width, height, ops, { pixels = null, extra = [], title = '' } = {}) {
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">`,
    title ? `<title>${escape(title)}</title>` : '',
    `<g font-family='${FONT_FAMILY}' font-size="${FONT_SIZE}">`,
    `<rect width="${width}" height="${height}" fill="#000000"/>`,
    ...drawingToSvg(ops, pixels),
    ...extra,
    '</g>',
    '</svg>',
    '',
  ].filter((line) => line !== '').join('\n');
}

export { escape as escapeXml };
