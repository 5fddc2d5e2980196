// The browser front end: the canvas, the clock, input and sound for the game in wasm (game.js).
// Each frame the game hands over its draw list (app/drawlist), which this page draws with Canvas
// 2D: SVG art rasterised by the browser at the size it is drawn and kept under a memory budget,
// text in DejaVu (served with the page) wrapped as the desktop wraps it.
'use strict';

const Seasons = (() => {
  const canvas = document.getElementById('game');
  const g = canvas.getContext('2d');
  const full = document.getElementById('full');
  const fail = document.getElementById('fail');
  const bye = document.getElementById('bye');
  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');

  // ---- The canvas covers the window at the screen's own pixel density; the game places its view
  // in it by the desktop's rule (never wider than 3:4 nor taller than 9:21, centred, the world's
  // backdrop carried on to the edges) and says where in each frame's list.
  const view = { ratio: 1, cssW: 1, cssH: 1, pxW: 1, pxH: 1, x: 0, y: 0, w: 1, h: 1 };
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const cssW = Math.max(1, window.innerWidth), cssH = Math.max(1, window.innerHeight);
    canvas.width = Math.round(cssW * ratio);
    canvas.height = Math.round(cssH * ratio);
    Object.assign(view, { ratio, cssW, cssH, pxW: canvas.width, pxH: canvas.height });
    repaint();
    if (ready) Module._seasons_redraw();
  }

  // ---- Pictures: an image per file, loaded once, rasterised by the browser as the desktop
  // rasterises: at the drawn size in steps of a quarter octave (a picture drawn at many nearby
  // sizes shares one raster), at most 4,096 pixels a side, and tinted like a texture's colour
  // modulation; one drawn larger than the screen only where it shows (drawVisiblePart). Rasters
  // go least recently drawn first once past the budget, never one that the last frames drew.
  const kRasterBudget = 16 * 1024 * 1024;  // bytes of RGBA
  const kStepsPerOctave = 4, kMaxSide = 4096, kKeepFrames = 1;
  const images = new Map();
  const rasters = new Map();  // in the order of their last use
  let rasterBytes = 0, rasterPeak = 0;
  function image(file) {
    let e = images.get(file);
    if (!e) {
      e = { img: new Image(), ok: false };
      e.img.onload = () => { e.ok = true; repaint(); if (ready) { Module._seasons_redraw(); wake(); } };
      e.img.onerror = () => console.warn('Seasons: cannot load ' + file);
      e.img.src = file + (self.SeasonsVersion ? '?v=' + self.SeasonsVersion : '');
      images.set(file, e);
    }
    return e.ok ? e.img : null;
  }
  function raster(file, w, h, r, gr, b) {
    const img = image(file);
    if (!img) return null;
    const nw = img.naturalWidth || 1, nh = img.naturalHeight || 1;
    // The raster covers the drawn size on both axes; drawing stretches the rest.
    let step = Math.ceil(Math.log2(Math.max(w / nw, h / nh, 1e-3)) * kStepsPerOctave - 1e-4);
    while (Math.max(nw, nh) * 2 ** (step / kStepsPerOctave) > kMaxSide) step--;
    const tinted = r < 1 || gr < 1 || b < 1;
    const key = file + '|' + step + (tinted ? '|' + r + ',' + gr + ',' + b : '');
    let e = rasters.get(key);
    if (e) {
      rasters.delete(key);
      rasters.set(key, e);
      e.used = frameNo;
      return e.canvas;
    }
    const scale = 2 ** (step / kStepsPerOctave);
    const c = document.createElement('canvas');
    c.width = Math.max(1, Math.round(nw * scale));
    c.height = Math.max(1, Math.round(nh * scale));
    paint(c, img, null, r, gr, b);
    return keepRaster(key, c).canvas;
  }
  // The picture (or the part `from` of it, in its own units) over the whole of `c`, tinted.
  function paint(c, img, from, r, gr, b) {
    const cg = c.getContext('2d');
    const put = () => (from ? cg.drawImage(img, ...from, 0, 0, c.width, c.height)
                            : cg.drawImage(img, 0, 0, c.width, c.height));
    put();
    if (r < 1 || gr < 1 || b < 1) {  // the picture's colours times the tint, its own alpha kept
      cg.globalCompositeOperation = 'multiply';
      cg.fillStyle = rgb(r, gr, b);
      cg.fillRect(0, 0, c.width, c.height);
      cg.globalCompositeOperation = 'destination-in';
      put();
    }
  }
  function keepRaster(key, c) {
    const e = { canvas: c, used: frameNo };
    rasters.set(key, e);
    rasterBytes += c.width * c.height * 4;
    rasterPeak = Math.max(rasterPeak, rasterBytes);
    for (const [k, old] of rasters) {
      if (rasterBytes <= kRasterBudget || frameNo - old.used < kKeepFrames) break;
      dropRaster(k);
    }
    return e;
  }
  function dropRaster(key) {
    const old = rasters.get(key);
    if (!old) return;
    rasterBytes -= old.canvas.width * old.canvas.height * 4;
    old.canvas.width = old.canvas.height = 0;  // let the browser free it now
    rasters.delete(key);
  }
  const rgb = (r, gr, b) => 'rgb(' + Math.round(r * 255) + ',' + Math.round(gr * 255) + ',' +
                            Math.round(b * 255) + ')';
  const rgba = (r, gr, b, a) => 'rgba(' + Math.round(r * 255) + ',' + Math.round(gr * 255) + ',' +
                                Math.round(b * 255) + ',' + a + ')';

  // ---- Text: the desktop's layout. Greedy word wrap at the box's width (a word wider than a
  // line is broken), explicit line breaks kept, at most 2,000 characters, lines of 4,096 pixels
  // and blocks of 4,096 pixels, the last line marked when text was left out.
  const kMaxCharacters = 2000, kMaxLineWidth = 4096, kMaxBlockHeight = 4096, kEllipsis = '\u2026';
  const kFace = 'Seasons Sans';
  const texts = new Map();  // laid out strings, dropped when not drawn for a while
  let frameNo = 0;
  function font(px, bold) { return (bold ? 'bold ' : '') + px + 'px "' + kFace + '", sans-serif'; }
  // How many characters of `s` fit in `width` pixels (at least one).
  function fitting(s, width) {
    const chars = Array.from(s);
    let lo = 1, hi = chars.length;
    if (g.measureText(s).width <= width) return chars.length;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (g.measureText(chars.slice(0, mid).join('')).width <= width) lo = mid; else hi = mid - 1;
    }
    return lo;
  }
  function lay(text, px, bold, wrapWidth) {
    const key = px + '|' + (bold ? 1 : 0) + '|' + wrapWidth + '|' + text;
    let t = texts.get(key);
    if (t) { t.used = frameNo; return t; }
    g.font = font(px, bold);
    const m = g.measureText('Hg');
    const ascent = m.fontBoundingBoxAscent ?? px * 0.928;
    const descent = m.fontBoundingBoxDescent ?? px * 0.236;
    const skip = Math.max(1, Math.round(ascent + descent));
    const maxLines = Math.max(1, Math.floor(kMaxBlockHeight / skip));
    const chars = Array.from(text);
    if (chars.length > kMaxCharacters) text = chars.slice(0, kMaxCharacters).join('') + kEllipsis;
    const width = wrapWidth > 0 ? Math.min(wrapWidth, kMaxLineWidth) : kMaxLineWidth;
    const wrap = wrapWidth > 0;
    const lines = [];
    const paragraphs = text.split('\n');
    for (let p = 0; p < paragraphs.length && lines.length < maxLines; p++) {
      const paragraph = Array.from(paragraphs[p]);
      let at = 0;
      do {
        const rest = paragraph.slice(at).join('');
        let fit = fitting(rest, width);
        const restChars = paragraph.length - at;
        if (!wrap) {
          if (fit < restChars) fit = fitting(rest, Math.max(width - g.measureText(kEllipsis).width, 1));
          lines.push(fit < restChars ? paragraph.slice(at, at + fit).join('') + kEllipsis : rest);
          break;
        }
        if (fit < restChars) {
          const head = paragraph.slice(at, at + fit + 1);
          const space = head.lastIndexOf(' ');
          if (space > 0) fit = space + 1;
        }
        lines.push(paragraph.slice(at, at + fit).join('').replace(/ +$/, ''));
        at += fit;
      } while (at < paragraph.length && lines.length < maxLines);
      if (lines.length === maxLines && (at < paragraph.length || p + 1 < paragraphs.length))
        lines[lines.length - 1] += kEllipsis;
    }
    const widths = lines.map((l) => Math.ceil(g.measureText(l).width));
    const blockW = Math.max(0, ...widths);
    const blockH = lines.length === 1 ? Math.ceil(ascent + descent) : skip * lines.length;
    t = { lines, widths, blockW, blockH, skip, ascent, used: frameNo };
    texts.set(key, t);
    return t;
  }
  function dropOldTexts() {
    if (++frameNo % 30) return;
    for (const [k, t] of texts) if (frameNo - t.used > 30) texts.delete(k);
  }

  // ---- Drawing a list (its fields in the order app/web/main.cpp writes them). The pictures at
  // the bottom of the list that are larger than the screen (an ending's backdrop sliding in) go
  // to layers under the canvas (below); the canvas draws the rest over a clear ground, and is
  // left as it is in a frame where only those layers moved.
  const kPicture = 0, kFill = 1, kText = 2;
  // What the canvas shows: its size, its ground and each item drawn, with the box it covers.
  let shownGround = '', shownItems = [], painted = 0;  // painted: pixels drawn, for the tests
  function draw(list) {
    const bg = list.bg;
    [view.x, view.y, view.w, view.h] = list.view.map((v) => v / view.ratio);  // CSS pixels
    const lead = placeLayers(list, rgb(bg[0], bg[1], bg[2]));
    const items = (lead ? list.items.slice(lead) : list.items).map((it) => {
      const clip = it[1] >= 0 ? list.clips[it[1]] : null;
      return { it, clip, key: JSON.stringify(it) + (clip ? '@' + clip.join() : ''), box: cover(it, clip) };
    });
    const ground = [canvas.width, canvas.height, lead ? 'clear' : rgb(bg[0], bg[1], bg[2])].join();
    const areas = ground === shownGround ? changed(shownItems, items) : [[0, 0, canvas.width, canvas.height]];
    shownGround = ground;
    shownItems = items;
    for (const area of areas) drawArea(area, items, lead ? null : rgb(bg[0], bg[1], bg[2]));
    painted += areas.reduce((sum, r) => sum + r[2] * r[3], 0);
    if (areas.length) dropOldTexts();
  }
  // The canvas is drawn again whole at the next frame whatever its list (a picture arrived, a
  // resize).
  function repaint() { shownGround = ''; }

  // ---- Drawing only what changed. An item that is not the same at the same place in the list
  // (a new one, one that moved or changed, one gone) marks the boxes it covered and covers: a
  // pixel outside every such box is covered by the same items in the same order as in the frame
  // shown, so it stays. The boxes are merged into a few areas, each cleared and drawn again with
  // the items over it; past half the canvas the whole is drawn.
  const kMargin = 2;  // pixels round a box: antialiased edges and filtering reach past the quad
  const kAreas = 4;
  function changed(before, now) {
    let areas = [];
    for (let i = 0; i < Math.max(before.length, now.length); i++) {
      const a = before[i], b = now[i];
      if (a && b && a.key === b.key) continue;
      for (const e of [a, b]) if (e && e.box) areas.push(e.box);
    }
    // Merged where they overlap, all into one past a few.
    for (let merged = true; merged && areas.length > 1;) {
      merged = false;
      for (let i = 0; i < areas.length && !merged; i++) {
        for (let j = i + 1; j < areas.length && !merged; j++) {
          if (areas.length > kAreas || overlap(areas[i], areas[j])) {
            areas[i] = union(areas[i], areas[j]);
            areas.splice(j, 1);
            merged = true;
          }
        }
      }
    }
    const whole = canvas.width * canvas.height;
    if (areas.reduce((sum, r) => sum + r[2] * r[3], 0) > whole / 2) areas = [[0, 0, canvas.width, canvas.height]];
    return areas;
  }
  const overlap = (p, q) => p[0] < q[0] + q[2] && q[0] < p[0] + p[2] && p[1] < q[1] + q[3] && q[1] < p[1] + p[3];
  function union(p, q) {
    const x = Math.min(p[0], q[0]), y = Math.min(p[1], q[1]);
    return [x, y, Math.max(p[0] + p[2], q[0] + q[2]) - x, Math.max(p[1] + p[3], q[1] + q[3]) - y];
  }
  // The box of canvas pixels an item may touch, in whole pixels inside the canvas and its clip;
  // null when it touches none.
  function cover(it, clip) {
    let x0, y0, x1, y1;
    if (it[0] === kText) {
      const p = textPlace(it);
      if (!p) return null;
      const m = kMargin + p.px / 4;  // glyphs reach a little past their advance
      [x0, y0, x1, y1] = [p.left - m, p.top - m, p.left + p.t.blockW + m, p.top + p.t.blockH + m];
    } else {
      const at = it[0] === kPicture ? 5 : 2;
      const cx = it[at], cy = it[at + 1];
      const hx = Math.abs(it[at + 2]) + Math.abs(it[at + 4]), hy = Math.abs(it[at + 3]) + Math.abs(it[at + 5]);
      [x0, y0, x1, y1] = [cx - hx - kMargin, cy - hy - kMargin, cx + hx + kMargin, cy + hy + kMargin];
    }
    const [cx0, cy0, cx1, cy1] = clip ? [clip[0], clip[1], clip[0] + clip[2], clip[1] + clip[3]]
      : [0, 0, canvas.width, canvas.height];
    x0 = Math.max(Math.floor(x0), cx0, 0);
    y0 = Math.max(Math.floor(y0), cy0, 0);
    x1 = Math.min(Math.ceil(x1), cx1, canvas.width);
    y1 = Math.min(Math.ceil(y1), cy1, canvas.height);
    return x1 > x0 && y1 > y0 ? [x0, y0, x1 - x0, y1 - y0] : null;
  }
  // The area cleared (or filled with the ground's colour) and the items over it drawn, in order.
  function drawArea(area, items, ground) {
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.save();
    g.beginPath();
    g.rect(...area);
    g.clip();
    if (ground) {
      g.fillStyle = ground;
      g.fillRect(...area);
    } else {
      g.clearRect(...area);
    }
    let clip = -1;
    g.save();
    for (const { it, box, clip: rect } of items) {
      if (!box || !overlap(box, area)) continue;
      if (it[1] !== clip) {
        g.restore();
        g.save();
        clip = it[1];
        if (rect) {
          g.beginPath();
          g.rect(rect[0], rect[1], rect[2], rect[3]);
          g.clip();
        }
      }
      g.globalAlpha = Math.max(0, Math.min(1, it[it.length - 1]));
      if (it[0] === kPicture) drawPicture(it);
      else if (it[0] === kFill) drawFill(it);
      else drawText(it);
    }
    g.restore();
    g.restore();
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
  }

  // ---- Layers: a picture larger than the screen at the bottom of the list, unclipped and
  // untinted, is an image element under the canvas, placed by a CSS transform. Drawn on the
  // canvas it would cost a full-screen blit every frame and, as it slides, the rasterising of
  // every tile coming into view on the page's own thread (an ending on a slow phone drew 5-8
  // frames a second); as a layer the browser rasterises it in tiles beside the page's thread,
  // only where it shows, and moves it without rasterising it again. Its size is the drawn size in
  // eighth-octave steps (as the tiles of drawVisiblePart), so that a picture drawn at a changing
  // size is not rasterised again every frame; the transform makes up the rest.
  const under = document.getElementById('under');
  const layers = [];  // image elements, bottom first; those past the list's lead are hidden
  function layerable(it) {
    if (it[0] !== kPicture || it[1] !== -1 || !huge(it[3], it[4])) return false;
    if (it[11] !== 0 || it[12] !== 0 || it[13] !== 1 || it[14] !== 1) return false;
    return it[17] >= 1 && it[18] >= 1 && it[19] >= 1 && image(it[2]) !== null;
  }
  // Places the list's leading layers and returns how many items they took.
  function placeLayers(list, ground) {
    let lead = 0;
    while (lead < list.items.length && layerable(list.items[lead])) lead++;
    for (let i = 0; i < Math.max(lead, layers.length); i++) {
      if (i >= lead) { layers[i].style.display = 'none'; continue; }
      if (i === layers.length) {
        const el = document.createElement('img');
        el.alt = '';
        el.decoding = 'sync';
        el.draggable = false;
        under.appendChild(el);
        layers.push(el);
      }
      placeLayer(layers[i], list.items[i]);
    }
    under.style.display = lead ? 'block' : 'none';
    if (lead) under.style.background = ground;
    return lead;
  }
  function placeLayer(el, it) {
    const img = image(it[2]), r = view.ratio;
    const nw = img.naturalWidth || 1, nh = img.naturalHeight || 1;
    // The unit square onto the quad, as drawPicture maps it, in device pixels.
    let ax = 2 * it[7], ay = 2 * it[8], bx = -2 * it[9], by = -2 * it[10];
    if (it[15]) { ax = -ax; ay = -ay; }
    if (it[16]) { bx = -bx; by = -by; }
    const x0 = it[5] - (ax + bx) / 2, y0 = it[6] - (ay + by) / 2;
    const steps = 2 * kStepsPerOctave;
    const fit = Math.max(Math.hypot(ax, ay) / nw, Math.hypot(bx, by) / nh, 1e-3);
    const scale = 2 ** (Math.ceil(Math.log2(fit) * steps - 1e-4) / steps);
    const w = (nw * scale) / r, h = (nh * scale) / r;  // CSS pixels
    if (el.getAttribute('src') !== img.src) el.src = img.src;
    const size = w.toFixed(2) + 'px';
    if (el.style.width !== size) {
      el.style.width = size;
      el.style.height = h.toFixed(2) + 'px';
    }
    const f = (v) => +v.toFixed(5);
    el.style.transform = `matrix(${f(ax / (w * r))},${f(ay / (w * r))},${f(bx / (h * r))},` +
      `${f(by / (h * r))},${f(x0 / r)},${f(y0 / r)})`;
    el.style.opacity = String(Math.max(0, Math.min(1, it[it.length - 1])));
    el.style.display = 'block';
  }

  // The part [from, to) of a raster `size` pixels across, in whole pixels; an empty part (where a
  // sliced picture's borders meet) is the one pixel there, stretched.
  function span(from, to, size) {
    let at = Math.round(from * size);
    const length = Math.round(to * size) - at;
    if (length > 0) return [at, length];
    at = Math.max(0, Math.min(size - 1, at));
    return [at, 1];
  }
  function drawPicture(it) {
    // [0, clip, file, rasterW, rasterH, cx, cy, rx, ry, ux, uy, u0, v0, u1, v1, flipX, flipY, rgba]
    // The unit square onto the quad: across along `right`, down against `up`, mirrored on
    // request.
    let ax = 2 * it[7], ay = 2 * it[8], bx = -2 * it[9], by = -2 * it[10];
    if (it[15]) { ax = -ax; ay = -ay; }
    if (it[16]) { bx = -bx; by = -by; }
    const x0 = it[5] - (ax + bx) / 2, y0 = it[6] - (ay + by) / 2;
    if (huge(it[3], it[4]) && Math.abs(ay) < 1e-3 && Math.abs(bx) < 1e-3) {
      drawVisiblePart(it, ax, by, x0, y0);
      return;
    }
    const c = raster(it[2], it[3], it[4], it[17], it[18], it[19]);
    if (!c) return;
    g.setTransform(ax, ay, bx, by, x0, y0);
    const [sx, sw] = span(it[11], it[13], c.width), [sy, sh] = span(it[12], it[14], c.height);
    g.drawImage(c, sx, sy, sw, sh, 0, 0, 1, 1);
    g.setTransform(1, 0, 0, 1, 0, 0);
  }
  // A picture drawn larger than the screen (a backdrop sliding in, say) is rasterised only where
  // it shows, in tiles at the drawn size (in eighth-octave steps): a whole raster of it
  // would be tens of megabytes and slow to make on a phone, and as it moves only the tiles coming
  // into view are new. An upright one only; a turned one is drawn whole.
  const kTile = 256;  // pixels a side
  const huge = (w, h) => w * h > canvas.width * canvas.height || Math.max(w, h) > kMaxSide;
  function drawVisiblePart(it, ax, by, x0, y0) {
    const img = image(it[2]);
    if (!img) return;
    const nw = img.naturalWidth || 1, nh = img.naturalHeight || 1;
    const du = it[13] - it[11], dv = it[14] - it[12];
    if (du <= 0 || dv <= 0) return;
    // The whole picture's raster at this size, which no one makes: rw x rh pixels.
    const wholeW = Math.abs(ax) / du, wholeH = Math.abs(by) / dv;
    // In finer steps than a whole raster's: a tile set the size of the screen is the largest
    // raster of all, and a quarter octave up would make it up to 41% larger.
    const steps = 2 * kStepsPerOctave;
    const step = Math.ceil(Math.log2(Math.max(wholeW / nw, wholeH / nh, 1e-3)) * steps - 1e-4);
    const scale = 2 ** (step / steps), rw = nw * scale, rh = nh * scale;
    // The drawn part's share on the canvas (the unit square's s0..s1 across, t0..t1 down), and
    // the tiles under it.
    const across = [(0 - x0) / ax, (canvas.width - x0) / ax].sort((p, q) => p - q);
    const down = [(0 - y0) / by, (canvas.height - y0) / by].sort((p, q) => p - q);
    const s0 = Math.max(0, across[0]), s1 = Math.min(1, across[1]);
    const t0 = Math.max(0, down[0]), t1 = Math.min(1, down[1]);
    if (s1 <= s0 || t1 <= t0) return;
    const x = (s) => (it[11] + s * du) * rw, y = (t) => (it[12] + t * dv) * rh;
    // What shows, in the raster's whole pixels; a tile at its edge is cut to it, so that no more
    // is kept than the screen shows (such a tile is made again as the picture moves).
    const shownX = [Math.floor(x(s0)), Math.ceil(x(s1))], shownY = [Math.floor(y(t0)), Math.ceil(y(t1))];
    const [r, gr, b] = [it[17], it[18], it[19]];
    g.setTransform(ax, 0, 0, by, x0, y0);
    for (let ty = Math.floor(shownY[0] / kTile); ty * kTile < shownY[1]; ty++) {
      for (let tx = Math.floor(shownX[0] / kTile); tx * kTile < shownX[1]; tx++) {
        // A pixel more each way than the tile holds, so that neighbours meet without a seam.
        const left = Math.max(tx * kTile, shownX[0]), top = Math.max(ty * kTile, shownY[0]);
        const w = Math.min((tx + 1) * kTile + 1, shownX[1] + 1, Math.ceil(rw)) - left;
        const h = Math.min((ty + 1) * kTile + 1, shownY[1] + 1, Math.ceil(rh)) - top;
        if (w <= 0 || h <= 0) continue;
        const key = [it[2], 'tile', step, left, top, w, h, r, gr, b].join('|');
        let e = rasters.get(key);
        if (e) {
          rasters.delete(key);
          rasters.set(key, e);
        } else {
          const c = document.createElement('canvas');
          c.width = w;
          c.height = h;
          paint(c, img, [left / scale, top / scale, w / scale, h / scale], r, gr, b);
          e = keepRaster(key, c);
        }
        e.used = frameNo;
        // The tile's place in the unit square.
        const sa = (left / rw - it[11]) / du, ta = (top / rh - it[12]) / dv;
        g.drawImage(e.canvas, 0, 0, w, h, sa, ta, w / rw / du, h / rh / dv);
      }
    }
    g.setTransform(1, 0, 0, 1, 0, 0);
  }
  function drawFill(it) {
    // [1, clip, cx, cy, rx, ry, ux, uy, rgba]
    const cx = it[2], cy = it[3], rx = it[4], ry = it[5], ux = it[6], uy = it[7];
    g.fillStyle = rgb(it[8], it[9], it[10]);
    g.beginPath();
    g.moveTo(cx - rx + ux, cy - ry + uy);
    g.lineTo(cx + rx + ux, cy + ry + uy);
    g.lineTo(cx + rx - ux, cy + ry - uy);
    g.lineTo(cx - rx - ux, cy - ry - uy);
    g.closePath();
    g.fill();
  }
  // Where a text item's block goes: its layout and its top left in whole pixels; null when empty.
  function textPlace(it) {
    // [2, clip, text, pixelSize, bold, align, bx, by, bw, bh, vCenter, rgba]
    const px = Math.min(512, it[3]), bold = !!it[4], align = it[5];
    const bx = it[6], by = it[7], bw = it[8], bh = it[9];
    const wrap = Math.floor(bw);
    const t = lay(it[2], px, bold, wrap > 0 ? wrap : 0);
    if (!t.blockW) return null;
    const x = align === 0 ? bx : align === 2 ? bx + bw - t.blockW : bx + (bw - t.blockW) / 2;
    const y = it[10] ? by + (bh - t.blockH) / 2 : by;
    return { t, px, bold, align, left: Math.round(x), top: Math.round(y) };
  }
  function drawText(it) {
    const p = textPlace(it);
    if (!p) return;
    const { t, align, left, top } = p;
    g.font = font(p.px, p.bold);
    g.textBaseline = 'alphabetic';
    g.fillStyle = rgb(it[11], it[12], it[13]);
    t.lines.forEach((line, i) => {
      if (!line) return;
      const lx = align === 0 ? 0 : align === 2 ? t.blockW - t.widths[i] : (t.blockW - t.widths[i]) >> 1;
      g.fillText(line, left + lx, top + i * t.skip + t.ascent);
    });
  }

  // ---- Input into the game's feed: the mouse, fingers, arrow keys and WASD as the axes, Escape
  // as back. The game's codes for each pointer's down, move and up, by name (app/web/main.cpp).
  const ev = { mouseDown: 0, mouseUp: 1, mouseMove: 2, fingerDown: 3, fingerMove: 4, fingerUp: 5,
               cancelAll: 6, key: 7 };
  const codes = {
    mouse: { down: ev.mouseDown, move: ev.mouseMove, up: ev.mouseUp },
    touch: { down: ev.fingerDown, move: ev.fingerMove, up: ev.fingerUp },
  };
  // The feed takes window points and fingers normalised to the window, and maps them into the
  // game's view itself, as on the desktop. A pen is a mouse.
  function send(phase, e) {
    if (e.pointerType === 'touch') {
      Module._seasons_event(codes.touch[phase], e.pointerId, e.clientX / view.cssW,
                            e.clientY / view.cssH);
    } else {
      Module._seasons_event(codes.mouse[phase], 0, e.clientX, e.clientY);
    }
    wake();
  }
  // A phone's back gesture is the game's "back": from the first release or key on (browsers pass
  // over history entries a page adds before the player's first gesture), the page keeps one entry
  // of its own to catch it.
  let catching = false;
  function catchBack() {
    if (catching || quitting) return;
    catching = true;
    history.pushState({ seasons: true }, '');
  }
  // What a browser counts as the player's gesture: a release (of a finger, a button) or a key.
  function gesture() {
    startAudio();
    catchBack();
  }
  function input() {
    const touches = new Set();  // the fingers down on the canvas
    canvas.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'touch' && e.button !== 0) return;
      if (e.pointerType === 'touch') touches.add(e.pointerId);
      canvas.setPointerCapture(e.pointerId);
      send('down', e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
      if (e.pointerType === 'touch' && !touches.has(e.pointerId)) return;
      send('move', e);
    });
    canvas.addEventListener('pointerup', (e) => {
      gesture();
      if (e.pointerType === 'touch' && !touches.delete(e.pointerId)) return;
      if (e.pointerType !== 'touch' && e.button !== 0) return;
      send('up', e);
    });
    // The browser took the touch (a system gesture, a call): the fingers lift where no button
    // takes it as a tap. A mouse's cancel is its release.
    canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerType !== 'touch') { send('up', e); return; }
      if (!touches.delete(e.pointerId)) return;
      touches.clear();
      Module._seasons_event(ev.cancelAll, 0, 0, 0);
      wake();
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // mods: 1 Shift, 2 Ctrl (or Cmd) held with a letter.
    const key = (code, mods = 0) => { Module._seasons_event(ev.key, code, mods, 0); wake(); };
    const held = new Set();
    const axes = { ArrowLeft: 0, KeyA: 0, ArrowRight: 1, KeyD: 1, ArrowUp: 2, KeyW: 2,
                   ArrowDown: 3, KeyS: 3 };
    const keys = () => {
      const k = [0, 0, 0, 0];
      for (const code of held) k[axes[code]] = 1;
      Module._seasons_keys(k[0], k[1], k[2], k[3]);
      wake();
    };
    const play = { ArrowLeft: 27, ArrowRight: 28, ArrowUp: 29, ArrowDown: 30, ' ': 31,
                   Enter: 32, Tab: 33, F1: 34, '?': 35 };
    window.addEventListener('keydown', (e) => {
      gesture();
      if (e.code in axes) { held.add(e.code); keys(); e.preventDefault(); }
      // Ctrl (Cmd) letters stay the browser's, but for Ctrl+Z and Ctrl+Y: the game's undo, redo.
      const ctrl = e.ctrlKey || e.metaKey;
      if (e.repeat || e.altKey || (ctrl && e.code !== 'KeyZ' && e.code !== 'KeyY')) return;
      // The keys the game reads, by the desktop's names: Escape is "back", letters are letters.
      // Keyboard play's keys by their number beyond the letters (app/web/main.cpp); the page
      // neither scrolls on them nor moves its own focus, nor opens the browser's help on F1.
      if (e.key in play && !ctrl) { key(play[e.key], e.shiftKey ? 1 : 0); e.preventDefault(); }
      else if (e.code === 'Escape') key(0);
      else if (/^Key[A-Z]$/.test(e.code)) {
        key(e.code.charCodeAt(3) - 64, (e.shiftKey ? 1 : 0) + (ctrl ? 2 : 0));
        if (ctrl) e.preventDefault();
      }
    });
    window.addEventListener('popstate', () => {
      if (quitting) return;
      key(0);
      history.pushState({ seasons: true }, '');
    });
    window.addEventListener('keyup', (e) => { if (held.delete(e.code)) keys(); });
    window.addEventListener('blur', () => {
      held.clear();
      keys();
      touches.clear();
      Module._seasons_event(ev.cancelAll, 0, 0, 0);
      Module._seasons_focus(0);
    });
    window.addEventListener('focus', () => { Module._seasons_focus(1); wake(); });
    document.addEventListener('visibilitychange', () => {
      Module._seasons_pause(document.hidden ? 1 : 0);
      if (document.hidden) Module._seasons_flush();  // a failed save's last chance
      if (!document.hidden) { lastStep = null; wake(); }
    });
    window.addEventListener('resize', () => { layout(); wake(); });
    if (document.fullscreenEnabled) {
      full.hidden = false;
      full.addEventListener('click', () => {
        if (document.fullscreenElement) document.exitFullscreen();
        else document.documentElement.requestFullscreen().catch(() => {});
      });
      document.addEventListener('fullscreenchange', () => {
        full.title = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
      });
    }
  }

  // ---- Quitting: the page goes back to where the player came from; where there is nothing to
  // go back to (the game opened in a fresh tab, an installed app) or going back did not leave,
  // it rests on a calm screen, and a tap there starts the game again.
  let quitting = false;
  const kLeaveMs = 800;  // time for the browser to leave before the page says goodbye itself
  function leave() {
    quitting = true;
    const own = catching ? 2 : 1;  // the game's entry and the one it keeps for "back"
    const app = matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
    if (!app && history.length > own) {
      history.go(-own);
      setTimeout(goodbye, kLeaveMs);  // still here: the history had nothing before the game
    } else {
      goodbye();
    }
  }
  function goodbye() {
    if (bye.style.display === 'flex') return;
    bye.style.display = 'flex';
    // A tap here starts the game again, but only one whose press began here: the click that ends
    // the tap on Quit can land on this screen when a frame showed it before the click came.
    let pressed = false;
    bye.addEventListener('pointerdown', () => { pressed = true; });
    bye.addEventListener('click', () => { if (pressed) location.reload(); });
    console.info('Seasons: the game has quit; a tap starts it again');
  }

  // ---- Sound: an audio worklet fed from the mixer, a tenth of a second ahead; made at the first
  // release or key, which browsers count as the player's gesture (a finger's press is not one).
  // Until then the sounds advance silently.
  const kLead = 0.1, kMaxChunk = 8192;
  let audio = null, node = null, sent = 0, audioStarting = false;
  function startAudio() {
    if (audio || audioStarting || !window.AudioWorkletNode) {
      if (audio && audio.state === 'suspended') audio.resume();
      return;
    }
    audioStarting = true;
    try {
      const rate = Module._seasons_sample_rate();
      const ctx = new AudioContext({ sampleRate: rate, latencyHint: 'interactive' });
      ctx.audioWorklet.addModule('audio.js').then(() => {
        node = new AudioWorkletNode(ctx, 'seasons-mixer', { outputChannelCount: [2] });
        node.connect(ctx.destination);
        audio = ctx;
        sent = ctx.currentTime * rate;
        return ctx.resume();
      }).catch((e) => console.warn('Seasons: no sound: ' + e));
    } catch (e) {
      console.warn('Seasons: no sound: ' + e);
    }
  }
  function audioFrames() {
    if (!audio || audio.state !== 'running') return -1;
    const rate = audio.sampleRate;
    const played = audio.currentTime * rate;
    if (sent < played) sent = played;  // it ran dry: render ahead from now
    return Math.max(0, Math.min(kMaxChunk, Math.floor(played + kLead * rate - sent)));
  }
  function postSamples(frames) {
    if (frames <= 0 || !node) return;
    const at = Module._seasons_samples() >> 2;
    node.port.postMessage(Module.HEAPF32.slice(at, at + frames));
    sent += frames;
  }

  // ---- The clock: a frame per display refresh, a game step at the game's own rate (a 120 or
  // 144 Hz screen steps at 60), nothing while the page is hidden. While nothing moves the page
  // rests: the game says how long (app/web/main.cpp), and input, a resize or a picture that
  // arrives wake it at once.
  let ready = false, lastStep = null, nextStep = 0, pending = false, restTimer = 0;
  let stepped = 0, drawn = 0, rests = 0, drawMs = 0;
  function wake() {
    if (restTimer) { clearTimeout(restTimer); restTimer = 0; }
    if (ready && !quitting && !pending && !document.hidden) {
      pending = true;
      requestAnimationFrame(tick);
    }
  }
  function tick(now) {
    pending = false;
    if (document.hidden || quitting) return;
    const period = 1000 / Module._seasons_frame_rate();
    if (lastStep === null) { lastStep = now - period; nextStep = now; }
    if (now < nextStep - 1.5) { wake(); return; }  // a refresh's jitter is not a missed step
    // 1. The step: the time since the last one, the input since then, the sound it makes.
    const dt = (now - lastStep) / 1000;
    lastStep = now;
    nextStep += period;
    if (now - nextStep > period) nextStep = now + period;  // fell behind: no racing to catch up
    const frames = audioFrames();
    const list = Module._seasons_frame(dt, view.cssW, view.cssH, view.pxW, view.pxH, frames);
    postSamples(frames);
    stepped++;
    // 2. The picture, when the frame's list changed; the first one waits for the faces its text
    // is laid out in, which may still be arriving as the game starts (faced draws it then).
    if (list) {
      const parsed = JSON.parse(Module.UTF8ToString(list));
      if (!facesIn) { held = parsed; return; }
      picture(parsed);
    }
    // 3. Quit, or the next frame: at once, or after the rest the game allows.
    if (Module._seasons_quit_requested()) { leave(); return; }
    const rest = Module._seasons_rest() * 1000;
    if (rest <= period) wake();
    else restFor(rest, period);
  }
  function picture(list) {
    const t = performance.now();
    draw(list);
    drawMs += performance.now() - t;
    drawn++;
    if (!shown) firstFrame();
  }
  let facesIn = false, held = null;
  function faced() {
    facesIn = true;
    if (!held) return;
    picture(held);
    held = null;
    lastStep = null;  // the game's clock goes on from here, not from the step before the wait
    wake();
  }
  // A rest of `ms`, woken a refresh early so the step lands on time; the sound is fed meanwhile.
  const kFeedMs = 30;
  function restFor(ms, period) {
    rests++;
    const end = performance.now() + ms - period;
    const beat = () => {
      restTimer = 0;
      const frames = audioFrames();
      if (frames > 0) { Module._seasons_audio(frames); postSamples(frames); }
      const left = end - performance.now();
      if (left <= 1) { wake(); return; }
      restTimer = setTimeout(beat, audio && audio.state === 'running' ? Math.min(left, kFeedMs) : left);
    };
    beat();
  }

  function start() {
    performance.mark('seasons-ready');
    ready = true;
    layout();
    input();
    canvas.focus();
    // The first step at once rather than at the next display refresh (once the game's main,
    // which calls this, has returned): the frames after it keep to the refreshes.
    pending = true;
    setTimeout(() => tick(performance.now()));
  }

  function failed(text) {
    loading.style.display = 'none';
    fail.textContent = text;
    fail.style.display = 'flex';
  }

  // ---- Loading. The page's own view (index.html) is there from the first paint: the game's
  // name and a bar of the bytes fetched. The files that the first frame needs come at once and
  // side by side (the wasm compiled as it streams, the packed assets, the two faces cut to the
  // glyphs the game uses), under names that change with their contents (scripts/build-web writes
  // the list into index.html); the rest (the art, the icons) comes as it is drawn, and the
  // service worker keeps a copy of everything only once the game is on the screen.
  const files = self.SeasonsFiles || {};  // name: { url, size }
  const urlOf = (name) => (files[name] ? files[name].url : name);
  const first = ['game.js', 'game.wasm', 'game.data', 'fonts/sans.woff2', 'fonts/sans-bold.woff2'];
  const total = first.reduce((sum, name) => sum + (files[name] ? files[name].size : 0), 0);
  let fetched = 0;
  const t0 = performance.now();
  function progress(bytes) {
    fetched += bytes;
    if (total) bar.style.width = Math.min(100, (100 * fetched) / total).toFixed(1) + '%';
  }
  // A fetch whose body counts towards the bar as it arrives; `heard(got)` hears of every piece
  // with the bytes so far.
  function counted(name, heard) {
    return fetch(urlOf(name)).then((r) => {
      if (!r.ok) throw new Error(name + ': ' + r.status);
      const reader = r.body.getReader();
      let got = 0;
      const body = new ReadableStream({
        async pull(c) {
          const { done, value } = await reader.read();
          if (done) { c.close(); return; }
          progress(value.byteLength);
          got += value.byteLength;
          if (heard) heard(got);
          c.enqueue(value);
        },
      });
      return new Response(body, { headers: { 'Content-Type': r.headers.get('Content-Type') || '' } });
    });
  }
  // The two faces are needed only once the game has started, for the first frame's text; asked
  // for beside the wasm they would hold back its last byte by their own size. They are asked for
  // once half of the wasm is in: on a slow phone's network its second half (the end of its code
  // and its data, which compress best) takes about a request's latency, so that their bytes
  // come after the wasm's and arrive while the game starts.
  let askFaces;
  const facesAsked = new Promise((done) => {
    askFaces = () => { askFaces = () => {}; performance.mark('seasons-faces'); done(); };
  });
  const wasmSize = files['game.wasm'] ? files['game.wasm'].size : 0;
  const wasm = counted('game.wasm', (got) => { if (2 * got >= wasmSize) askFaces(); });
  wasm.then(() => { if (!wasmSize) askFaces(); }, () => askFaces());
  let packed = null;
  const data = counted('game.data').then((r) => r.arrayBuffer()).then((b) => { packed = b; });
  const faces = facesAsked.then(() => Promise.all([['normal', 'fonts/sans.woff2'],
    ['bold', 'fonts/sans-bold.woff2']].map(([weight, name]) => counted(name)
      .then((r) => r.arrayBuffer()).then((b) => new FontFace(kFace, b, { weight }).load()))))
    .then((loaded) => loaded.forEach((f) => document.fonts.add(f)))
    .catch((e) => console.warn('Seasons: fonts: ' + e));
  // game.js takes the packed assets from the page (getPreloadedPackage), so it runs after them;
  // it is fetched beside them.
  const code = counted('game.js').then((r) => r.text());
  Promise.all([code, data]).then(([text]) => {
    performance.mark('seasons-files');
    const script = document.createElement('script');
    script.textContent = text + '\n//# sourceURL=' + urlOf('game.js');
    document.body.appendChild(script);
    // The packed files go into the game's file system now, while the wasm is still on its way:
    // the runtime would make them only once it has compiled, a tenth of a second of a slow
    // phone's start (its file packager leaves the making to the runtime's first callback).
    const early = Array.isArray(Module.preRun) ? Module.preRun : [];
    for (let i = early.length - 1; i >= 0; i--) {
      if (early[i].name !== 'runWithFS') continue;
      const [make] = early.splice(i, 1);
      make();
    }
  }).catch((e) => failed('Seasons could not load (' + e.message + '). Check the connection and reload.'));
  function instantiate(imports, done) {
    wasm.then((r) => (r.headers.get('Content-Type') === 'application/wasm'
      ? WebAssembly.instantiateStreaming(r, imports)
      : r.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports))))
      .then((o) => { performance.mark('seasons-compiled'); done(o.instance, o.module); })
      .catch((e) => failed('Seasons could not start: ' + e));
    return {};
  }

  // The first frame on the screen: the loading view goes, and the service worker may now fetch
  // its copy of every file without slowing the start.
  let shown = false, firstFrameMs = 0;
  function firstFrame() {
    shown = true;
    firstFrameMs = performance.now() - t0;
    performance.mark('seasons-first-frame');
    loading.style.display = 'none';
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Seasons: offline: ' + e));
    prepareSounds();
  }
  // The game makes its sounds when first heard (app/web/main.cpp); the page has them made while
  // it is idle, one at a time, so that the first tap's sound costs no frame.
  function prepareSounds() {
    const idle = self.requestIdleCallback || ((fn) => setTimeout(fn, 100));
    idle(() => { if (Module._seasons_prepare_sound()) prepareSounds(); });
  }

  // What the page has done so far, for the browser test and for bug reports from the console.
  const state = () => ({ ready, stepped, drawn, drawMs, painted, rests, quitting, rasterBytes, rasterPeak, fetched, total,
                         firstFrameMs, rasters: rasters.size, view,
                         layers: layers.filter((l) => l.style.display !== 'none').length,
                         audio: audio ? audio.state : 'off',
                         scene: ready ? Module.UTF8ToString(Module._seasons_scene()) : '' });
  // The rasters kept: key, width, height, frames since drawn.
  const rasterList = () => [...rasters].map(([k, e]) => [k, e.canvas.width, e.canvas.height, frameNo - e.used]);
  faces.then(faced);
  return { start, failed, state, instantiate, rasterList,
           packed: () => packed };
})();

var Module = {
  print: (t) => console.log(t),
  printErr: (t) => console.warn(t),
  instantiateWasm: (imports, done) => Seasons.instantiate(imports, done),
  getPreloadedPackage: () => Seasons.packed(),
  onGameReady: () => Seasons.start(),
  onAbort: (what) => Seasons.failed('Seasons stopped: ' + what),
};
