// What the browser build's page tests share: headless Chromium started with a profile of its
// own and driven over its DevTools protocol, the checks' tally, the game's own answers about
// its scenes (spellward_element, spellward_object, ...), touches, and screenshots judged as
// pictures. Each test file is one program:
//
//   import * as web from './lib/browser.mjs';
//   const b = await web.start('smoke');            // reads --url URL --out DIR [--chromium PATH]
//   await b.page('Page.navigate', { url: b.url });
//   b.check(ok, 'what a player would see');
//   b.finish();                                      // "web smoke: N passed, N failed", exit
//
// Every browser started has a fresh profile (a first visit); a test that needs a second one
// calls web.start again. The tally is shared by every browser of the program.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { inflateSync } from 'node:zlib';

export const kLandscape = { width: 844, height: 390 };  // a common phone, in CSS pixels
export const kScale = 3;  // its device pixels per CSS pixel
export const kStepTimeoutMs = 20000;

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- The tally -------------------------------------------------------------------------------
const tally = { passed: 0, failed: 0, name: 'test' };
export function check(ok, what, detail = '') {
  if (ok) tally.passed++;
  else tally.failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}
// Prints the count line scripts/web-test reads and ends the program (every browser with it).
export function finish() {
  console.log(`web ${tally.name}: ${tally.passed} passed, ${tally.failed} failed`);
  process.exit(tally.failed ? 1 : 0);
}
// Prints a measured figure (never judged).
export function figure(text) {
  console.log(`figure: ${text}`);
}

// --- Command line --------------------------------------------------------------------------
function readOptions(name) {
  const opts = { url: null, out: null, chromium: process.env.CHROMIUM || null };
  const usage = `usage: ${name}.mjs --url URL --out DIR [--chromium PATH]`;
  for (let i = 2; i < process.argv.length; i += 2) {
    const key = process.argv[i].replace(/^--/, '');
    if (!(key in opts) || process.argv[i + 1] === undefined) {
      console.error(usage);
      process.exit(2);
    }
    opts[key] = process.argv[i + 1];
  }
  if (!opts.url || !opts.out) {
    console.error(usage);
    process.exit(2);
  }
  if (typeof WebSocket !== 'function') {
    console.error(`${name}: this node has no WebSocket: run it with --experimental-websocket`);
    process.exit(2);
  }
  mkdirSync(opts.out, { recursive: true });
  return opts;
}

// The browser: --chromium or $CHROMIUM, else the first of the usual names on PATH.
function findChromium(opts) {
  if (opts.chromium) return opts.chromium;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (existsSync(path.join(dir, name))) return path.join(dir, name);
  return 'chromium';
}

// The distinct problems, each once with its count, the first few only.
export function summarise(list) {
  const counts = new Map();
  for (const p of list) counts.set(p, (counts.get(p) || 0) + 1);
  const lines = [...counts].slice(0, 8).map(([p, n]) => (n > 1 ? `${n}x ` : '') + p.split('\n')[0]);
  return lines.join(' | ') + (counts.size > 8 ? ` | and ${counts.size - 8} more` : '');
}

