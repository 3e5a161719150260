// What the page check needs besides the browser: a static server for the
// build folder on 127.0.0.1, and a PNG reader for the screenshots' pixels.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// What a web server compresses (the pictures and the OGGs are compressed
// already; a server's gzip gains nothing on them, but the .data mixes both).
const compressed = new Set(['.html', '.js', '.wasm', '.data']);

// Serves `folder` on a free port of 127.0.0.1; resolves to { url, close,
// stats, hold, refuse }. Files go gzipped (level 9) to a browser that takes
// it, as a web server's compression would, so that a throttled line waits
// for what a player's would; stats.bytesSent counts what was sent.
// hold(name) keeps every answer for the file `name` back until the function
// it returns is called; refuse(name, status) answers it with that status;
// stats.asked[name] counts the requests for it.
export function serve(folder) {
  const stats = { bytesSent: 0, asked: {} };
  const held = new Map();     // name -> promise of the release
  const refused = new Map();  // name -> status
  const gzipped = new Map();  // file -> { mtimeMs, body }
  const gzipOf = (file) => {
    const { mtimeMs } = fs.statSync(file);
    let kept = gzipped.get(file);
    if (!kept || kept.mtimeMs !== mtimeMs) {
      kept = { mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
      gzipped.set(file, kept);
    }
    return kept.body;
  };
  const server = http.createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(folder, path.normalize(name).replace(/^([/\\])+/, ''));
    const base = path.basename(file);
    stats.asked[base] = (stats.asked[base] || 0) + 1;
    if (held.has(base)) await held.get(base);
    if (refused.has(base) || !file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(refused.get(base) || 404);
      res.end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-store' };
    let body;
    if (compressed.has(path.extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = gzipOf(file);
      headers['Content-Encoding'] = 'gzip';
    } else {
      body = fs.readFileSync(file);
    }
    stats.bytesSent += body.length;
    res.writeHead(200, headers);
    res.end(body);
  });
  const hold = (base) => {
    let release;
    held.set(base, new Promise((r) => { release = r; }));
    return () => {
      held.delete(base);
      release();
    };
  };
  const refuse = (base, status) => {
    if (status) refused.set(base, status);
    else refused.delete(base);
  };
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({ url: `http://127.0.0.1:${port}`, stats, hold, refuse,
                close: () => new Promise((r) => { server.closeAllConnections?.(); server.close(r); }) });
    });
  });
}

// An 8-bit RGB or RGBA PNG (what the browser's screenshots are) as
// { width, height, pixel(x, y) -> [r, g, b] }.
export function readPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, depth = 0, colour = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('latin1', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      colour = data[9];
    } else if (type === 'IDAT') {
      idat.push(data);
    } else if (type === 'IEND') {
      break;
    }
    pos += 12 + length;
  }
  if (depth !== 8 || (colour !== 2 && colour !== 6)) throw new Error(`PNG of depth ${depth}, colour ${colour}`);
  const bpp = colour === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * bpp;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? out[y * stride + i - bpp] : 0;
      const b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const c = i >= bpp && y > 0 ? out[(y - 1) * stride + i - bpp] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + i] = v & 0xff;
    }
  }
  return {
    width,
    height,
    pixel(x, y) {
      const o = y * stride + x * bpp;
      return [out[o], out[o + 1], out[o + 2]];
    },
    // How many distinct colours (a blank or one-colour picture has few).
    colours() {
      const seen = new Set();
      for (let o = 0; o < out.length; o += bpp) seen.add((out[o] << 16) | (out[o + 1] << 8) | out[o + 2]);
      return seen.size;
    },
  };
}

// An init script for a page: the page's audio contexts keep a browser's
// autoplay rule (headless Chromium lets every page play at once): a context
// starts suspended and resumes only while the player's gesture is active,
// and, as phone browsers count it, a touch is a gesture only when it ends.
// It also counts what reaches the output: window.grendivarAudio.calls (the
// script processors' callbacks run) and .peak (the loudest sample since
// .peak was last set to 0).
export function strictAutoplay() {
  const Real = window.AudioContext;
  if (!Real) return;
  const stats = { contexts: [], calls: 0, peak: 0 };
  window.grendivarAudio = stats;
  const realResume = Real.prototype.resume;
  Real.prototype.resume = function () {
    const during = window.event && window.event.type;
    if (!navigator.userActivation.isActive || during === 'touchstart' || during === 'touchmove') {
      return new Promise(() => {});  // refused: no gesture yet
    }
    return realResume.call(this);
  };
  // SDL fills the output buffer in the processor's onaudioprocess; the
  // samples are read after it.
  const realProcessor = Real.prototype.createScriptProcessor;
  Real.prototype.createScriptProcessor = function (...args) {
    const node = realProcessor.apply(this, args);
    let handler = null;
    Object.defineProperty(node, 'onaudioprocess', { get: () => handler, set: (f) => { handler = f; } });
    node.addEventListener('audioprocess', (e) => {
      if (handler) handler.call(node, e);
      stats.calls++;
      for (let c = 0; c < e.outputBuffer.numberOfChannels; c++) {
        const d = e.outputBuffer.getChannelData(c);
        for (let i = 0; i < d.length; i++) stats.peak = Math.max(stats.peak, Math.abs(d[i]));
      }
    });
    return node;
  };
  window.AudioContext = function (...args) {
    const ctx = new Real(...args);
    ctx.suspend();
    stats.contexts.push(ctx);
    return ctx;
  };
  window.AudioContext.prototype = Real.prototype;
  delete window.webkitAudioContext;
}
