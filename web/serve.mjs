// node web/serve.mjs DIR [--port N] [--host ADDRESS]
// Serves the files of DIR over HTTP for the web page: on 127.0.0.1 unless --host says otherwise (0.0.0.0 lets a
// phone on the same network in), on port N (8080; 0 picks a free one). The first line printed is the address.
// Nothing outside DIR is ever served, symbolic links included.
import { createServer } from "node:http";
import { promises as fs, createReadStream, realpathSync } from "node:fs";
import { networkInterfaces } from "node:os";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
};

function usage(why) {
  console.error(`serve.mjs: ${why}\nusage: node serve.mjs DIR [--port N] [--host ADDRESS]`);
  process.exit(2);
}

function parseArgs(argv) {
  const options = { dir: null, port: 8080, host: "127.0.0.1" };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === "--port" || arg === "--host") {
      const value = argv[++i];
      if (value === undefined) usage(`${arg} needs a value`);
      if (arg === "--host") {
        options.host = value;
      } else {
        if (!/^\d+$/.test(value) || Number(value) > 65535) usage(`not a port: ${value}`);
        options.port = Number(value);
      }
    } else if (arg.startsWith("--") || options.dir !== null) {
      usage(`unexpected argument: ${arg}`);
    } else {
      options.dir = arg;
    }
  }
  if (options.dir === null) usage("no folder given");
  return options;
}

// The real path of the file a URL names inside root, or null when the URL leaves root or is malformed.
async function resolve(root, url) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(url, "http://x").pathname);
  } catch {
    return null;
  }
  if (pathname.includes("\0")) return null;
  let file = path.join(root, path.normalize(pathname));
  try {
    if ((await fs.stat(file)).isDirectory()) file = path.join(file, "index.html");
    file = await fs.realpath(file);
  } catch {
    return null;
  }
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

async function handle(root, request, response) {
  response.setHeader("X-Content-Type-Options", "nosniff");
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  const file = await resolve(root, request.url);
  const stat = file && (await fs.stat(file).catch(() => null));
  if (!stat || !stat.isFile()) {
    response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("not found\n");
    return;
  }
  // Every load asks again, and an unchanged file costs a 304: a rebuilt page is seen at once.
  const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
  const headers = {
    "Content-Type": TYPES[path.extname(file).toLowerCase()] || "application/octet-stream",
    "Cache-Control": "no-cache",
    ETag: etag,
  };
  if (request.headers["if-none-match"] === etag) {
    response.writeHead(304, headers).end();
    return;
  }
  response.writeHead(200, { ...headers, "Content-Length": stat.size });
  if (request.method === "HEAD") {
    response.end();
    return;
  }
  createReadStream(file).on("error", () => response.destroy()).pipe(response);
}

const options = parseArgs(process.argv.slice(2));
let root;
try {
  root = realpathSync(options.dir);
} catch (e) {
  usage(`cannot open ${options.dir}: ${e.code}`);
}
const server = createServer((request, response) => {
  handle(root, request, response).catch(() => response.destroy());
});
server.on("error", (e) => {
  console.error(`serve.mjs: ${e.message}`);
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const { address, port } = server.address();
  const shown = address.includes(":") ? `[${address}]` : address;
  console.log(`serving http://${shown}:${port}/`);
  // On every address, name the ones a phone on the same network can open.
  if (address === "0.0.0.0" || address === "::") {
    for (const nets of Object.values(networkInterfaces())) {
      for (const net of nets || []) {
        if (net.family === "IPv4" && !net.internal) console.log(`  on this network: http://${net.address}:${port}/`);
      }
    }
  }
});
