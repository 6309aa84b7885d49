// The page offline and on repeat visits. The test copies the site it is given (the files its
// service worker lists) into a folder of its own, serves it from a subfolder with web/serve.mjs
// (which logs every answer, so the bytes counted are those the server really sent), and in
// headless Chromium at a phone's size:
//  - the server's validators: an unchanged file is answered 304 without its body;
//  - a first visit: every file comes once, the worker's copy costs no second download, and
//    the worker then controls the page;
//  - a repeat visit without the worker (as on a host where it cannot run): only validators'
//    answers, no file sent again;
//  - a repeat visit with the worker: nothing but the browser's check of the worker;
//  - offline (the server stopped, the tab's network off): a reload reaches the start screen,
//    the frames go on and a tap on Play shows the heroes;
//  - a new build (a changed page, the worker stamped again): the visit that finds it swaps
//    the cache for the new build's, and the next one plays the new page.
//
//   node --experimental-websocket tests/web/offline.mjs --url http://127.0.0.1:PORT/ --out DIR
//
// Prints one line per check, the figures (bytes of each visit), and last
// "web offline: N passed, N failed".
import { spawn, execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as web from './lib/browser.mjs';

const { check, sleep, summarise, figure } = web;
const repo = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const kFolder = 'game';  // the subfolder the copy is served from

// The worker's list of files and build id, read from its text.
function buildOf(workerText) {
  const m = workerText.match(/^const kBuild = (\{[\s\S]*?\});$/m);
  if (!m) throw new Error('the worker carries no build list');
  return JSON.parse(m[1]);
}

// --- The server of the copy ----------------------------------------------------------------
const answers = [];  // {method, path, status, bytes} as the server logs them
let server = null;
async function serve(root, port) {
  const child = spawn(process.execPath, [path.join(repo, 'web', 'serve.mjs'), '--root', root, '--port', String(port), '--log'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  process.on('exit', () => { try { child.kill('SIGKILL'); } catch {} });
  let out = '';
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the server did not start: ' + out)), 10000);
    child.stdout.on('data', (d) => {
      out += d;
      let nl;
      while ((nl = out.indexOf('\n')) >= 0) {
        const line = out.slice(0, nl);
        out = out.slice(nl + 1);
        const a = line.match(/^answer: (\S+) (\S+) (\d+) (\d+)$/);
        if (a) answers.push({ method: a[1], path: a[2], status: Number(a[3]), bytes: Number(a[4]) });
        const s = line.match(/^serving .* at (http:\S+)$/);
        if (s) {
          clearTimeout(timer);
          resolve(s[1]);
        }
      }
    });
    child.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
  server = child;
  return url;
}
async function stopServer() {
  const child = server;
  server = null;
  await new Promise((resolve) => {
    child.on('exit', resolve);
    child.kill('SIGTERM');
  });
}
// The answers since `from`, summed: {count, bytes, whole: paths sent with a body}.
function since(from) {
  const list = answers.slice(from);
  return {
    list,
    bytes: list.reduce((a, b) => a + b.bytes, 0),
    whole: list.filter((a) => a.status === 200).map((a) => a.path.replace(`/${kFolder}/`, '') || 'index.html'),
  };
}
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const listed = (visit) => visit.list.map((a) => `${a.path} ${a.status} ${a.bytes}`).join(', ') || 'none';

const b = await web.start('offline');
const { page, evaluate, waitFor, game, tap, shot, problems } = b;
const copy = mkdtempSync(path.join(tmpdir(), 'spellward-offline-'));
process.on('exit', () => rmSync(copy, { recursive: true, force: true }));
// Reloads the tab and waits for the new page's first frame.
async function reload(what) {
  const before = await evaluate('performance.timeOrigin');
  await page('Page.reload', {});
  await waitFor(`performance.timeOrigin !== ${before} && window.spellwardPage && window.spellwardPage.firstFrameMs`, `the first frame ${what}`);
}

try {
  // The copy: every file the given site's worker lists, checked against its hash.
  const base = new URL('./', b.url);
  const workerText = await (await fetch(new URL('sw.js', base))).text();
  const first = buildOf(workerText);
  const site = path.join(copy, kFolder);
  mkdirSync(site);
  writeFileSync(path.join(site, 'sw.js'), workerText);
  for (const name of Object.keys(first.files)) {
    const body = Buffer.from(await (await fetch(new URL(name, base))).arrayBuffer());
    if (createHash('sha256').update(body).digest('hex') !== first.files[name]) throw new Error(`${name} does not match the worker's list`);
    mkdirSync(path.dirname(path.join(site, name)), { recursive: true });
    writeFileSync(path.join(site, name), body);
  }
  figure(`build ${first.id}: ${Object.keys(first.files).length} files (${Object.keys(first.files).join(' ')})`);
  check(['index.html', 'spellward.js', 'spellward.wasm', 'spellward.data', 'manifest.webmanifest'].every((n) => n in first.files),
        "the worker keeps the page, the program, its data and the manifest");

  const root = await serve(copy, 0);
  const port = new URL(root).port;
  const gameUrl = `${root}${kFolder}/`;

  // --- The server's validators ---------------------------------------------------------------
  for (const name of ['index.html', 'spellward.wasm', 'icon-192.png']) {
    const url = gameUrl + name;
    const r = await fetch(url);
    await r.arrayBuffer();
    const tag = r.headers.get('etag'), modified = r.headers.get('last-modified');
    const cases = [
      ['its ETag', { 'If-None-Match': tag }, 304],
      ['its ETag among others', { 'If-None-Match': `"other", ${tag}` }, 304],
      ['its Last-Modified', { 'If-Modified-Since': modified }, 304],
      ['another ETag', { 'If-None-Match': '"other"' }, 200],
      ['another ETag and its Last-Modified', { 'If-None-Match': '"other"', 'If-Modified-Since': modified }, 200],
    ];
    const got = [];
    for (const [, headers] of cases) {
      const a = await fetch(url, { headers });
      got.push({ status: a.status, length: (await a.arrayBuffer()).byteLength });
    }
    check(r.status === 200 && !!tag && !!modified && /no-cache/.test(r.headers.get('cache-control') || ''),
          `${name} carries validators and is checked on each use`, `etag ${tag}, last-modified ${modified}, cache-control ${r.headers.get('cache-control')}`);
    const wrong = cases.filter((c, i) => got[i].status !== c[2] || (c[2] === 304) !== (got[i].length === 0));
    check(wrong.length === 0, `${name}: 304 without a body for the browser's own copy, 200 otherwise`,
          cases.map((c, i) => `${c[0]}: ${got[i].status}`).join(', '));
  }

  // --- The first visit ------------------------------------------------------------------------
  // Which of the page's answers the worker gave.
  const fromWorker = new Map();
  b.listeners.push((m) => {
    if (m.method === 'Network.responseReceived') fromWorker.set(m.params.requestId, !!m.params.response.fromServiceWorker);
  });

  await b.phone();
  await page('Network.setBypassServiceWorker', { bypass: true });
  let mark = answers.length;
  await page('Page.navigate', { url: gameUrl });
  await waitFor('window.spellwardPage && window.spellwardPage.firstFrameMs', 'the first frame');
  const cacheName = `spellward-${first.id}`;
  await waitFor(`navigator.serviceWorker.controller && caches.keys().then((k) => k.includes(${JSON.stringify(cacheName)}))`,
                'the worker controlling the page with its cache');
  await sleep(300);
  const visit1 = since(mark);
  figure(`first visit: ${kib(visit1.bytes)} sent by the server in ${visit1.list.length} answers (the worker's copy included)`);
  const twice = visit1.whole.filter((p, i) => visit1.whole.indexOf(p) !== i);
  check(twice.length === 0, 'the first visit sends no file twice (the worker copies what the browser has)', twice.join(' '));
  const keys = await evaluate('caches.keys()');
  check(keys.length === 1 && keys[0] === cacheName, 'the worker keeps the build under its id', keys.join(' '));

  // --- A repeat visit without the worker: the browser's cache and the validators -----------
  mark = answers.length;
  await reload('of the repeat visit');
  await sleep(300);
  const visit2 = since(mark);
  figure(`repeat visit without the worker: ${kib(visit2.bytes)} in ${visit2.list.length} answers, sent whole: ${visit2.whole.join(' ') || 'none'}`);
  check(visit2.whole.filter((p) => p !== 'sw.js').length === 0 && visit2.list.length > 0,
        'without the worker, a repeat visit gets only "not modified" answers', visit2.list.map((a) => `${a.path} ${a.status}`).join(', '));

  // --- A repeat visit with the worker ----------------------------------------------------------
  await page('Network.setBypassServiceWorker', { bypass: false });
  fromWorker.clear();
  mark = answers.length;
  await reload('of the repeat visit');
  await sleep(1000);
  const visit3 = since(mark);
  const served = [...fromWorker.values()].filter((v) => v).length;
  figure(`repeat visit with the worker: ${kib(visit3.bytes)} in ${visit3.list.length} answers (${listed(visit3)}); ${served} of the page's ${fromWorker.size} answers came from the worker`);
  // Only the page and the worker may come whole; the browser's own look at the icon is a
  // "not modified".
  check(visit3.list.every((a) => a.status === 304 || a.path === `/${kFolder}/sw.js` || a.path === `/${kFolder}/`) && visit3.bytes < 32 * 1024,
        'a repeat visit transfers only the page and the check of its worker', listed(visit3));
  check(served >= 4 && served === fromWorker.size, "the worker answers every one of the page's requests", `${served} of ${fromWorker.size}`);

  // --- Offline ---------------------------------------------------------------------------------
  await stopServer();
  const reached = await fetch(gameUrl).then(() => true, () => false);
  check(!reached, 'the server is gone');
  await page('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await reload('offline');
  check((await game.scene()) === 'StartScene', 'offline, a reload opens the start screen', await game.scene());
  await game.frames_pass(20);
  check(true, 'offline, the frames go on');
  await shot('1-offline-start', { changed: false });
  await tap('ButtonPlay');
  await game.frames_pass(10);
  check((await game.pressable('ButtonMage')) === 1, 'offline, a tap on Play shows the heroes');
  await shot('2-offline-heroes');

  // --- A new build ------------------------------------------------------------------------------
  const pagePath = path.join(site, 'index.html');
  writeFileSync(pagePath, readFileSync(pagePath, 'utf8').replace('</head>', '<meta name="spellward-test" content="new build">\n</head>'));
  execFileSync(process.execPath, [path.join(repo, 'web', 'stamp-worker.mjs'), site]);
  const second = buildOf(readFileSync(path.join(site, 'sw.js'), 'utf8'));
  check(second.id !== first.id, 'a changed page is a new build', `${first.id} -> ${second.id}`);
  await serve(copy, port);
  await page('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  mark = answers.length;
  await reload('of the visit that finds the new build');
  await game.frames_pass(10);
  // The player leaves; the browser installs what it found meanwhile (headless Chromium puts
  // off a worker's update while a page draws frames without a pause).
  await page('Page.navigate', { url: 'about:blank' });
  const fetched = () => since(mark).whole;
  for (let until = Date.now() + 20000; Date.now() < until && !fetched().includes('index.html');) await sleep(100);
  await sleep(500);
  const update = since(mark);
  figure(`the new build's download: ${kib(update.bytes)} in ${update.list.length} answers (${listed(update)})`);
  check(update.whole.includes('sw.js') && update.whole.includes('index.html') && !update.whole.includes('spellward.data'),
        'the visit after a new build fetches its worker and its one changed file', update.whole.join(' '));
  // The next visit.
  await page('Page.navigate', { url: gameUrl });
  await waitFor('window.spellwardPage && window.spellwardPage.firstFrameMs', 'the first frame of the new build');
  const newCache = `spellward-${second.id}`;
  const kept = await evaluate('caches.keys()');
  check(kept.length === 1 && kept[0] === newCache, "the new build's cache replaces the old one", `${kept.join(' ')} (new: ${newCache})`);
  const marker = await evaluate(`document.querySelector('meta[name=spellward-test]') ? 'new' : 'old'`);
  check(marker === 'new', 'the next visit plays the new build', marker);
  check((await game.scene()) === 'StartScene', 'the new build opens the start screen', await game.scene());
  await game.frames_pass(10);

  check(problems.length === 0, 'no console errors or uncaught exceptions', summarise(problems));
} catch (e) {
  check(false, 'the run went through', e.message);
  if (problems.length) console.log('console: ' + summarise(problems));
}
web.finish();
