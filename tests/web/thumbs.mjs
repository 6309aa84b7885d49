// The thumbs on a phone with a notch: headless Chromium as an 844×390 phone at scale 3 with a
// touch screen and safe-area insets of 47/47/21 CSS pixels (left, right, bottom) plays to the
// field (Play, the mage, Start). There a thumb held on ← slides, the same touch point moved,
// onto →: → is held, ← let go, and the hero walks right; the same back; the same with another
// thumb on attack; a thumb slid off → into the field keeps → held. On every screen it reaches
// (start, heroes, field, the return question with its sound and shake rows) every button a
// player can press lies inside the safe area and is at least 48 CSS pixels on its smaller
// side. The game says where its elements and objects are (spellward_element, spellward_object).
//
//   node --experimental-websocket tests/web/thumbs.mjs --url http://127.0.0.1:PORT/ --out DIR
//        [--chromium PATH]
//
// Prints one line per check and last "web thumbs: N passed, N failed".
import * as web from './lib/browser.mjs';

const { check, summarise, figure, kLandscape } = web;

const kInsets = { left: 47, right: 47, bottom: 21, top: 0 };  // CSS pixels, a notched phone's
const kMinSide = 48;  // CSS pixels: the smallest a thumb hits surely

const b = await web.start('thumbs');
const { page, waitFor, game, touch, tap, shot, problems } = b;

const safe = {
  x: kInsets.left, y: kInsets.top,
  w: kLandscape.width - kInsets.left - kInsets.right,
  h: kLandscape.height - kInsets.top - kInsets.bottom,
};
const inside = (r, a) => r.x >= a.x - 0.01 && r.y >= a.y - 0.01 && r.x + r.w <= a.x + a.w + 0.01 &&
  r.y + r.h <= a.y + a.h + 0.01;
const show = (r) => r ? `${r.x.toFixed(1)},${r.y.toFixed(1)} ${r.w.toFixed(1)}x${r.h.toFixed(1)}` : 'none';

// Every pressable one of `names` on this screen: inside the safe area, big enough.
async function buttonsFit(screen, names) {
  const sizes = [];
  for (const name of names) {
    if (!(await game.pressable(name))) continue;
    const r = await game.box(name);
    sizes.push(`${name} ${Math.min(r.w, r.h).toFixed(1)}`);
    check(inside(r, safe), `${screen}: ${name} lies inside the safe area`, show(r));
    check(Math.min(r.w, r.h) >= kMinSide, `${screen}: ${name} is at least ${kMinSide} px on its smaller side`, show(r));
  }
  check(sizes.length > 0, `${screen}: buttons to press`, names.join(' '));
  figure(`${screen}: smaller sides in CSS px: ${sizes.join(', ')}`);
}

// The hero's place across the field, from the Core (the camera may follow him), after
// `frames` more frames.
async function heroX(frames = 0) {
  if (frames) await game.frames_pass(frames);
  const [hero, core] = [await game.seen('Player'), await game.seen('Core')];
  return hero.x - core.x;
}

