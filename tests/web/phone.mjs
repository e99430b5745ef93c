// What the page's tests and its performance script share: the page's server, Debian's Chromium emulating a phone,
// the game's state report, where its buttons and board are on the screen, and touches.
import { spawn, execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const PAGE_DIR = process.env.CARROM_PAGE || path.join(REPO, "build-web/page");

// A phone of about 412 x 915 CSS pixels at 2.625 device pixels each, with touch.
export const PHONE = {
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36",
};

// The layout the game's interface is drawn in: 1080 x 1920, grown along the screen's longer side.
const LAYOUT = { width: 1080, height: 1920 };

// Processes still running when this process ends, however it ends, are stopped with it.
const children = new Set();
process.on("exit", () => children.forEach((child) => child.kill("SIGKILL")));
for (const signal of ["SIGINT", "SIGTERM"]) process.once(signal, () => process.exit(128 + 2));

export function stopWithThisProcess(child) {
  children.add(child);
  child.once("exit", () => children.delete(child));
  return child;
}

// Starts web/serve.mjs on a free loopback port; resolves once it prints its address.
export function startServer(dir = PAGE_DIR) {
  const child = spawn(process.execPath, [path.join(REPO, "web/serve.mjs"), dir, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  stopWithThisProcess(child);
  return new Promise((resolve, reject) => {
    child.on("error", reject);
    child.on("exit", (code) => reject(new Error(`serve.mjs exited with ${code}`)));
    createInterface({ input: child.stdout }).once("line", (line) => {
      const url = /^serving (http:\S+)$/.exec(line);
      if (!url) return reject(new Error(`serve.mjs said: ${line}`));
      resolve({
        url: url[1],
        stop: () =>
          new Promise((done) => {
            if (child.exitCode !== null || child.signalCode !== null) return done();
            child.removeAllListeners("exit");
            child.once("exit", done);
            child.kill();
          }),
      });
    });
  });
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    return "/usr/bin/chromium";
  }
}

// Debian's Chromium, headless; never a browser of playwright's own. WebGL draws in software.
export function launchBrowser() {
  const executablePath = chromiumPath();
  if (!existsSync(executablePath)) throw new Error(`no Chromium at ${executablePath} (set $CHROMIUM)`);
  return chromium.launch({
    executablePath,
    headless: true,
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist"],
  });
}

export async function newPhone(browser, options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  const page = await context.newPage();
  const touch = await context.newCDPSession(page);
  page.on("pageerror", (e) => console.log(`  page error: ${e.message}`));
  return { context, page, touch };
}

// Opens the page with the game's command line as `arg` parameters and waits for the game's first frame.
export async function openGame(page, url, args = [], timeout = 30000) {
  const query = args.map((a) => `arg=${encodeURIComponent(a)}`).join("&");
  await page.goto(query ? `${url}?${query}` : url);
  await waitForGame(page, timeout);
}

export async function waitForGame(page, timeout = 30000) {
  await page.waitForFunction(() => window.carrom, null, { timeout });
  await page.evaluate(
    (ms) =>
      Promise.race([
        window.carrom.ready,
        new Promise((_, reject) => setTimeout(() => reject(new Error(`no first frame in ${ms} ms`)), ms)),
      ]),
    timeout);
}

export function frames(page, count = 2) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    count);
}

// Polls the game every few frames until `test(scene)` gives a truthy value, which it returns; fails after
// `timeout` ms, naming `what`.
export async function until(page, what, test, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const s = await scene(page);
    const value = test(s);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what} (scene ${s.report.scene})`);
    await frames(page, 3);
  }
}

// The report's objects with lookups by id and name; `live` means active along with every ancestor.
export class Scene {
  constructor(report, screen) {
    this.report = report;
    this.screen = screen;  // CSS pixels of the canvas
    this.byId = new Map(report.objects.map((o) => [o.id, o]));
  }

  live(o) {
    for (let at = o; at; at = this.byId.get(at.parent)) if (!at.active) return false;
    return true;
  }

  named(name) {
    return this.report.objects.filter((o) => o.name === name && this.live(o));
  }

  // The one live object of that name, or null.
  find(name) {
    const found = this.named(name);
    return found.length === 1 ? found[0] : null;
  }

  // The published fields of the first component of that type, or undefined.
  component(type) {
    const o = this.report.objects.find((x) => x.components && x.components[type]);
    return o && o.components[type];
  }

  // The centre of a UI element's rect (layout pixels, top-left origin) in CSS pixels.
  uiPoint(o) {
    const { width, height } = this.screen;
    const layoutWidth = width / height < LAYOUT.width / LAYOUT.height ? LAYOUT.width : (LAYOUT.height * width) / height;
    const k = width / layoutWidth;
    const [x, y, w, h] = o.rect;
    return { x: (x + w / 2) * k, y: (y + h / 2) * k };
  }

  // A board point (units, y up) in CSS pixels, through the main camera.
  boardPoint(x, y) {
    const cam = this.report.objects.find((o) => o.components && o.components.Camera && o.tag === "MainCamera");
    const k = this.screen.height / (2 * cam.components.Camera.halfHeight);
    const flip = Math.abs(cam.rotation) > 90 ? -1 : 1;
    return {
      x: this.screen.width / 2 + flip * (x - cam.position[0]) * k,
      y: this.screen.height / 2 - flip * (y - cam.position[1]) * k,
    };
  }
}

export async function scene(page) {
  const { report, screen } = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { report: window.carrom.report(), screen: { width: c.clientWidth, height: c.clientHeight } };
  });
  return new Scene(report, screen);
}

// One finger through the points (CSS pixels), a couple of frames at each, so the game samples every step.
export async function touchPath(page, touch, points, framesEach = 2) {
  const at = (p) => ({ touchPoints: [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", ...at(points[0]) });
  await frames(page, framesEach);
  for (const p of points.slice(1)) {
    await touch.send("Input.dispatchTouchEvent", { type: "touchMove", ...at(p) });
    await frames(page, framesEach);
  }
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await frames(page, framesEach);
}

export function line(from, to, steps) {
  return Array.from({ length: steps + 1 }, (_, i) => ({
    x: from.x + ((to.x - from.x) * i) / steps,
    y: from.y + ((to.y - from.y) * i) / steps,
  }));
}

// A turn begins with the striker sliding in to its base line; it can be moved and pulled once it is there.
export function strikerAtHome(page, striker = "StrikerBottom") {
  return until(page, `${striker} at home`, (s) => {
    const o = s.find(striker), slide = o?.components.OfflineStrikerAnimator;
    return o && !(slide && (slide.animateStrikerIn || slide.isMoving)) && s;
  });
}

// A fresh profile opens on the login panel; a guest goes on to the menu.
export async function toMenu(page, touch) {
  const s = await until(page, "the menu", (x) => x.report.scene === "menu" && x);
  if (s.find("PlayAsGuestButton")) await tap(page, touch, "PlayAsGuestButton");
}

// Taps the live UI element of that name, once there is exactly one.
export async function tap(page, touch, name, timeout = 20000) {
  const target = await until(page, `one live UI element named ${name}`, (s) => {
    const o = s.find(name);
    return o && o.rect && s.uiPoint(o);
  }, timeout);
  await touchPath(page, touch, [target]);
}
