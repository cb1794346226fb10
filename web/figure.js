// A figure: the diagram as it leaves the page for a slide, a worksheet or
// paper, as the desktop program makes it. It is the part of the diagram area
// that the drawing uses (with a margin), and beside it, unless left out, the
// side panel's relations in their colours and the formula picture that shows;
// below it, if asked, a line with the topic and the speed. In the screen
// palette on black, or in the print palette on white.
//
// A figure is laid out in the surface's pixel units. Its PNG at scale 1 is
// made of the exact picture's own pixels (mapped to the palette); every other
// form replays the display list (vector.js).

import { ASCENT, FONT_FAMILY, diagramColour, drawingToSvg, escapeXml, paintDrawing, pixelsIn, FONT_SIZE } from './vector.js';

export const BAR = 28;               // the tool bar's and the bottom strip's height in the client
const MARGIN = 12;                   // around what the diagram drew
const COLUMN_MARGIN = 16;            // inside the column beside it
const CAPTION_STEP = 20;             // from one relation to the next
const PICTURE_GAP = 12;              // between the relations and the formulas
const LINE_HEIGHT = 24;              // the line with the topic and the speed
const PANEL_FACE = '#efefef';
export const COLUMN_FONT = `bold ${FONT_SIZE}px ${FONT_FAMILY}`;
const LINE_FONT = `12px ${FONT_FAMILY}`;

export const PICTURES = {
  time: { name: 'formula-time', width: 200, height: 300 },
  positions: { name: 'formula-positions', width: 170, height: 300 },
};

export const panelWidth = (clientWidth) => Math.floor(clientWidth / 3) + 20;

// The part of the client the diagram may use: below the tool bar, above the
// bottom strip, left of the side panel.
export function diagramArea(client) {
  return { x: 0, y: BAR, width: client.width - panelWidth(client.width), height: client.height - 2 * BAR };
}

function intersect(a, b) {
  const x = Math.max(a.x, b.x), y = Math.max(a.y, b.y);
  const right = Math.min(a.x + a.width, b.x + b.width), bottom = Math.min(a.y + a.height, b.y + b.height);
  return { x, y, width: Math.max(0, right - x), height: Math.max(0, bottom - y) };
}

// The figure's area: what was drawn with a margin, within the diagram area.
export function figureArea(client, drawn) {
  const area = diagramArea(client);
  if (!drawn || drawn.width <= 0 || drawn.height <= 0)
    return area;
  const r = intersect({ x: drawn.x - MARGIN, y: drawn.y - MARGIN, width: drawn.width + 2 * MARGIN, height: drawn.height + 2 * MARGIN }, area);
  return r.width > 0 && r.height > 0 ? r : area;
}

const paperOf = (palette) => (palette === 'print' ? '#ffffff' : PANEL_FACE);

let measurer = null;
function textWidth(text, font) {
  measurer ??= new OffscreenCanvas(1, 1).getContext('2d');
  measurer.font = font;
  return Math.round(measurer.measureText(text).width);
}

// Where everything goes. `figure` is {ops, pixels, panel, client, drawn,
// line}: the display list, the surface's pixels (for its bitmaps), the side
// panel as core.panel() gives it, the client size, the bounds of what was
// drawn and the text of the line below. Options: {palette, withPanel,
// withLine}.
export function layOutFigure(figure, options) {
  const area = figureArea(figure.client, figure.drawn);
  let width = area.width;
  let height = area.height;
  let column = null;
  if (options.withPanel) {
    const captions = figure.panel.labels.filter((l) => l.text);
    const picture = figure.panel.image1 ? PICTURES.time : figure.panel.image2 ? PICTURES.positions : null;
    if (captions.length || picture) {
      const widest = Math.max(picture ? picture.width : 0, ...captions.map((c) => textWidth(c.text, COLUMN_FONT)));
      const pictureTop = COLUMN_MARGIN + captions.length * CAPTION_STEP + (captions.length ? PICTURE_GAP : 0);
      const columnHeight = (picture ? pictureTop + picture.height : pictureTop - (captions.length ? PICTURE_GAP : 0)) + COLUMN_MARGIN;
      column = { x: width, width: widest + 2 * COLUMN_MARGIN, height: columnHeight, pictureTop, captions, picture };
      width += column.width;
      height = Math.max(height, columnHeight);
    }
  }
  const body = height;
  let line = null;
  if (options.withLine && figure.line) {
    line = { y: height, height: LINE_HEIGHT, text: figure.line };
    width = Math.max(width, textWidth(figure.line, LINE_FONT) + 16);
    height += LINE_HEIGHT;
  }
  return { width, height, body, area, column, line };
}

