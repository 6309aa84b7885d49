// The browser build's smoke test: headless Chromium, driven over its DevTools protocol, opens
// the served page at a phone's landscape size with a touch screen and plays through the start
// screen with taps: Play shows the heroes, the mage enables Start, Start opens the play field,
// where the hero, the core, the bars and the thumbs' buttons must be on the screen. Then it
// holds two fingers on two control buttons at once, turns the phone upright and back, and
// takes a screenshot at each step. It fails on any console error or uncaught exception, a
// black or unchanged frame, an element off the screen, a button that a finger does not hold,
// a game that does not pause behind the upright prompt, or a first visit over the size
// budget. The game says where its elements are (spellward_element, spellward_object), so the
// taps and checks follow the scenes' layout.
//
//   node --experimental-websocket tests/web/smoke.mjs --url http://127.0.0.1:PORT/ --out DIR
//        [--chromium PATH]
//
// Prints one line per check, the figures (bytes transferred, first frame), and last
// "web smoke: N passed, N failed".
import * as web from './lib/browser.mjs';

const { check, sleep, summarise, figure } = web;

// A first visit, gzipped, sound included: 3 MiB. The page keeps its sounds as Ogg Vorbis, so
// the field's two minutes of music and the start screen's loop fit (2.85 MB in all: the
// program 1.2 MB, the data 1.66 MB of which the sounds are 1.05 MB).
const kBudgetBytes = 3 * 1024 * 1024;

const b = await web.start('smoke');
const { page, evaluate, waitFor, game, inView, touch, tap, shot, landscape, upright, problems, transfers, outside } = b;

try {
  await b.phone();
  await page('Network.setCacheDisabled', { cacheDisabled: true });
  await page('Page.navigate', { url: b.url });
  const firstFrameMs = await waitFor('window.spellwardPage && window.spellwardPage.firstFrameMs', 'the first frame');
  figure(`first frame ${firstFrameMs.toFixed(0)} ms after the page started loading`);
  // Everything the first visit loads has come once the game runs.
  await sleep(300);
  const bytes = b.bytes();
  figure(`first visit ${(bytes / 1024).toFixed(0)} KiB transferred in ${transfers.size} requests`);
  check(bytes <= kBudgetBytes, 'the first visit fits the budget', `${bytes} bytes of ${kBudgetBytes}`);
  check(outside.length === 0, 'nothing is fetched from outside the page', outside.join(' '));

  check((await game.scene()) === 'StartScene', 'the page opens on the start screen', await game.scene());
  await game.frames_pass(10);
  const title = await game.box('ButtonPlay');
  check(inView(title), 'the play button is on the screen', JSON.stringify(title));
  check((await game.pressable('ButtonMage')) === 0, 'the heroes wait behind the play button');
  await shot('1-start-landscape', { changed: false });

  await tap('ButtonPlay');
  await game.frames_pass(10);
  const heroes = ['ButtonKnight', 'ButtonMage', 'ButtonRogue'];
  const shown = await Promise.all(heroes.map((n) => game.pressable(n)));
  check(shown.every((v) => v === 1), 'a tap on Play shows the heroes', heroes.map((n, i) => `${n}=${shown[i]}`).join(' '));
  const mage = await game.box('ButtonMage');
  check(inView(mage), 'the mage is on the screen', JSON.stringify(mage));
  check((await game.pressable('ButtonStart')) === 0, 'Start waits for a hero');
  await shot('2-heroes');
  const audio = await evaluate(`Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'`);
  check(audio === 'running', 'the sound runs after the first tap', audio);

  await tap('ButtonMage');
  await game.frames_pass(10);
  check((await game.pressable('ButtonStart')) === 1, 'choosing the mage enables Start');
  await shot('3-mage-chosen');

  await tap('ButtonStart');
  await waitFor(`Module.ccall('spellward_scene', 'string', [], []) === 'PlayScene'`, 'the play scene');
  check(true, 'Start leads to the play scene');
  await game.frames_pass(30);
  // The play field: the hero and the core in view, the bars and the thumbs' buttons on the
  // screen.
  for (const name of ['Player', 'Core']) {
    const at = await game.seen(name);
    check(at && inView({ ...at, w: 0, h: 0 }), `the play field shows ${name}`, JSON.stringify(at));
  }
  for (const name of ['HeroHealth', 'CoreBar', 'ButtonLeft', 'ButtonRight', 'ButtonJump', 'ButtonAttack']) {
    const b = await game.box(name);
    check(inView(b), `${name} is on the screen`, JSON.stringify(b));
  }
  await shot('4-play');

  // A thumb on a direction and one on attack, at once.
  const pair = ['ButtonLeft', 'ButtonAttack'];
  const at = await Promise.all(pair.map((n) => game.centre(n)));
  await touch('touchStart', [{ ...at[0], id: 1 }, { ...at[1], id: 2 }]);
  await game.frames_pass(3);
  const held = await Promise.all(pair.map((n) => game.pressed(n)));
  check(held.every((h) => h === 1), 'two fingers hold two control buttons at once', pair.map((n, i) => `${n}=${held[i]}`).join(' '));
  await game.frames_pass(40);
  await shot('5-two-thumbs');
  await touch('touchEnd', []);
  await game.frames_pass(3);
  const after = await Promise.all(pair.map((n) => game.pressed(n)));
  check(after.every((h) => h === 0), 'lifting the fingers lets both go', pair.map((n, i) => `${n}=${after[i]}`).join(' '));

  // Held upright: the prompt covers the game, which stands still until the phone turns back.
  await upright();
  await sleep(300);
  const prompt = await evaluate(`getComputedStyle(document.getElementById('turn')).display`);
  check(prompt === 'flex', 'held upright, the page asks to turn the phone', prompt);
  const stood = await game.frames();
  await sleep(500);
  check((await game.frames()) === stood, 'the game stands still while upright');
  await shot('6-upright', { changed: false });
  await landscape();
  await sleep(200);
  await game.frames_pass(10);
  check(true, 'the game goes on when the phone turns back');
  await shot('7-landscape-again', { changed: false });

  check(problems.length === 0, 'no console errors or uncaught exceptions', summarise(problems));
} catch (e) {
  check(false, 'the run went through', e.message);
  if (problems.length) console.log('console: ' + summarise(problems));
}
web.finish();
