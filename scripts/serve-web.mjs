#!/usr/bin/env node
// Serves the browser build's page (build-web/page by default) on a local
// port, compressed when the browser accepts gzip, and prints the address to
// open here and the one a phone on the same network opens.
// Usage: node scripts/serve-web.mjs [--dir DIR] [--port N] [--host ADDRESS]
import { createServer } from 'node:http';
import { readFileSync, statSync } from 'node:fs';
import { join, normalize, extname, resolve } from 'node:path';
import { networkInterfaces } from 'node:os';
import { gzipSync } from 'node:zlib';

const args = process.argv.slice(2);
function option(name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
}
const root = resolve(option('--dir', 'build-web/page'));
const port = Number(option('--port', process.env.PORT || 8080));
const host = option('--host', '0.0.0.0');

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json' };

// Compressed copies, made once per file version.
const compressed = new Map();
function gzipped(path, stat, bytes) {
  const key = path + ':' + stat.mtimeMs + ':' + stat.size;
  if (!compressed.has(key)) compressed.set(key, gzipSync(bytes, { level: 9 }));
  return compressed.get(key);
}

const server = createServer((request, response) => {
  let path = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (!file.startsWith(root)) {
    response.writeHead(403).end('Forbidden');
    return;
  }
  let stat;
  try {
    stat = statSync(file);
    if (!stat.isFile()) throw new Error('not a file');
  } catch {
    response.writeHead(404, { 'content-type': 'text/plain' }).end('Not found: ' + path);
    return;
  }
  const bytes = readFileSync(file);
  const headers = { 'content-type': TYPES[extname(file)] || 'application/octet-stream', 'cache-control': 'no-cache',
    'x-unpacked-length': String(bytes.length) };
  const accepts = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  const body = accepts && !file.endsWith('.png') ? gzipped(file, stat, bytes) : bytes;
  if (body !== bytes) headers['content-encoding'] = 'gzip';
  headers['content-length'] = String(body.length);
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
});

server.listen(port, host, () => {
  const actual = server.address().port;
  console.log(`Darts is served from ${root}`);
  console.log(`  on this machine:  http://127.0.0.1:${actual}/`);
  if (host === '0.0.0.0') {
    for (const list of Object.values(networkInterfaces())) {
      for (const net of list || []) {
        if (net.family === 'IPv4' && !net.internal) console.log(`  on a phone on the same network:  http://${net.address}:${actual}/`);
      }
    }
  }
  console.log('(offline play needs a secure page: 127.0.0.1 here, or HTTPS in front of this server for a phone)');
});
