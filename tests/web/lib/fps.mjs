// The page's frame rate on level 9 with monsters on the field, as a phone shows it: the
// page opened at a phone's size and pixel density, the hero and the core under attack, the
// animation frames the browser gives the page counted over a stretch of play, optionally with
// the processor slowed the way DevTools emulates a slower phone. Used by tests/web/fps.mjs
// (a short run, its figures printed in CI) and scripts/web-fps (the full figures).
//
//   const r = await measureFps(b, { size, scale, throttle, seconds });
//   // r.median: frames a second, the median of the run's whole seconds
import { sleep } from './browser.mjs';

// A phone on its side in CSS pixels, at the pixel density of a common one.
export const kPhone = { width: 915, height: 412 };
export const kPhoneScale = 2.625;

// The monsters of level 9, as their copies are named on the field.
const kMonsters = ['goblin', 'goblin_red', 'Imp', 'Imp_Fire', 'Orc', 'Ent'].map((m) => m + '(Clone)');

// The page's address for level 9, without sound. Nobody plays: the monsters come on and stay
// in view (the built-in player would clear them from the field as they come).
const kLevelAddress = '?level=9&mute';
// For a page that does not read its address: the same choices handed to the program as its
// command line, set on the page's Module as it is made.
const kArgumentsHook = `Object.defineProperty(window, 'Module', {
  configurable: true,
  set(m) {
    m.arguments = ['--level', '9', '--mute'];
    Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
  },
});`;

// Counts the page's own read-backs of what it drew (WebGL's readPixels, a 2D canvas's
// getImageData): a game that reads its picture back stalls the drawing every time.
const kReadBackCounter = `window.spellwardReadBacks = 0;
for (const c of [window.WebGLRenderingContext, window.WebGL2RenderingContext, window.CanvasRenderingContext2D]) {
  const name = c && (c.prototype.readPixels ? 'readPixels' : 'getImageData');
  if (!c || !c.prototype[name]) continue;
  const read = c.prototype[name];
  c.prototype[name] = function (...args) { window.spellwardReadBacks++; return read.apply(this, args); };
}`;
const counting = new WeakSet();  // the browsers whose pages count their read-backs

let hooked = null;  // the hook's identifier once the page has been found not to read its address

// Opens the page on level 9, at `size` and `scale`: the play scene with its first frame shown.
async function openLevel9(b, size, scale) {
  await b.landscape(size, scale);
  for (;;) {
    await b.page('Page.navigate', { url: b.url + kLevelAddress });
    await b.waitFor('window.Module && Module.calledRun && Module._spellward_passes() > 0', 'the first frame', 30000);
    const scene = await b.game.scene();
    if (scene === 'PlayScene') return hooked ? 'command line' : 'address';
    if (hooked) throw new Error(`level 9 asked for, the page shows ${scene}`);
    // The page does not read its address (yet): hand the program its command line instead.
    ({ identifier: hooked } = await b.page('Page.addScriptToEvaluateOnNewDocument', { source: kArgumentsHook }));
  }
}

// The monsters' kinds in view: at least one of each kind named is inside the canvas.
async function monstersInView(b, size) {
  let n = 0;
  for (const name of kMonsters) {
    const at = await b.game.seen(name);
    if (at && b.inView({ ...at, w: 0, h: 0 }, size)) n++;
  }
  return n;
}

// Counts the page's animation frames for `seconds` of play: the median of the frames in each
// whole second, the mean over the run, and the game's passes a second.
async function countFrames(b, seconds) {
  await b.evaluate(`(() => {
    const run = { times: [], passes: [Module._spellward_passes()], done: false };
    window.spellwardFpsRun = run;
    const end = performance.now() + ${seconds * 1000};
    const step = (now) => {
      run.times.push(now);
      if (now < end) requestAnimationFrame(step);
      else { run.passes.push(Module._spellward_passes()); run.done = true; }
    };
    requestAnimationFrame(step);
  })()`);
  await sleep(seconds * 1000);
  await b.waitFor('window.spellwardFpsRun.done', 'the counted frames', 30000);
  const run = await b.evaluate('window.spellwardFpsRun');
  const t = run.times, from = t[0];
  const perSecond = new Array(Math.floor((t[t.length - 1] - from) / 1000)).fill(0);
  for (const v of t) {
    const s = Math.floor((v - from) / 1000);
    if (s < perSecond.length) perSecond[s]++;
  }
  const sorted = [...perSecond].sort((a, c) => a - c);
  const median = sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
    : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  const span = (t[t.length - 1] - from) / 1000;
  return {
    median, mean: (t.length - 1) / span, perSecond,
    passesPerSecond: (run.passes[1] - run.passes[0]) / span,
  };
}

// One measured run: the page opened afresh on level 9 at `size` × `scale`, monsters waited for
// (up to 30 s), the processor slowed `throttle` times, then `seconds` of frames counted.
// Returns the counts with what was measured: the canvas's drawing size, the monsters' kinds
// in view at the end, the scene, the page's own read-backs of its picture while the frames
// were counted, and how many times the browser said the GPU stalled to read pixels back.
export async function measureFps(b, { size = kPhone, scale = kPhoneScale, throttle = 1, seconds = 20 } = {}) {
  if (!counting.has(b)) {
    await b.page('Page.addScriptToEvaluateOnNewDocument', { source: kReadBackCounter });
    counting.add(b);
  }
  await b.page('Emulation.setCPUThrottlingRate', { rate: 1 });
  // The browser's own word on read-backs from the page's WebGL (it says it a few times only,
  // from the page's start on).
  let stalls = 0;
  const watch = (m) => {
    const text = m.method === 'Log.entryAdded' ? m.params.entry.text
      : m.method === 'Runtime.consoleAPICalled' ? m.params.args.map((a) => a.value ?? '').join(' ') : '';
    if (/GPU stall due to ReadPixels/.test(text)) stalls++;
  };
  b.listeners.push(watch);
  try {
    const opened = await openLevel9(b, size, scale);
    const until = Date.now() + 30000;
    while ((await monstersInView(b, size)) === 0 && Date.now() < until) await sleep(250);
    await b.page('Emulation.setCPUThrottlingRate', { rate: throttle });
    const readFrom = await b.evaluate('window.spellwardReadBacks');
    const counts = await countFrames(b, seconds);
    const readBacks = (await b.evaluate('window.spellwardReadBacks')) - readFrom;
    await b.page('Emulation.setCPUThrottlingRate', { rate: 1 });
    const canvas = await b.evaluate(`[Module.canvas.width, Module.canvas.height]`);
    return {
      ...counts, size, scale, throttle, seconds, opened, canvas, readBacks, stalls,
      monsters: await monstersInView(b, size), scene: await b.game.scene(),
    };
  } finally {
    b.listeners.splice(b.listeners.indexOf(watch), 1);
  }
}

// One line of figures for a run.
export function describe(r) {
  return `${r.size.width}x${r.size.height} at ${r.scale}x` +
    (r.throttle > 1 ? `, CPU ${r.throttle}x slower` : '') +
    `: ${r.median} fps median (${r.mean.toFixed(1)} mean, ${r.passesPerSecond.toFixed(1)} game passes/s) over ${r.seconds} s` +
    ` of level 9 (${r.opened}), canvas ${r.canvas[0]}x${r.canvas[1]}, ${r.monsters} monster kinds in view,` +
    ` ${r.readBacks} read-backs by the page while counted, ${r.stalls} "GPU stall due to ReadPixels" from the browser since the page opened`;
}
