// The page's performance beside the native build's, for the notes (not a test: it asserts nothing).
//   node tests/web/perf.mjs [--runs N]
// Figures: the page's transfer size (raw and gzip -9), navigation to the menu's first frame on loopback (cold, and
// warm from the service worker's cache), script time per frame during a break, the engine's simulation speed
// (bench_engine's break inside the page, carrom_bench_break), and the page's memory.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import {
  PAGE_DIR, REPO, frames, launchBrowser, line, newPhone, openGame, scene, startServer, strikerAtHome, tap, touchPath, until,
  waitForGame,
} from "./phone.mjs";

const runs = Number(process.argv[process.argv.indexOf("--runs") + 1]) || 5;
const NATIVE_BENCH = path.join(REPO, "build/bench");
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => (x === undefined ? "n/a" : `${x.toFixed(2)} ms`);
const mb = (x) => `${(x / 1e6).toFixed(2)} MB`;

function transferSizes() {
  const rows = ["carrom.wasm", "carrom.data", "carrom.js", "index.html"].map((file) => {
    const bytes = readFileSync(path.join(PAGE_DIR, file));
    return { file, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  rows.push(rows.reduce((t, r) => ({ file: "total", raw: t.raw + r.raw, gzip: t.gzip + r.gzip }), { raw: 0, gzip: 0 }));
  return rows;
}

// A native Google Benchmark figure in milliseconds (real time), or undefined when that program is not built.
function nativeBench(program, filter) {
  const exe = path.join(NATIVE_BENCH, program);
  if (!existsSync(exe)) return undefined;
  const args = [`--benchmark_filter=^${filter}(/|$)`, "--benchmark_format=json"];
  const out = execFileSync(exe, args, { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  const b = JSON.parse(out).benchmarks.find((x) => x.run_type === "iteration");
  const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit];
  return b.real_time * scale;
}

// Each frame's script time: the sum of the animation-frame callbacks that share its timestamp (the game's loop
// runs in one; the test's own frame waits cost nothing).
function timeFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  const perFrame = new Map();
  window.__frameScript = perFrame;
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    try {
      callback(t);
    } finally {
      perFrame.set(t, (perFrame.get(t) || 0) + performance.now() - start);
    }
  });
}

async function navigation(browser, url) {
  const cold = [], warm = [];
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await newPhone(browser);
    await openGame(page, url);
    cold.push(await page.evaluate(() => performance.now()));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await waitForGame(page);
    warm.push(await page.evaluate(() => performance.now()));
    await context.close();
  }
  return { cold: median(cold), warm: median(warm) };
}

// A pass-and-play break with a full pull, and the first 180 frames after the release, unwatched: reading the
// report during them would cost more than the frames themselves.
async function breakFrames(browser, url) {
  const { context, page, touch } = await newPhone(browser);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const scriptSeconds = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "ScriptDuration").value;
  await context.addInitScript(timeFrames);
  await openGame(page, url);
  let s = await scene(page);
  if (s.find("PlayAsGuestButton")) await tap(page, touch, "PlayAsGuestButton");
  await tap(page, touch, "PassAndPlayButton");
  const match = (x) => x.component("OfflineGameManager");
  await until(page, "a pass-and-play match", (x) => x.report.scene === "OfflineMatch" && match(x)?.isPlayerTurn);
  s = await strikerAtHome(page);
  const [x, y] = s.find("StrikerBottom").position;
  await touchPath(page, touch, line(s.boardPoint(x, y), s.boardPoint(x, y - 2.5), 6));
  const t0 = await page.evaluate(() => performance.now());
  const script0 = await scriptSeconds();
  await frames(page, 180);
  const t1 = await page.evaluate(() => performance.now());
  const allScript = (await scriptSeconds()) - script0;
  const moving = (await scene(page)).report.objects.filter((o) => o.velocity && Math.hypot(...o.velocity) > 0).length;
  const times = await page.evaluate(([from, to]) =>
    [...window.__frameScript].filter(([t]) => t >= from && t <= to).map(([, d]) => d), [t0, t1]);
  await context.close();
  const sorted = [...times].sort((a, b) => a - b);
  return {
    frames: times.length, seconds: (t1 - t0) / 1000, moving, median: median(times),
    p95: sorted[Math.floor(sorted.length * 0.95)], worst: sorted[sorted.length - 1],
    // Every script of the page, its audio callbacks included.
    allScript: (allScript * 1000) / times.length,
  };
}

async function simulationAndMemory(browser, url) {
  const { context, page } = await newPhone(browser);
  const cdp = await context.newCDPSession(page);
  await openGame(page, url);
  const figures = await page.evaluate(() => {
    const bench = typeof Module._carrom_bench_break === "function";
    return {
      breakMs: bench ? Module.ccall("carrom_bench_break", "number", ["number"], [200]) : undefined,  // ms a break
      wasmBytes: Module.HEAP8 ? Module.HEAP8.length : undefined,
    };
  });
  const heap = await cdp.send("Runtime.getHeapUsage");
  await context.close();
  return { ...figures, jsHeapUsed: heap.usedSize, jsHeapTotal: heap.totalSize };
}

async function main() {
  const server = await startServer(PAGE_DIR);
  const browser = await launchBrowser();
  try {
    console.log("transfer (bytes as served, and gzip -9 as a compressing host sends them):");
    for (const r of transferSizes()) {
      console.log(`  ${r.file.padEnd(12)} ${mb(r.raw).padStart(10)} ${mb(r.gzip).padStart(10)}`);
    }
    const nav = await navigation(browser, server.url);
    const nativeStart = nativeBench("bench_engine", "BM_HeadlessStartToFirstFrame");
    console.log(`navigation to the menu's first frame, median of ${runs} (aim < 1500 ms):`);
    console.log(`  cold ${ms(nav.cold)}, warm from the service worker ${ms(nav.warm)}; ` +
      `native headless start to first frame ${ms(nativeStart)}`);
    const frames = await breakFrames(browser, server.url);
    const nativeFrame = nativeBench("bench_render", "BM_FrameMovingPiecesAndHud");
    console.log(`script time per frame during a break: ${frames.frames} frames in ${frames.seconds.toFixed(1)} s, ` +
      `${frames.moving} bodies still moving after them (aim < 4 ms):`);
    console.log(`  game frame median ${ms(frames.median)}, p95 ${ms(frames.p95)}, worst ${ms(frames.worst)}; ` +
      `all the page's script per frame ${ms(frames.allScript)}; native offscreen frame with moving pieces ` +
      `${ms(nativeFrame)}`);
    const sim = await simulationAndMemory(browser, server.url);
    const nativeBreak = nativeBench("bench_engine", "BM_EngineBreak");
    const ratio = sim.breakMs && nativeBreak ? ` (${(sim.breakMs / nativeBreak).toFixed(2)}x native; aim < 2x)` : "";
    console.log("simulation, bench_engine's break (300 steps):");
    console.log(`  page ${ms(sim.breakMs)}, native ${ms(nativeBreak)}${ratio}`);
    // The packed files stay in one buffer that the in-memory file system serves them from.
    const packed = statSync(path.join(PAGE_DIR, "carrom.data")).size;
    console.log(`memory: wasm ${sim.wasmBytes ? mb(sim.wasmBytes) : "n/a"}, packed files ${mb(packed)}, ` +
      `JS heap ${mb(sim.jsHeapUsed)} used of ${mb(sim.jsHeapTotal)}`);
  } finally {
    await browser.close();
    await server.stop();
  }
}

await main();
