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
    if (ready) Module._seasons_redraw();
  }

  // ---- Pictures: an image per file, loaded once, rasterised by the browser as the desktop
  // rasterises: at the drawn size in steps of a quarter octave (a picture drawn at many nearby
  // sizes shares one raster), at most 4,096 pixels a side, and tinted like a texture's colour
  // modulation. Rasters go least recently drawn first once past the budget, never one that the
  // last frames drew.
  const kRasterBudget = 48 * 1024 * 1024;  // bytes of RGBA
  const kStepsPerOctave = 4, kMaxSide = 4096, kKeepFrames = 2;
  const images = new Map();
  const rasters = new Map();  // in the order of their last use
  let rasterBytes = 0;
  function image(file) {
    let e = images.get(file);
    if (!e) {
      e = { img: new Image(), ok: false };
      e.img.onload = () => { e.ok = true; if (ready) Module._seasons_redraw(); };
      e.img.onerror = () => console.warn('Seasons: cannot load ' + file);
      e.img.src = file;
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
    const cg = c.getContext('2d');
    cg.drawImage(img, 0, 0, c.width, c.height);
    if (tinted) {  // the picture's colours times the tint, its own alpha kept
      cg.globalCompositeOperation = 'multiply';
      cg.fillStyle = rgb(r, gr, b);
      cg.fillRect(0, 0, c.width, c.height);
      cg.globalCompositeOperation = 'destination-in';
      cg.drawImage(img, 0, 0, c.width, c.height);
    }
    rasters.set(key, { canvas: c, used: frameNo });
    rasterBytes += c.width * c.height * 4;
    for (const [k, old] of rasters) {
      if (rasterBytes <= kRasterBudget || frameNo - old.used < kKeepFrames) break;
      rasterBytes -= old.canvas.width * old.canvas.height * 4;
      old.canvas.width = old.canvas.height = 0;  // let the browser free it now
      rasters.delete(k);
    }
    return c;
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

  // ---- Drawing a list (its fields in the order app/web/main.cpp writes them).
  const kPicture = 0, kFill = 1, kText = 2;
  function draw(list) {
    const bg = list.bg;
    [view.x, view.y, view.w, view.h] = list.view.map((v) => v / view.ratio);  // CSS pixels
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.fillStyle = rgb(bg[0], bg[1], bg[2]);
    g.fillRect(0, 0, canvas.width, canvas.height);
    let clip = -1;
    g.save();
    for (const it of list.items) {
      if (it[1] !== clip) {
        g.restore();
        g.save();
        clip = it[1];
        if (clip >= 0) {
          const c = list.clips[clip];
          g.beginPath();
          g.rect(c[0], c[1], c[2], c[3]);
          g.clip();
        }
      }
      const n = it.length;
      g.globalAlpha = Math.max(0, Math.min(1, it[n - 1]));
      if (it[0] === kPicture) drawPicture(it);
      else if (it[0] === kFill) drawFill(it);
      else drawText(it);
    }
    g.restore();
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    dropOldTexts();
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
    const c = raster(it[2], it[3], it[4], it[17], it[18], it[19]);
    if (!c) return;
    // The unit square onto the quad: across along `right`, down against `up`, mirrored on
    // request.
    let ax = 2 * it[7], ay = 2 * it[8], bx = -2 * it[9], by = -2 * it[10];
    if (it[15]) { ax = -ax; ay = -ay; }
    if (it[16]) { bx = -bx; by = -by; }
    const x0 = it[5] - (ax + bx) / 2, y0 = it[6] - (ay + by) / 2;
    g.setTransform(ax, ay, bx, by, x0, y0);
    const [sx, sw] = span(it[11], it[13], c.width), [sy, sh] = span(it[12], it[14], c.height);
    g.drawImage(c, sx, sy, sw, sh, 0, 0, 1, 1);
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
  function drawText(it) {
    // [2, clip, text, pixelSize, bold, align, bx, by, bw, bh, vCenter, rgba]
    const px = Math.min(512, it[3]), bold = !!it[4], align = it[5];
    const bx = it[6], by = it[7], bw = it[8], bh = it[9];
    const wrap = Math.floor(bw);
    const t = lay(it[2], px, bold, wrap > 0 ? wrap : 0);
    if (!t.blockW) return;
    const x = align === 0 ? bx : align === 2 ? bx + bw - t.blockW : bx + (bw - t.blockW) / 2;
    const y = it[10] ? by + (bh - t.blockH) / 2 : by;
    g.font = font(px, bold);
    g.textBaseline = 'alphabetic';
    g.fillStyle = rgb(it[11], it[12], it[13]);
    const left = Math.round(x), top = Math.round(y);
    t.lines.forEach((line, i) => {
      if (!line) return;
      const lx = align === 0 ? 0 : align === 2 ? t.blockW - t.widths[i] : (t.blockW - t.widths[i]) >> 1;
      g.fillText(line, left + lx, top + i * t.skip + t.ascent);
    });
  }

  // ---- Input into the game's feed: the mouse, fingers, arrow keys and WASD as the axes, Escape
  // as back.
  const ev = { mouseDown: 0, mouseUp: 1, mouseMove: 2, fingerDown: 3, fingerMove: 4, fingerUp: 5,
               cancelAll: 6, key: 7 };
  // The feed takes window points and fingers normalised to the window, and maps them into the
  // game's view itself, as on the desktop.
  function send(type, e) {
    if (e.pointerType === 'touch') {
      Module._seasons_event(type + 3, e.pointerId, e.clientX / view.cssW, e.clientY / view.cssH);
    } else {
      Module._seasons_event(type, 0, e.clientX, e.clientY);
    }
    wake();
  }
  // A phone's back gesture is the game's "back": from the first tap or key on (browsers pass
  // over history entries a page adds before that), the page keeps one entry of its own to catch
  // it, and it leaves when the game quits.
  let catching = false;
  function catchBack() {
    if (catching) return;
    catching = true;
    history.pushState({ seasons: true }, '');
  }
  function leave() { history.go(catching ? -2 : -1); }
  function input() {
    canvas.addEventListener('pointerdown', (e) => {
      startAudio();
      catchBack();
      if (e.pointerType !== 'touch' && e.button !== 0) return;
      canvas.setPointerCapture(e.pointerId);
      send(ev.mouseDown, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
      if (e.pointerType === 'touch' && !canvas.hasPointerCapture(e.pointerId)) return;
      send(ev.mouseMove, e);
    });
    const up = (e) => {
      if (e.pointerType !== 'touch' && e.button !== 0) return;
      send(ev.mouseUp, e);
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerType === 'touch') Module._seasons_event(ev.cancelAll, 0, 0, 0);
      else up(e);
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    const key = (code) => { Module._seasons_event(ev.key, code, 0, 0); wake(); };
    const held = new Set();
    const axes = { ArrowLeft: 0, KeyA: 0, ArrowRight: 1, KeyD: 1, ArrowUp: 2, KeyW: 2,
                   ArrowDown: 3, KeyS: 3 };
    const keys = () => {
      const k = [0, 0, 0, 0];
      for (const code of held) k[axes[code]] = 1;
      Module._seasons_keys(k[0], k[1], k[2], k[3]);
      wake();
    };
    window.addEventListener('keydown', (e) => {
      startAudio();
      catchBack();
      if (e.code in axes) { held.add(e.code); keys(); e.preventDefault(); }
      if (e.repeat || e.ctrlKey || e.metaKey || e.altKey) return;
      // The keys the game reads, by the desktop's names: Escape is "back", letters are letters.
      if (e.code === 'Escape') key(0);
      else if (/^Key[A-Z]$/.test(e.code)) key(e.code.charCodeAt(3) - 64);
    });
    window.addEventListener('popstate', () => {
      key(0);
      history.pushState({ seasons: true }, '');
    });
    window.addEventListener('keyup', (e) => { if (held.delete(e.code)) keys(); });
    window.addEventListener('blur', () => {
      held.clear();
      keys();
      Module._seasons_event(ev.cancelAll, 0, 0, 0);
      Module._seasons_focus(0);
    });
    window.addEventListener('focus', () => { Module._seasons_focus(1); wake(); });
    document.addEventListener('visibilitychange', () => {
      Module._seasons_pause(document.hidden ? 1 : 0);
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

  // ---- Sound: an audio worklet fed from the mixer, a tenth of a second ahead; started by the
  // first tap or key, as browsers ask. Until then the sounds advance silently.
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
  // 144 Hz screen steps at 60), nothing while the page is hidden.
  let ready = false, lastStep = null, nextStep = 0, pending = false, stepped = 0, drawn = 0;
  function wake() {
    if (ready && !pending && !document.hidden) {
      pending = true;
      requestAnimationFrame(tick);
    }
  }
  function tick(now) {
    pending = false;
    if (document.hidden) return;
    const period = 1000 / Module._seasons_frame_rate();
    if (lastStep === null) { lastStep = now - period; nextStep = now; }
    if (now >= nextStep - 1.5) {  // a refresh's jitter is not a missed step
      const dt = (now - lastStep) / 1000;
      lastStep = now;
      nextStep += period;
      if (now - nextStep > period) nextStep = now + period;  // fell behind: no racing to catch up
      const frames = audioFrames();
      const list = Module._seasons_frame(dt, view.cssW, view.cssH, view.pxW, view.pxH, frames);
      postSamples(frames);
      if (list) { draw(JSON.parse(Module.UTF8ToString(list))); drawn++; }
      if (Module._seasons_quit_requested()) { leave(); return; }
      stepped++;
    }
    wake();
  }

  function start() {
    ready = true;
    layout();
    input();
    canvas.focus();
    wake();
  }

  function failed(text) {
    fail.textContent = text;
    fail.style.display = 'flex';
  }

  // Fonts first, so the first frame's text is laid out in its own face.
  const fonts = Promise.all([
    new FontFace(kFace, 'url(fonts/DejaVuSans.ttf)', { weight: 'normal' }).load(),
    new FontFace(kFace, 'url(fonts/DejaVuSans-Bold.ttf)', { weight: 'bold' }).load(),
  ]).then((faces) => faces.forEach((f) => document.fonts.add(f)))
    .catch((e) => console.warn('Seasons: fonts: ' + e));

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Seasons: offline: ' + e));

  // What the page has done so far, for the browser test and for bug reports from the console.
  const state = () => ({ ready, stepped, drawn, rasterBytes, rasters: rasters.size, view,
                         audio: audio ? audio.state : 'off',
                         scene: ready ? Module.UTF8ToString(Module._seasons_scene()) : '' });
  return { start: () => fonts.then(start), failed, state };
})();

var Module = {
  print: (t) => console.log(t),
  printErr: (t) => console.warn(t),
  onGameReady: () => Seasons.start(),
  onAbort: (what) => Seasons.failed('Seasons stopped: ' + what),
};
