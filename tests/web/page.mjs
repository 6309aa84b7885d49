// The page around the game, tried as a phone player meets it: the first visit's one progress
// bar on a slow connection, a quiet console through a normal load and play onto the field,
// the game paused on its return question when the phone comes back from upright, a page
// opened upright that runs no frame until it is turned, a failed or stalled download that
// names its file with a Retry that works, the address's choices (a level, a bad value, a
// choice the address may not make, the debug log), and the built-in player playing the same
// game in the browser as the native program plays headless.
//
//   node --experimental-websocket tests/web/page.mjs --url http://127.0.0.1:PORT/ --out DIR
//        [--chromium PATH]
//
// The native program for the comparison is $SPELLWARD_NATIVE, else build/default/spellward
// (scripts/web builds it). Prints one line per check, the figures, and last
// "web page: N passed, N failed".
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as web from './lib/browser.mjs';

const { check, sleep, summarise, figure } = web;
const here = path.dirname(fileURLToPath(import.meta.url));
const native = process.env.SPELLWARD_NATIVE || path.join(here, '..', '..', 'build', 'default', 'spellward');

// What this machine's headless browser says of itself, not of the page: its software WebGL
// (a phone draws with its GPU). And what the page does not yet mend: the read-back of every
// frame's pixels, and the sound library's ScriptProcessorNode, which browsers call outdated.
const notThePage = [/Automatic fallback to software WebGL/, /GPU stall due to ReadPixels/, /ScriptProcessorNode is deprecated/];

// Everything the console says that a player's page should not: errors, warnings, uncaught
// exceptions, and the browser's own complaints (its log's warnings and errors).
function followConsole(b) {
  const noise = [], logged = [];
  b.listeners.push((m) => {
    const p = m.params;
    if (m.method === 'Runtime.consoleAPICalled') {
      const text = p.args.map((a) => a.value ?? a.description).join(' ');
      if (['error', 'warning', 'assert'].includes(p.type)) noise.push(`console.${p.type}: ${text}`);
      else logged.push(text);
    } else if (m.method === 'Runtime.exceptionThrown') {
      noise.push('exception: ' + (p.exceptionDetails.exception?.description || p.exceptionDetails.text));
    } else if (m.method === 'Log.entryAdded' && ['warning', 'error'].includes(p.entry.level)) {
      if (!notThePage.some((r) => r.test(p.entry.text))) noise.push(`${p.entry.source} ${p.entry.level}: ${p.entry.text}`);
    }
  });
  return { noise, logged };
}

const cover = (b) => b.evaluate(`({ cls: document.getElementById('status').className,
  text: document.getElementById('message').textContent,
  retry: (() => { const r = document.getElementById('retry').getBoundingClientRect(); return r.width && r.height ? { x: r.x + r.width / 2, y: r.y + r.height / 2, h: r.height } : null; })() })`);
// The game's state hash, frames run and the seconds its world has run.
const state = async (b) => {
  const [hash, frames, world] = (await b.evaluate(`Module.ccall('spellward_state', 'string', [], [])`)).split(' ');
  return { hash, frames: Number(frames), world: Number(world) };
};

