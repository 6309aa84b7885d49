// The return panel on a phone: headless Chromium at a phone's landscape size with a touch
// screen plays onto the field, asks the question (with the return key: a tap by the screen's
// right edge, where Home is, makes Chromium report a touch it would not let the page cancel,
// which the smoke test's "no console errors" would count) and finds the panel's rows on the
// screen and their buttons answering a finger: the music's and the effects' levels and mutes
// and the shake's switch. A tap on the switch changes what the panel shows, a second tap shows it as it was
// (the field stands still behind it), and "No" lets the game go on. Screenshots of each step.
//
//   node --experimental-websocket tests/web/home-panel.mjs --url http://127.0.0.1:PORT/ --out DIR
//        [--chromium PATH]
//
// Prints one line per check and last "web home-panel: N passed, N failed".
import * as web from './lib/browser.mjs';

const { check, sleep, summarise } = web;

// The share of pixels that differ between two screenshots within `box` (CSS pixels).
function differenceWithin(a, b, box) {
  const k = a.width / web.kLandscape.width;
  const crop = (img) => {
    const x0 = Math.round(box.x * k), y0 = Math.round(box.y * k);
    const w = Math.round(box.w * k), h = Math.round(box.h * k);
    const rgba = new Uint8Array(w * h * 4);
    for (let y = 0; y < h; y++)
      rgba.set(img.rgba.subarray(((y0 + y) * img.width + x0) * 4, ((y0 + y) * img.width + x0 + w) * 4), y * w * 4);
    return { width: w, height: h, rgba };
  };
  return web.difference(crop(a), crop(b));
}

const b = await web.start('home-panel');
const { page, waitFor, game, inView, tap, shot, problems } = b;

try {
  await b.phone();
  await page('Page.navigate', { url: b.url });
  await waitFor('window.spellwardPage && window.spellwardPage.firstFrameMs', 'the first frame');
  await game.frames_pass(10);
  for (const name of ['ButtonPlay', 'ButtonMage', 'ButtonStart']) {
    await tap(name);
    await game.frames_pass(10);
  }
  await waitFor(`Module.ccall('spellward_scene', 'string', [], []) === 'PlayScene'`, 'the play scene');
  await game.frames_pass(30);

  for (const type of ['keyDown', 'keyUp'])
    await page('Input.dispatchKeyEvent', { type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
  await waitFor(`Module.ccall('spellward_pressable', 'number', ['string'], ['ButtonHomeNo']) === 1`, 'the question');
  await game.frames_pass(5);
  const rows = ['ButtonMusicQuieter', 'ButtonMusicLouder', 'ButtonMusicMute', 'ButtonEffectsQuieter',
    'ButtonEffectsLouder', 'ButtonEffectsMute', 'ButtonShakeSwitch', 'ButtonHomeYes', 'ButtonHomeNo'];
  for (const name of rows) {
    const box = await game.box(name);
    check(inView(box) && (await game.pressable(name)) === 1, `${name} is on the screen and answers`, JSON.stringify(box));
  }
  const panel = await shot('1-panel');

  // The shake row, from its name to its switch.
  const name = await game.box('ShakeName'), button = await game.box('ButtonShakeSwitch');
  const row = { x: name.x, y: button.y, w: button.x + button.w - name.x, h: button.h };
  await tap('ButtonShakeSwitch');
  await game.frames_pass(5);
  const off = await shot('2-shake-off', { changed: false });
  const dRow = differenceWithin(panel, off, row);
  check(dRow > 0.02, 'a tap on the switch changes what the shake row says', `${(dRow * 100).toFixed(1)}% of its pixels`);
  check(web.difference(panel, off) < 0.01, 'and nothing else', `${(web.difference(panel, off) * 100).toFixed(2)}% of the screen`);
  // A second tap on the same spot at once would be a double tap to the browser.
  await sleep(600);
  await tap('ButtonShakeSwitch');
  await game.frames_pass(5);
  const again = await shot('3-shake-on-again', { changed: false });
  const d = web.difference(panel, again);
  check(d < 0.002, 'switched back, the panel shows as it did (the field stands still behind it)', `${(d * 100).toFixed(2)}% of pixels differ`);

  await sleep(600);
  await tap('ButtonHomeNo');
  await game.frames_pass(30);
  check((await game.pressable('ButtonShakeSwitch')) === 0, '"No" closes the panel');
  await shot('4-field-again');

  check(problems.length === 0, 'no console errors or uncaught exceptions', summarise(problems));
} catch (e) {
  check(false, 'the run went through', e.message);
  if (problems.length) console.log('console: ' + summarise(problems));
}
web.finish();