// The picture of a formula in a palette: its file in assets/.
export const pictureFile = (picture, palette, vector) =>
  `assets/${picture.name}${palette === 'print' ? '-print.svg' : vector ? '.svg' : '.png'}`;

// Paints the figure on a 2D context whose transform maps figure units to its
// pixels. `scale` is that transform's factor: at 1 the diagram is the exact
// picture's pixels. `picture` is the formula picture as something drawImage
// takes, or null.
export function paintFigure(ctx, figure, options, layout, scale, picture) {
  const { palette } = options;
  const { area } = layout;
  ctx.save();
  ctx.fillStyle = diagramColour('#000000', palette);
  ctx.fillRect(0, 0, layout.width, layout.body);
  if (scale === 1 && figure.pixels) {
    const pixels = pixelsIn(figure.pixels, palette);
    ctx.putImageData(pixels, -area.x, -area.y, area.x, area.y, area.width, area.height);
  } else {
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, area.width, area.height);
    ctx.clip();
    ctx.translate(-area.x, -area.y);
    paintDrawing(ctx, figure.ops, figure.pixels, palette);
    ctx.restore();
  }
  const c = layout.column;
  if (c) {
    ctx.fillStyle = paperOf(palette);
    ctx.fillRect(c.x, 0, c.width, layout.body);
    ctx.font = COLUMN_FONT;
    ctx.textBaseline = 'alphabetic';
    c.captions.forEach((caption, i) => {
      // The relations keep their own colours: black, or red for a tie.
      ctx.fillStyle = caption.colour;
      ctx.fillText(caption.text, c.x + COLUMN_MARGIN, COLUMN_MARGIN + i * CAPTION_STEP + ASCENT);
    });
    if (c.picture && picture) {
      ctx.imageSmoothingEnabled = true;
      ctx.drawImage(picture, c.x + COLUMN_MARGIN, c.pictureTop, c.picture.width, c.picture.height);
    }
  }
  if (layout.line) {
    ctx.fillStyle = paperOf(palette);
    ctx.fillRect(0, layout.line.y, layout.width, layout.line.height);
    ctx.fillStyle = '#000000';
    ctx.font = LINE_FONT;
    ctx.fillText(layout.line.text, 8, layout.line.y + 16);
  }
  ctx.restore();
}

// The figure as an SVG document; `pictureHref` is the formula picture's
// address (a data: address, so that the file stands alone).
export function figureSvg(figure, options, layout, pictureHref, title = '') {
  const { palette } = options;
  const { area } = layout;
  const paper = paperOf(palette);
  const out = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<svg xmlns="http://www.w3.org/2000/svg" width="${layout.width}" height="${layout.height}" viewBox="0 0 ${layout.width} ${layout.height}">`,
  ];
  if (title)
    out.push(`<title>${escapeXml(title)}</title>`);
  out.push(
    `<defs><clipPath id="figure-area"><rect x="${area.x}" y="${area.y}" width="${area.width}" height="${area.height}"/></clipPath></defs>`,
    `<rect width="${area.width}" height="${layout.body}" fill="${diagramColour('#000000', palette)}"/>`,
    `<g transform="translate(${-area.x} ${-area.y})" clip-path="url(#figure-area)" font-family='${FONT_FAMILY}' font-size="${FONT_SIZE}">`,
    ...drawingToSvg(figure.ops, figure.pixels, palette),
    '</g>',
  );
  const c = layout.column;
  if (c) {
    out.push(`<rect x="${c.x}" width="${c.width}" height="${layout.body}" fill="${paper}"/>`);
    out.push(`<g font-family='${FONT_FAMILY}' font-size="${FONT_SIZE}" font-weight="bold">`);
    c.captions.forEach((caption, i) => {
      out.push(`<text x="${c.x + COLUMN_MARGIN}" y="${COLUMN_MARGIN + i * CAPTION_STEP + ASCENT}" fill="${caption.colour}" xml:space="preserve">${escapeXml(caption.text)}</text>`);
    });
    out.push('</g>');
    if (c.picture && pictureHref)
      out.push(`<image x="${c.x + COLUMN_MARGIN}" y="${c.pictureTop}" width="${c.picture.width}" height="${c.picture.height}" href="${escapeXml(pictureHref)}"/>`);
  }
  if (layout.line) {
    out.push(`<rect y="${layout.line.y}" width="${layout.width}" height="${layout.line.height}" fill="${paper}"/>`);
    out.push(`<text x="8" y="${layout.line.y + 16}" fill="#000000" font-family='${FONT_FAMILY}' font-size="12" xml:space="preserve">${escapeXml(layout.line.text)}</text>`);
  }
  out.push('</svg>', '');
  return out.join('\n');
}
