// Writes the site's service worker: web/sw.js with the list of every file of the site
// folder (the worker itself aside) and its SHA-256, and the build's id, a hash of that list.
// Any change to any file gives the worker a new id, and so a new cache on the players' side.
//
//   node web/stamp-worker.mjs SITE
//
// Prints "worker: build ID, N files, N bytes". Run by the web build after every change to the
// site, and by the page tests on copies they change.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const kWorker = 'sw.js';
const kMarker = "const kBuild = { id: 'unstamped', files: {} };";

const site = process.argv[2];
if (!site || process.argv.length > 3) {
  console.error('worker: usage: node stamp-worker.mjs SITE');
  process.exit(2);
}
const template = readFileSync(path.join(here, kWorker), 'utf8');
if (template.split(kMarker).length !== 2) {
  console.error(`worker: ${path.join(here, kWorker)} must hold the line "${kMarker}" once`);
  process.exit(1);
}

// Every file under the site, by its address relative to the worker ('/' between folders).
function list(dir, prefix = '') {
  const names = [];
  for (const e of readdirSync(dir, { withFileTypes: true })) {
    const name = prefix + e.name;
    if (e.isDirectory()) names.push(...list(path.join(dir, e.name), name + '/'));
    else if (e.isFile() && name !== kWorker) names.push(name);
  }
  return names;
}
let names;
try {
  names = list(site).sort();
} catch (e) {
  console.error(`worker: cannot read the site ${site}: ${e.message}`);
  process.exit(1);
}
if (!names.includes('index.html')) {
  console.error(`worker: the site ${site} has no index.html`);
  process.exit(1);
}
const files = {};
let bytes = 0;
for (const name of names) {
  const body = readFileSync(path.join(site, name));
  files[name] = createHash('sha256').update(body).digest('hex');
  bytes += body.length;
}
const id = createHash('sha256')
  .update(names.map((n) => `${files[n]} ${n}\n`).join(''))
  .digest('hex')
  .slice(0, 16);
const stamped = `const kBuild = ${JSON.stringify({ id, files }, null, 1)};`;
writeFileSync(path.join(site, kWorker), template.replace(kMarker, () => stamped));
console.log(`worker: build ${id}, ${names.length} files, ${bytes} bytes`);