// --- A normal first visit on a slow connection, and play onto the field -------------------
{
  const b = await web.start('page');
  const { page, evaluate, waitFor, game, tap, shot, upright, landscape } = b;
  const { noise, logged } = followConsole(b);
  try {
    await b.phone();
    await page('Network.setCacheDisabled', { cacheDisabled: true });
    // 16 Mbit/s with 100 ms of latency: the download takes a couple of seconds.
    await page('Network.emulateNetworkConditions', { offline: false, latency: 100, downloadThroughput: 2e6, uploadThroughput: 1e6 });
    await page('Page.navigate', { url: b.url });
    const seen = [];
    for (let t = 0; t < 600; t++) {
      const s = await evaluate(`(() => { const s = document.getElementById('status');
        return s ? { cls: s.className, text: s.textContent.trim(), bar: Number(document.getElementById('bar').getAttribute('aria-valuenow')),
                     bars: document.querySelectorAll('[role=progressbar], progress').length } : null; })()`).catch(() => null);
      if (s) seen.push(s);
      if (s && s.bar > 20 && s.bar < 80 && !seen.shot) seen.shot = await shot('0-loading', { changed: false });
      if (s && s.cls.includes('gone')) break;
      await sleep(50);
    }
    const loading = seen.filter((s) => !s.cls.includes('gone') && !s.cls.includes('failed'));
    const shares = loading.map((s) => s.bar);
    check(loading.length > 0 && loading.every((s) => s.bars === 1), 'one progress bar while loading', `${loading.length} looks`);
    check(shares.length > 0 && shares[0] <= 10 && shares.at(-1) === 100, 'the bar goes from the start to the end', shares.join(' '));
    check(shares.every((v, i) => i === 0 || v >= shares[i - 1]) && new Set(shares.filter((v) => v > 0 && v < 100)).size >= 3,
          'the bar moves forward, through several steps on the way', `${new Set(shares).size} distinct shares`);
    const texts = [...new Set(loading.map((s) => s.text))];
    check(texts.every((t) => !/\d/.test(t)), 'no byte counts (no numbers at all) in the loading text', texts.join(' | '));
    check(seen.at(-1)?.cls.includes('gone'), 'the cover goes once the game runs');
    await page('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    figure(`first frame ${(await evaluate('window.spellwardPage.firstFrameMs')).toFixed(0)} ms after the page started loading at 16 Mbit/s, 100 ms`);

    await game.frames_pass(10);
    await tap('ButtonPlay');
    await tap('ButtonMage');
    await tap('ButtonStart');
    await waitFor(`Module.ccall('spellward_scene', 'string', [], []) === 'PlayScene'`, 'the play scene');
    await game.frames_pass(60);
    check(logged.every((l) => !/Phase/.test(l)), 'the debug log stays out of the console', logged.filter((l) => /Phase/.test(l)).slice(0, 2).join(' | '));

    // Upright and back in the middle of play: the game waits on home's question, the field
    // held still (its state unchanged, frame after frame), until the player answers No.
    check((await game.pressable('ButtonHomeNo')) === 0, 'in play, home\'s question is closed');
    await upright();
    await sleep(300);
    await landscape();
    await sleep(200);
    await game.frames_pass(5);
    check((await game.pressable('ButtonHomeNo')) === 1, 'back from upright, the game waits on home\'s question');
    const held = await state(b);
    await game.frames_pass(60);
    const later = await state(b);
    check(later.frames > held.frames && later.world === held.world, 'the field holds still while it asks',
          `world ${held.world} s at frame ${held.frames}, ${later.world} s at frame ${later.frames}`);
    await shot('1-back-asks', { changed: false });
    await tap('ButtonHomeNo');
    const goes = await state(b);
    await game.frames_pass(60);
    check((await state(b)).world > goes.world && (await game.pressable('ButtonHomeNo')) === 0, 'No lets the field go on');
    // The tab hidden and shown again: the same question.
    await evaluate(`(() => { const set = (v) => { Object.defineProperty(document, 'hidden', { configurable: true, get: () => v });
      document.dispatchEvent(new Event('visibilitychange')); }; set(true); setTimeout(() => set(false), 300); })()`);
    await sleep(600);
    await game.frames_pass(5);
    check((await game.pressable('ButtonHomeNo')) === 1, 'back from a hidden tab, the game waits on home\'s question');
    await tap('ButtonHomeNo');
    await game.frames_pass(30);
    check(noise.length === 0, 'a normal load and play: no console warnings or errors', summarise(noise));
  } catch (e) {
    check(false, 'the normal visit went through', e.message);
    if (noise.length) console.log('console: ' + summarise(noise));
  }
  await b.send('Browser.close').catch(() => {});
}

// --- Opened upright: no frame runs behind the prompt ---------------------------------------
{
  const b = await web.start('page');
  const { page, evaluate, waitFor, game, upright, landscape } = b;
  const { noise } = followConsole(b);
  try {
    await b.phone();
    await upright();
    await page('Page.navigate', { url: b.url });
    await waitFor('window.spellwardPage && window.spellwardPage.firstFrameMs', 'the first pass');
    await sleep(2000);
    const passes = await evaluate('Module._spellward_passes()');
    check(passes > 0 && (await game.frames()) === 0, 'opened upright, the game runs no frame behind the prompt', `${passes} passes, ${await game.frames()} frames`);
    await landscape();
    await game.frames_pass(30);
    check((await game.scene()) === 'StartScene' && (await game.pressable('ButtonPlay')) === 1, 'turned on its side, the game starts on the start screen');
    check(noise.length === 0, 'opened upright: no console warnings or errors', summarise(noise));
  } catch (e) {
    check(false, 'the upright opening went through', e.message);
  }
  await b.send('Browser.close').catch(() => {});
}

// --- A download that fails or stalls: its file named, and a Retry that works ------------------
// Each file kept away in its own way, on a first visit (a browser of its own: once the game
// has run, its offline copy would serve the file): blocked by the browser, refused by the
// server, or never answered.
for (const c of [
  { file: 'spellward.data', how: 'blocked', says: /game's data \(spellward\.data\).*connection failed/ },
  { file: 'spellward.wasm', how: 'refused', says: /game's program \(spellward\.wasm\).*404/ },
  { file: 'spellward.js', how: 'stalled', says: /game's loader \(spellward\.js\).*nothing came for 15 s/ },
]) {
  const b = await web.start('page');
  const { page, waitFor, touch, shot } = b;
  try {
    await b.phone();
    await page('Network.setCacheDisabled', { cacheDisabled: true });
    let away = true;
    b.listeners.push(async (m) => {
      if (m.method !== 'Fetch.requestPaused') return;
      const p = m.params, kept = away && p.request.url.endsWith('/' + c.file);
      if (kept && c.how === 'refused')
        await page('Fetch.fulfillRequest', { requestId: p.requestId, responseCode: 404, body: Buffer.from('not found\n').toString('base64') }).catch(() => {});
      else if (!(kept && c.how === 'stalled'))  // a stalled one is never answered
        await page('Fetch.continueRequest', { requestId: p.requestId }).catch(() => {});
    });
    await page('Fetch.enable', { patterns: [{ urlPattern: '*' }] });
    await page('Network.setBlockedURLs', { urls: c.how === 'blocked' ? ['*/' + c.file] : [] });
    await page('Page.navigate', { url: b.url });
    await waitFor(`document.getElementById('status').className.includes('failed')`, `the failure of ${c.file}`, 30000);
    const shown = await cover(b);
    check(c.says.test(shown.text), `${c.file} ${c.how}: the page says what failed`, shown.text);
    check(shown.retry && shown.retry.h >= 48, `${c.file} ${c.how}: a Retry button a finger can hit`, JSON.stringify(shown.retry));
    await shot(`2-failed-${c.how}`, { changed: false });
    away = false;
    await page('Network.setBlockedURLs', { urls: [] });
    await touch('touchStart', [shown.retry]);
    await touch('touchEnd', []);
    await waitFor('window.spellwardPage && window.spellwardPage.firstFrameMs', `the game after Retry (${c.file})`);
    check((await b.game.scene()) === 'StartScene', `${c.file} ${c.how}: Retry, with the file back, starts the game`);
  } catch (e) {
    check(false, `the failed download of ${c.file} went through`, e.message);
  }
  await b.send('Browser.close').catch(() => {});
}

// --- The address's choices -------------------------------------------------------------------
{
  const b = await web.start('page');
  const { page, waitFor, game } = b;
  const { noise, logged } = followConsole(b);
  try {
    await b.phone();
    const open = async (query) => {
      noise.length = logged.length = 0;
      await page('Page.navigate', { url: b.url + query });
      await waitFor(`(window.spellwardPage && window.spellwardPage.firstFrameMs) || document.getElementById('status').className.includes('failed')`, query);
      return cover(b);
    };
    // A bad value: the program's own usage message on the page, not a blank canvas.
    for (const [query, says] of [['?level=abc', /--level needs a level number from 1 to 9999/], ['?autoplay&skill=2', /--skill needs a number from 0 to 1/], ['?mute=yes', /--mute takes no value/]]) {
      const shown = await open(query);
      check(shown.cls.includes('failed') && says.test(shown.text), `${query}: the page shows the usage error`, shown.text);
    }
    await b.shot('3-usage-error', { changed: false });
    const out = await cover(b);
    await b.touch('touchStart', [out.retry]);
    await b.touch('touchEnd', []);
    await waitFor('window.spellwardPage && window.spellwardPage.firstFrameMs', 'the game without the choices');
    check((await game.scene()) === 'StartScene' && !(await b.evaluate('location.search')), 'its button plays without the choices');
    // A level, with the debug log asked for; a choice the address may not make is not made.
    await open('?level=3&log');
    await game.frames_pass(30);
    const round = await game.box('ButtonHome');
    check((await game.scene()) === 'PlayScene' && round !== null, '?level=3 opens on the play field');
    check(logged.some((l) => l.includes('[GameLevel 3]')), '?log: the debug log in the console', logged.slice(0, 2).join(' | '));
    // The log never goes to a file an address names: here the play field's own scene, which
    // the game must still read as it opens the field.
    await open('?log=/assets/scenes/PlayScene.json&level=2');
    await game.frames_pass(30);
    check((await game.scene()) === 'PlayScene' && (await game.box('ButtonHome')) !== null &&
          logged.some((l) => l.includes('[GameLevel 2]')),
          '?log=FILE: the log still goes to the console, the named file left as it is');
    await open('?scene=Arena&headless&seconds=1');
    await game.frames_pass(10);
    check((await game.scene()) === 'StartScene', 'choices outside the list are not the address\'s to make', await game.scene());
  } catch (e) {
    check(false, 'the address\'s choices went through', e.message);
  }
  await b.send('Browser.close').catch(() => {});
}

// --- The built-in player: the same game as the native program's headless run ----------------
{
  const b = await web.start('page');
  const { page, evaluate, waitFor, game, shot } = b;
  try {
    await b.phone();
    const seed = 7;
    await page('Page.navigate', { url: `${b.url}?autoplay&seed=${seed}&mute` });
    // Past the player's first throws of its dice (its aim at the first monster, at about
    // frame 480).
    await waitFor(`Module.calledRun && Module._spellward_frames() >= 720`, '720 frames of the built-in player', 120000);
    // One evaluation: the frames and the hash of one moment.
    const [screen, st] = await evaluate(`[Module.ccall('spellward_screen', 'string', [], []), Module.ccall('spellward_state', 'string', [], [])]`);
    const [hash, frames] = st.split(' ');
    const scene = await game.scene();
    await shot('4-autoplay', { changed: false });
    const size = screen.replace(' ', 'x');
    const out = execFileSync(native, ['--headless', '--autoplay', '--seed', String(seed), '--mute', '--windowed', size,
                                      '--seconds', String(Number(frames) / 60)],
                               { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    const summary = out.split('\n').find((l) => l.startsWith('summary:')) || '';
    const nativeHash = (summary.match(/hash=(\w+)/) || [])[1];
    const nativeFrames = Number((summary.match(/frames=(\d+)/) || [])[1]);
    check(scene === 'PlayScene', '?autoplay: the built-in player has gone onto the field', scene);
    check(nativeFrames === Number(frames) && nativeHash === hash, '?autoplay plays the native program\'s game, frame for frame',
          `browser ${hash} after ${frames} frames at ${size}; native: ${summary}`);
  } catch (e) {
    check(false, 'the built-in player\'s game went through', e.message);
  }
  await b.send('Browser.close').catch(() => {});
}
web.finish();
