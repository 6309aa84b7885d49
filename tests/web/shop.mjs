// The shop on a phone with a notch: headless Chromium as an 844×390 phone at scale 3 with a
// touch screen and safe-area insets of 47/47/21 CSS pixels (left, right, bottom) opens level 1
// with the built-in player (?level=1&autoplay&mute), which clears it; when the shop comes, each
// of its buttons (the six upgrade rows, the three elements, the three spells and Next round)
// lies inside the safe area and is at least 48 CSS pixels on its smaller side. A screenshot of
// the shop.
//
//   node --experimental-websocket tests/web/shop.mjs --url http://127.0.0.1:PORT/ --out DIR
//        [--chromium PATH]
//
// Prints one line per check and last "web shop: N passed, N failed".
import * as web from './lib/browser.mjs';

const { check, summarise, figure, kLandscape } = web;

const kInsets = { left: 47, right: 47, bottom: 21, top: 0 };  // CSS pixels, a notched phone's
const kMinSide = 48;  // CSS pixels: the smallest a thumb hits surely
const kLevelMs = 240000;  // the built-in player clears level 1 in under two minutes at 60 fps

const kButtons = ['ButtonPowerUp', 'ButtonHealthUp', 'ButtonHealthRegenUp', 'ButtonManaUp', 'ButtonManaRegenUp',
  'ButtonSpeedUp', 'ButtonBasicFire', 'ButtonBasicIce', 'ButtonBasicWind', 'ButtonAreaFire', 'ButtonAreaIce',
  'ButtonAreaWind', 'ButtonExit'];

const b = await web.start('shop');
const { page, waitFor, evaluate, shot, problems } = b;

const safe = {
  x: kInsets.left, y: kInsets.top,
  w: kLandscape.width - kInsets.left - kInsets.right,
  h: kLandscape.height - kInsets.top - kInsets.bottom,
};
const inside = (r, a) => !!r && !!a && r.x >= a.x - 0.01 && r.y >= a.y - 0.01 &&
  r.x + r.w <= a.x + a.w + 0.01 && r.y + r.h <= a.y + a.h + 0.01;
const show = (r) => r ? `${r.x.toFixed(1)},${r.y.toFixed(1)} ${r.w.toFixed(1)}x${r.h.toFixed(1)}` : 'none';

try {
  await b.phone();
  await page('Emulation.setSafeAreaInsetsOverride', { insets: kInsets });
  await page('Page.navigate', { url: `${b.url}?level=1&autoplay&mute` });
  await waitFor('window.spellwardPage && window.spellwardPage.firstFrameMs', 'the first frame');
  const started = Date.now();
  await waitFor(`Module.ccall('spellward_pressable', 'number', ['string'], ['ButtonExit']) === 1`, 'the shop', kLevelMs);
  figure(`level 1 cleared and the shop shown after ${((Date.now() - started) / 1000).toFixed(0)} s`);
  // The shop shows for about a second before the player goes on: its picture and every box
  // at once.
  const shopShot = shot('1-shop', { changed: false });
  const boxes = await evaluate(`(() => { const at = (n) => { const s = Module.ccall('spellward_element', 'string',
    ['string'], [n]); if (!s) return null; const [x, y, w, h] = s.split(' ').map(Number); return { x, y, w, h }; };
    return Object.fromEntries(${JSON.stringify(kButtons)}.map((n) => [n, at(n)])); })()`);
  await shopShot;
  const sizes = [];
  for (const button of kButtons) {
    const r = boxes[button];
    check(inside(r, safe), `shop: ${button} lies inside the safe area`, show(r));
    check(!!r && Math.min(r.w, r.h) >= kMinSide, `shop: ${button} is at least ${kMinSide} px on its smaller side`, show(r));
    if (r) sizes.push(`${button} ${Math.min(r.w, r.h).toFixed(1)}`);
  }
  figure(`shop: smaller sides in CSS px: ${sizes.join(', ')}`);

  check(problems.length === 0, 'no console errors or uncaught exceptions', summarise(problems));
} catch (e) {
  check(false, 'the run went through', e.message);
  if (problems.length) console.log('console: ' + summarise(problems));
}
web.finish();
