// A small static server for the web build, on localhost only: scripts/web --serve and the
// browser tests use it. It sends the smallest copy of a file the browser accepts (the build's
// .br and .gz beside each file) and the types the browser needs (application/wasm for
// streaming compilation). Paths outside the site folder are refused. With {isolated: true}
// the pages are cross-origin isolated, which gives them a finer clock (the phone benchmark).
//   node web/serve.mjs SITE [PORT]     (PORT 0: any free port; the first line says which)
import {createServer} from 'node:http';
import {stat, readFile} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {pathToFileURL} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.ico': 'image/x-icon', '.webmanifest': 'application/manifest+json',
};

async function exists(path) {
  try { return (await stat(path)).isFile(); } catch { return false; }
}

// Serves `site` on 127.0.0.1:`port`; resolves to {server, url}.
export async function serve(site, port = 0, {isolated = false} = {}) {
  const root = resolve(site);
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, 'http://localhost');
      let path = decodeURIComponent(url.pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) {
        response.writeHead(403).end('outside the site');
        return;
      }
      if (!(await exists(file))) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found: ' + path);
        return;
      }
      const accepted = String(request.headers['accept-encoding'] || '');
      const headers = {'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                       'Vary': 'Accept-Encoding'};
      if (isolated) Object.assign(headers, {'Cross-Origin-Opener-Policy': 'same-origin',
                                            'Cross-Origin-Embedder-Policy': 'require-corp'});
      let body = file;
      for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (new RegExp(`\\b${encoding}\\b`).test(accepted) && await exists(file + suffix)) {
          body = file + suffix;
          headers['Content-Encoding'] = encoding;
          break;
        }
      }
      const bytes = await readFile(body);
      headers['Content-Length'] = bytes.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : bytes);
    } catch (error) {
      response.writeHead(500, {'Content-Type': 'text/plain'}).end(String(error));
    }
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', done);
  });
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [site, port] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node web/serve.mjs SITE [PORT]');
    process.exit(2);
  }
  const {url} = await serve(site, Number(port ?? 8080));
  console.log(`Serving ${resolve(site)} on ${url} (Ctrl+C stops)`);
}
