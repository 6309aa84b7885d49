// The page in a browser without WebGL (Chromium's --disable-3d-apis, as some older phones and
// locked-down browsers are): the game draws in software, and the picture must still fill the
// canvas with the buttons drawn where the fingers find them. At a phone's landscape size and
// density it checks that WebGL is really missing, that the start screen is drawn over the
// whole canvas (its lower-right quarter lit as the upper-left), that a finger held on Play
// darkens the Play button drawn under it (what is drawn is where the game takes the touch)
// and that the tap then shows the heroes.
//
//   node --experimental-websocket tests/web/nowebgl.mjs --url http://127.0.0.1:PORT/ --out DIR
//        [--chromium PATH]
import * as web from './lib/browser.mjs';

const { check, summarise, kLandscape } = web;

// Mean brightness (0..765) of a box in CSS pixels of a screenshot `img` of the landscape page.
function brightness(img, box) {
  const k = img.width / kLandscape.width;
  const x0 = Math.round(box.x * k), y0 = Math.round(box.y * k);
  const x1 = Math.round((box.x + box.w) * k), y1 = Math.round((box.y + box.h) * k);
  let sum = 0, n = 0;
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) {
      const i = (y * img.width + x) * 4;
      sum += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2];
      n++;
    }
  return n ? sum / n : 0;
}

const b = await web.start('nowebgl', { flags: ['--disable-3d-apis'] });
const { page, evaluate, waitFor, game, touch, shot, problems } = b;
try {
  await b.phone();
  await page('Page.navigate', { url: b.url });
  await waitFor('window.spellwardPage && window.spellwardPage.firstFrameMs', 'the first frame');
  const webgl = await evaluate(`!!(document.createElement('canvas').getContext('webgl') ||
                                   document.createElement('canvas').getContext('webgl2'))`);
  check(!webgl, 'the browser has no WebGL');
  check((await game.scene()) === 'StartScene', 'the page opens on the start screen', await game.scene());
  await game.frames_pass(10);

  const start = await shot('1-start', { changed: false });
  const { width: w, height: h } = kLandscape;
  const quarters = {
    'upper left': brightness(start, { x: 0, y: 0, w: w / 2, h: h / 2 }),
    'lower right': brightness(start, { x: w / 2, y: h / 2, w: w / 2, h: h / 2 }),
  };
  check(quarters['lower right'] > 0.5 * quarters['upper left'] && quarters['lower right'] > 48,
        'the start screen fills the canvas: its lower-right quarter is drawn as its upper-left',
        Object.entries(quarters).map(([q, v]) => `${q} ${v.toFixed(0)}`).join(', '));

  // A finger on Play: the button drawn under it darkens while it is held.
  const play = await game.box('ButtonPlay');
  const at = { x: play.x + play.w / 2, y: play.y + play.h / 2 };
  const before = brightness(start, play);
  await touch('touchStart', [at]);
  await game.frames_pass(5);
  const held = await shot('2-play-held');
  const pressed = brightness(held, play);
  check((await game.pressed('ButtonPlay')) === 1, 'a finger on Play holds it', JSON.stringify(at));
  check(pressed < 0.9 * before, 'the Play button drawn under the finger darkens while held',
        `${before.toFixed(0)} -> ${pressed.toFixed(0)} in ${JSON.stringify(play)}`);
  await touch('touchEnd', []);
  await game.frames_pass(10);
  const heroes = ['ButtonKnight', 'ButtonMage', 'ButtonRogue'];
  const shown = await Promise.all(heroes.map((n) => game.pressable(n)));
  check(shown.every((v) => v === 1), 'the tap on Play shows the heroes', heroes.map((n, i) => `${n}=${shown[i]}`).join(' '));
  await shot('3-heroes');

  check(problems.length === 0, 'no console errors or uncaught exceptions', summarise(problems));
} catch (e) {
  check(false, 'the run went through', e.message);
  if (problems.length) console.log('console: ' + summarise(problems));
}
web.finish();