// --- One browser -----------------------------------------------------------------------------
// Starts Chromium (its own fresh profile; `flags` added to its command line), opens a blank
// tab and attaches to it. Returns the browser's handle: see the fields at the end.
export async function start(name, { flags: extraFlags = [] } = {}) {
  tally.name = name;
  const opts = readOptions(name);
  const profile = mkdtempSync(path.join(tmpdir(), 'spellward-chromium-'));
  const flags = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-extensions', '--mute-audio',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', ...extraFlags, 'about:blank',
  ];
  // Chromium will not start as root with its sandbox; nobody else needs it off.
  if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
  const browser = spawn(findChromium(opts), flags, { stdio: ['ignore', 'ignore', 'pipe'] });
  // Whatever way this run ends, the browser and its profile go with it.
  process.on('exit', () => {
    try { browser.kill('SIGKILL'); } catch {}
    try { rmSync(profile, { recursive: true, force: true }); } catch {}
  });
  for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(130));
  let browserLog = '';
  const wsUrl = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('Chromium did not start:\n' + browserLog)), 30000);
    browser.stderr.on('data', (d) => {
      browserLog += d;
      const m = browserLog.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    browser.on('exit', (code) => reject(new Error(`Chromium exited (${code}):\n${browserLog}`)));
  });

  // --- DevTools protocol ---------------------------------------------------------------------
  const ws = new WebSocket(wsUrl);
  await new Promise((resolve, reject) => {
    ws.onopen = resolve;
    ws.onerror = () => reject(new Error('cannot reach Chromium at ' + wsUrl));
  });
  let nextId = 1;
  const pending = new Map();
  const listeners = [];
  ws.onmessage = (msg) => {
    const m = JSON.parse(msg.data);
    if (m.id && pending.has(m.id)) {
      const { resolve, reject } = pending.get(m.id);
      pending.delete(m.id);
      if (m.error) reject(new Error(`${m.error.message} (${m.error.code})`));
      else resolve(m.result);
    } else if (m.method) {
      for (const l of listeners) l(m);
    }
  };
  function send(method, params = {}, sessionId) {
    const id = nextId++;
    ws.send(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }));
    return new Promise((resolve, reject) => {
      pending.set(id, { resolve, reject });
      setTimeout(() => {
        if (pending.has(id)) {
          pending.delete(id);
          reject(new Error(`${method}: no answer`));
        }
      }, kStepTimeoutMs);
    });
  }

  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = (method, params) => send(method, params, sessionId);

  const origin = new URL(opts.url).origin;
  const problems = [];  // console errors and uncaught exceptions
  const transfers = new Map();  // requestId -> bytes over the wire
  const requests = new Map();  // requestId -> url
  const outside = [];  // requests for anything but the served page
  listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    const p = m.params;
    switch (m.method) {
      case 'Runtime.consoleAPICalled':
        if (p.type === 'error' || p.type === 'assert')
          problems.push('console.' + p.type + ': ' + p.args.map((a) => a.value ?? a.description).join(' '));
        break;
      case 'Runtime.exceptionThrown':
        problems.push('exception: ' + (p.exceptionDetails.exception?.description || p.exceptionDetails.text));
        break;
      case 'Log.entryAdded':
        if (p.entry.level === 'error') problems.push(`${p.entry.source}: ${p.entry.text} ${p.entry.url || ''}`);
        break;
      case 'Network.requestWillBeSent':
        requests.set(p.requestId, p.request.url);
        if (!p.request.url.startsWith(origin) && !p.request.url.startsWith('data:'))
          outside.push(p.request.url);
        break;
      case 'Network.loadingFinished':
        transfers.set(p.requestId, p.encodedDataLength);
        break;
      case 'Network.loadingFailed':
        problems.push(`request failed: ${requests.get(p.requestId)}: ${p.errorText}`);
        break;
    }
  });

  async function evaluate(expression) {
    const r = await page('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }
  async function waitFor(expression, what, timeoutMs = kStepTimeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const v = await evaluate(expression).catch(() => undefined);
      if (v) return v;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }
  const game = {
    scene: () => evaluate(`Module.calledRun ? Module.ccall('spellward_scene', 'string', [], []) : ''`),
    frames: () => evaluate(`Module._spellward_frames()`),
    pressed: (name) => evaluate(`Module.ccall('spellward_pressed', 'number', ['string'], [${JSON.stringify(name)}])`),
    pressable: (name) => evaluate(`Module.ccall('spellward_pressable', 'number', ['string'], [${JSON.stringify(name)}])`),
    // The element's box {x, y, w, h} in CSS pixels of the page, or null while the scene has none.
    async box(name) {
      const r = await evaluate(`Module.ccall('spellward_element', 'string', ['string'], [${JSON.stringify(name)}])`);
      if (!r) return null;
      const [x, y, w, h] = r.split(' ').map(Number);
      return { x, y, w, h };
    },
    // The element's centre in CSS pixels of the page, or null while the scene has none.
    async centre(name) {
      const b = await game.box(name);
      return b && { x: b.x + b.w / 2, y: b.y + b.h / 2 };
    },
    // Where the world object is seen, {x, y} in CSS pixels of the page, or null.
    async seen(name) {
      const r = await evaluate(`Module.ccall('spellward_object', 'string', ['string'], [${JSON.stringify(name)}])`);
      if (!r) return null;
      const [x, y] = r.split(' ').map(Number);
      return { x, y };
    },
    // Waits for `count` more frames of the game.
    async frames_pass(count) {
      const from = await game.frames();
      await waitFor(`Module._spellward_frames() >= ${from + count}`, `${count} frames`);
    },
  };
  // A box (or a point, w = h = 0) wholly inside the viewport (the landscape phone's, unless
  // another size is given).
  function inView(b, size = kLandscape) {
    return !!b && b.x >= 0 && b.y >= 0 && b.x + b.w <= size.width && b.y + b.h <= size.height;
  }
  async function touch(type, points) {
    await page('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  async function tap(name) {
    const at = await waitFor(`Module.ccall('spellward_element', 'string', ['string'], [${JSON.stringify(name)}])`, name)
      .then(() => game.centre(name));
    await touch('touchStart', [at]);
    await game.frames_pass(2);
    await touch('touchEnd', []);
    await game.frames_pass(3);
    return at;
  }

  let previous = null;
  // Takes a screenshot into the out folder and checks it shows a game picture that differs
  // from the last one taken (unless `changed` is false).
  async function shot(shotName, { changed = true } = {}) {
    const { data } = await page('Page.captureScreenshot', { format: 'png' });
    const buf = Buffer.from(data, 'base64');
    const file = path.join(opts.out, shotName + '.png');
    writeFileSync(file, buf);
    const img = decodePng(buf);
    const l = looks(img);
    check(l.lit > 0.5 && l.colours > 16, `${shotName}: a picture, not a black or blank frame`,
          `${(l.lit * 100).toFixed(0)}% lit, ${l.colours} colours, ${img.width}x${img.height}, ${file}`);
    if (changed) {
      const d = difference(previous, img);
      check(d > 0.002, `${shotName}: changed since the last screenshot`, `${(d * 100).toFixed(1)}% of pixels`);
    }
    previous = img;
    return img;
  }

  // The phone on its side, or held upright (the same phone: its sides swapped).
  async function landscape(size = kLandscape, scale = kScale) {
    await page('Emulation.setDeviceMetricsOverride', {
      ...size, deviceScaleFactor: scale, mobile: true,
      screenOrientation: { type: 'landscapePrimary', angle: 90 },
    });
  }
  async function upright(size = kLandscape, scale = kScale) {
    await page('Emulation.setDeviceMetricsOverride', {
      width: size.height, height: size.width, deviceScaleFactor: scale, mobile: true,
      screenOrientation: { type: 'portraitPrimary', angle: 0 },
    });
  }

  // The tab as a landscape phone with a touch screen, its console, log, page and network
  // events followed.
  async function phone() {
    for (const domain of ['Runtime', 'Log', 'Page', 'Network']) await page(`${domain}.enable`);
    await landscape();
    await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  return {
    url: opts.url, out: opts.out, origin,
    send, page, listeners, phone, evaluate, waitFor, game, inView, touch, tap, shot, landscape, upright,
    problems, transfers, requests, outside,
    // Bytes over the wire of every request finished so far.
    bytes: () => [...transfers.values()].reduce((a, b) => a + b, 0),
  };
}

// --- Pictures --------------------------------------------------------------------------------
// A PNG as Chromium writes it (8-bit RGB or RGBA, not interlaced) -> {width, height, rgba}.
export function decodePng(buf) {
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0 || (data[9] !== 2 && data[9] !== 6)) throw new Error('unexpected PNG form');
      type = data[9];
    } else if (kind === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const raw = inflateSync(Buffer.concat(idat));
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? px[y * stride + x - bpp] : 0, b = y ? px[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y ? px[(y - 1) * stride + x - bpp] : 0;
      let v = line[x];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + x] = v & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    rgba[i * 4] = px[i * bpp];
    rgba[i * 4 + 1] = px[i * bpp + 1];
    rgba[i * 4 + 2] = px[i * bpp + 2];
    rgba[i * 4 + 3] = 255;
  }
  return { width, height, rgba };
}
// Share of pixels that are not (nearly) black, and the number of distinct colours (coarse).
export function looks(img) {
  let lit = 0;
  const colours = new Set();
  for (let i = 0; i < img.rgba.length; i += 4) {
    const r = img.rgba[i], g = img.rgba[i + 1], b = img.rgba[i + 2];
    if (r + g + b > 48) lit++;
    colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
  }
  return { lit: lit / (img.width * img.height), colours: colours.size };
}
// Share of pixels that differ between two pictures of one size.
export function difference(a, b) {
  if (!a || a.width !== b.width || a.height !== b.height) return 1;
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) + Math.abs(a.rgba[i + 2] - b.rgba[i + 2]) > 24) n++;
  return n / (a.width * a.height);
}
