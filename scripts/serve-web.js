#!/usr/bin/env node
// Serves the browser build (build/web) on 127.0.0.1, for `make serve` and
// the browser tests. Only files inside the folder, read-only, with the types
// a browser needs (WebAssembly streams only as application/wasm).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const file = path.join(base, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (request.method !== 'GET' || (file !== base && !file.startsWith(base + path.sep))) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2] || path.join(__dirname, '..', 'build', 'web');
  const port = Number(process.env.PORT || 8080);
  serve(root, port).then((server) => {
    console.log(`Arena is at http://127.0.0.1:${server.address().port}/  (Ctrl-C stops it)`);
  });
}