try {
  await b.phone();
  // The phone's notch and gesture bar, there from the first frame.
  await page('Emulation.setSafeAreaInsetsOverride', { insets: kInsets });
  await page('Page.navigate', { url: b.url });
  await waitFor('window.spellwardPage && window.spellwardPage.firstFrameMs', 'the first frame');
  await game.frames_pass(10);
  const read = await b.evaluate(`(() => { const d = document.createElement('div');
    d.style.cssText = 'position: fixed; padding: env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(d); const s = getComputedStyle(d);
    const v = [s.paddingLeft, s.paddingRight, s.paddingBottom].map(parseFloat); d.remove(); return v; })()`);
  check(read[0] === kInsets.left && read[1] === kInsets.right && read[2] === kInsets.bottom,
        'the page sees the emulated insets', read.join(' '));

  await buttonsFit('start', ['ButtonPlay', 'ButtonQuit']);
  await shot('1-start', { changed: false });
  await tap('ButtonPlay');
  await game.frames_pass(10);
  await buttonsFit('heroes', ['ButtonKnight', 'ButtonMage', 'ButtonRogue']);
  await tap('ButtonMage');
  await game.frames_pass(10);
  await buttonsFit('hero chosen', ['ButtonStart']);
  await shot('2-heroes');
  await tap('ButtonStart');
  await waitFor(`Module.ccall('spellward_scene', 'string', [], []) === 'PlayScene'`, 'the play scene');
  await game.frames_pass(30);
  const controls = ['ButtonLeft', 'ButtonRight', 'ButtonJump', 'ButtonAttack', 'ButtonFireArea', 'ButtonIceArea',
                    'ButtonWindArea', 'ButtonFinal', 'ButtonDoor', 'ButtonHome'];
  await buttonsFit('field', controls);
  await shot('3-field');

  // A thumb rolled from one arrow onto the other, the same touch point moved; with or without
  // another thumb on attack.
  const at = {};
  for (const n of ['ButtonLeft', 'ButtonRight', 'ButtonAttack']) at[n] = await game.centre(n);
  const slides = [
    { from: 'ButtonLeft', onto: 'ButtonRight', attack: false },
    { from: 'ButtonRight', onto: 'ButtonLeft', attack: false },
    { from: 'ButtonLeft', onto: 'ButtonRight', attack: true },
  ];
  for (const s of slides) {
    const what = `${s.from} slid onto ${s.onto}${s.attack ? ', attack held' : ''}`;
    const others = s.attack ? [{ ...at.ButtonAttack, id: 2 }] : [];
    const thumb = (p) => [{ ...p, id: 1 }, ...others];
    await touch('touchStart', thumb(at[s.from]));
    const before = await heroX(20);
    const walkedFirst = (await heroX(20)) - before;
    // Across the gap between the arrows, then onto the other.
    await touch('touchMove', thumb({ x: (at[s.from].x + at[s.onto].x) / 2, y: at[s.from].y }));
    await touch('touchMove', thumb(at[s.onto]));
    await game.frames_pass(10);
    const held = [await game.pressed(s.onto), await game.pressed(s.from)];
    const turnedAt = await heroX();
    const walkedThen = (await heroX(30)) - turnedAt;
    const rightwards = s.onto === 'ButtonRight';
    check(held[0] === 1 && held[1] === 0, `${what}: ${s.onto} is held and ${s.from} let go`, `${held}`);
    check(rightwards ? walkedFirst < -1 && walkedThen > 1 : walkedFirst > 1 && walkedThen < -1,
          `${what}: the hero turned and walks ${rightwards ? 'right' : 'left'}`,
          `${walkedFirst.toFixed(1)} px then ${walkedThen.toFixed(1)} px`);
    if (s.attack) check((await game.pressed('ButtonAttack')) === 1, `${what}: attack stays held`);
    if (s.attack) await shot('4-slide-with-attack');
    await touch('touchEnd', []);
    await game.frames_pass(5);
    check((await game.pressed(s.onto)) === 0, `${what}: lifting the thumb lets ${s.onto} go`);
  }

  // Slid off → into the field, the thumb keeps → until it lifts.
  await touch('touchStart', [{ ...at.ButtonRight, id: 1 }]);
  await game.frames_pass(5);
  await touch('touchMove', [{ x: kLandscape.width / 2, y: kLandscape.height / 2, id: 1 }]);
  const offAt = await heroX(5);
  const walkedOff = (await heroX(20)) - offAt;
  check((await game.pressed('ButtonRight')) === 1 && walkedOff > 1,
        'a thumb slid off → into the field keeps → held', `walked ${walkedOff.toFixed(1)} px`);
  await touch('touchEnd', []);
  await game.frames_pass(5);
  check((await game.pressed('ButtonRight')) === 0, 'lifted in the field, it lets → go');

  // The return question.
  await tap('ButtonHome');
  await game.frames_pass(10);
  await buttonsFit('return panel', ['ButtonHomeYes', 'ButtonHomeNo', 'ButtonMusicQuieter', 'ButtonMusicLouder',
                                     'ButtonMusicMute', 'ButtonEffectsQuieter', 'ButtonEffectsLouder',
                                     'ButtonEffectsMute', 'ButtonShakeSwitch']);
  await shot('5-return-panel');
  await tap('ButtonHomeNo');
  await game.frames_pass(10);

  check(problems.length === 0, 'no console errors or uncaught exceptions', summarise(problems));
} catch (e) {
  check(false, 'the run went through', e.message);
  if (problems.length) console.log('console: ' + summarise(problems));
}
web.finish();
