// Serves the browser build's page for local play: static files from one folder, compressed
// once at the start and gzipped for clients that take it. Each answer carries validators (an
// ETag from the file's content, its Last-Modified) and asks the browser to check them on
// every use ("no-cache"), so an unchanged file is answered "304 Not Modified" without its
// body and a changed one (read and compressed again) is sent whole. The page's service
// worker (web/sw.js) keeps its own copy: after a rebuild, the next load finds the new build
// and the one after plays it.
// For playing on this machine or a phone on the same network only: it has no access control
// and no HTTPS, and serves every file in the folder to whoever can reach it.
//
//   node web/serve.mjs [--root DIR] [--host ADDR] [--port N] [--log]
//
// Defaults: the web build's site folder, 127.0.0.1, port 8080 (0: any free port). Prints
// "serving DIR at http://ADDR:PORT/" once it listens, and with --host 0.0.0.0 (every network)
// the addresses of this machine's networks, where a phone can open it. With --log, a line
// "answer: METHOD PATH STATUS BYTES" for each answer (BYTES: its body as sent).
import { createServer } from 'node:http';
import { readdir, readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { gzipSync } from 'node:zlib';
import { createHash } from 'node:crypto';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const options = { root: path.join(here, '..', 'build', 'web', 'site'), host: '127.0.0.1', port: 8080, log: false };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const [name, value] = [args[i], args[i + 1]];
  if (name === '--log') {
    options.log = true;
    i--;
    continue;
  }
  if (value === undefined || !['--root', '--host', '--port'].includes(name)) {
    console.error(`serve: usage: node serve.mjs [--root DIR] [--host ADDR] [--port N] [--log] (got '${name}')`);
    process.exit(2);
  }
  options[name.slice(2)] = name === '--port' ? Number(value) : value;
}
const root = path.resolve(options.root);

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
// Already compressed: gzip would only cost time.
const stored = new Set(['.png']);

// path -> {mtimeMs, size, body, gzipped, tag, modified}
const files = new Map();
async function load(file) {
  const info = await stat(file);
  if (!info.isFile()) return null;
  const known = files.get(file);
  if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) return known;
  const body = await readFile(file);
  const entry = {
    mtimeMs: info.mtimeMs, size: info.size, body, gzipped: null,
    // The content's hash; the gzipped body is another representation with a tag of its own.
    tag: createHash('sha256').update(body).digest('base64url').slice(0, 22),
    modified: new Date(Math.floor(info.mtimeMs / 1000) * 1000),
  };
  if (!stored.has(path.extname(file))) entry.gzipped = gzipSync(body, { level: 9 });
  files.set(file, entry);
  return entry;
}

const server = createServer(async (req, res) => {
  if (options.log) {
    let sent = 0;
    const write = res.write.bind(res), end = res.end.bind(res);
    const count = (chunk) => { if (chunk && typeof chunk !== 'function') sent += Buffer.byteLength(chunk); };
    res.write = (chunk, ...rest) => (count(chunk), write(chunk, ...rest));
    res.end = (chunk, ...rest) => (count(chunk), end(chunk, ...rest));
    res.on('finish', () => console.log(`answer: ${req.method} ${req.url} ${res.statusCode} ${sent}`));
  }
  const send = (code, text) => {
    res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
    res.end(text + '\n');
  };
  if (req.method !== 'GET' && req.method !== 'HEAD') return send(405, 'only GET and HEAD');
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    return send(400, 'bad path');
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (file !== root && !file.startsWith(root + path.sep)) return send(404, 'not found');
  let entry;
  try {
    entry = await load(file);
  } catch {
    entry = null;
  }
  if (!entry) return send(404, 'not found');
  const gzip = !!entry.gzipped && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  const tag = `"${entry.tag}${gzip ? '-gz' : ''}"`;
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: tag,
    'Last-Modified': entry.modified.toUTCString(),
    'X-Content-Type-Options': 'nosniff',
    Vary: 'Accept-Encoding',
  };
  // The browser's copy is still this file: If-None-Match decides when sent, else
  // If-Modified-Since.
  const tags = req.headers['if-none-match'];
  const since = Date.parse(req.headers['if-modified-since'] || '');
  const unchanged = tags !== undefined
    ? tags.trim() === '*' || tags.split(',').some((t) => t.trim().replace(/^W\//, '') === tag)
    : !Number.isNaN(since) && entry.modified.getTime() <= since;
  if (unchanged) {
    res.writeHead(304, headers);
    return res.end();
  }
  let body = entry.body;
  if (gzip) {
    headers['Content-Encoding'] = 'gzip';
    body = entry.gzipped;
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
});

server.on('error', (e) => {
  console.error(`serve: cannot listen on ${options.host}:${options.port}: ${e.message}`);
  process.exit(1);
});
// Every file read and compressed before the first visit, so that it does not wait for it.
async function warm(dir) {
  for (const e of await readdir(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) await warm(p);
    else if (e.isFile()) await load(p);
  }
}
try {
  await warm(root);
} catch (e) {
  console.error(`serve: cannot read ${root}: ${e.message}`);
  process.exit(1);
}

server.listen(options.port, options.host, () => {
  const { address, port } = server.address();
  const host = address.includes(':') ? `[${address}]` : address;
  console.log(`serving ${root} at http://${host}:${port}/`);
  // On every network: the addresses a phone on one of them can open.
  if (address === '0.0.0.0' || address === '::') {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list)
        if (!a.internal && a.family === 'IPv4') console.log(`  from this machine's network: http://${a.address}:${port}/`);
  }
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
