// The page's frame rate, measured briefly: level 9 with monsters on the field at a phone's
// 915x412 at device scale 2.625 and at 1, each with the processor at full speed and 4x
// slowed. The figures are printed as "figure:" lines and never judged (this machine's speed
// is not the game's); what is checked is that each run played level 9 with monsters in view
// and the field on the screen. scripts/web-fps runs the same measurement for 20 s a run.
//
//   node --experimental-websocket tests/web/fps.mjs --url http://127.0.0.1:PORT/ --out DIR
//        [--chromium PATH]            (SPELLWARD_FPS_SECONDS: seconds counted a run, default 5)
import * as web from './lib/browser.mjs';
import { describe, kPhone, kPhoneScale, measureFps } from './lib/fps.mjs';

const { check, figure, summarise } = web;
const seconds = Number(process.env.SPELLWARD_FPS_SECONDS || 5);

const b = await web.start('fps');
try {
  await b.phone();
  for (const scale of [kPhoneScale, 1]) {
    for (const throttle of [1, 4]) {
      const r = await measureFps(b, { size: kPhone, scale, throttle, seconds });
      figure(describe(r));
      console.log(`       frames in each second: ${r.perSecond.join(' ')}`);
      check(r.scene === 'PlayScene' && r.monsters > 0, `at ${scale}x, ${throttle}x slower: level 9 played with monsters in view`,
            `${r.scene}, ${r.monsters} monster kinds in view`);
      if (throttle === 1) await b.shot(`level9-${scale}x`);
    }
  }
  check(b.problems.length === 0, 'no console errors or uncaught exceptions', summarise(b.problems));
} catch (e) {
  check(false, 'the run went through', e.message);
}
web.finish();
