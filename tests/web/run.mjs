// The web page in Debian's Chromium, as a phone: it loads to the menu, every offline mode plays by touch, the
// profile survives a reload, the installed page plays with its server stopped, and failures show the player a
// message. Reads the game's state report (window.carrom.report()) rather than pixels. Screenshots of the menu, a
// match and the card game go to build-web/screenshots. Prints "N passed, N failed"; exits non-zero on a failure.
//   node tests/web/run.mjs [NAME...]   (only the checks whose names contain one of the words)
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { once } from "node:events";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { WebSocketServer } from "ws";
import { disagreements, keepSockets, startNative, startRooms } from "./online.mjs";
import {
  PAGE_DIR, PHONE, REPO, frames, launchBrowser, line, newPhone, openGame, scene, startServer, strikerAtHome, tap,
  toMenu, touchPath, until, waitForGame,
} from "./phone.mjs";

const SHOTS = path.join(REPO, "build-web/screenshots");

// Slides the knob `dx` units along the base line, then presses on the striker, pulls it `pull` units back (down,
// so it aims up the board) and lets go. Checks that the striker followed the knob and that the shot started.
async function shoot(page, touch, { knob = "strikerMoverDown", striker = "StrikerBottom", dx = 0.5, pull = 0.6 } = {}) {
  let s = await strikerAtHome(page, striker);
  const k = s.find(knob), home = s.find(striker);
  if (!k) throw new Error(`no ${knob} in scene ${s.report.scene}`);
  const [kx, ky] = k.position;
  await touchPath(page, touch, line(s.boardPoint(kx, ky), s.boardPoint(kx + dx, ky), 8));
  s = await scene(page);
  const [x, y] = s.find(striker).position;
  if (Math.abs(x - (home.position[0] + dx)) > 0.15) {
    throw new Error(`the knob moved the striker to x=${x}, not ${home.position[0] + dx}`);
  }
  await touchPath(page, touch, line(s.boardPoint(x, y), s.boardPoint(x, y - pull), 8));
  await until(page, "the striker to leave its base line", (t) => t.find(striker).position[1] > y + 0.2, 5000);
}

async function screenshot(page, name) {
  mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: path.join(SHOTS, name) });
}

const match = (s) => s.component("OfflineGameManager");

async function playComputerShot(page, touch) {
  await tap(page, touch, "VsComputerButton");
  await tap(page, touch, "ComputerLevelEASYButton");
  await until(page, "the player's turn in a computer match",
    (s) => s.report.scene === "ComputerMatch" && match(s)?.started && match(s).isPlayerTurn);
  await shoot(page, touch);
  await until(page, "the turn to pass to the computer", (s) => match(s).playingPlayer === "BLACK");
  // It may pocket and go on, so its first shot is the end of this check.
  await until(page, "the computer's shot", (s) => s.component("ComputerPlayer").shotsPlayed >= 1, 30000);
}

const checks = [
  ["the menu's first frame at the phone's size; held-back sound resumes at a touch", async ({ phone, url }) => {
    const { page } = phone;
    await openGame(page, url);
    const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state || "no audio context");
    const menu = await until(page, "the menu", (x) => x.report.scene === "menu" && x.report);
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas"), e = document.scrollingElement;
      return { w: c.width, h: c.height, scrollable: e.scrollHeight > innerHeight || e.scrollWidth > innerWidth };
    });
    const want = { w: PHONE.viewport.width * PHONE.deviceScaleFactor, h: PHONE.viewport.height * PHONE.deviceScaleFactor };
    // Device pixels of a fractional ratio may be rounded either way.
    if (Math.abs(size.w - want.w) > 1 || Math.abs(size.h - want.h) > 1) {
      throw new Error(`canvas ${size.w}x${size.h}, want ${want.w}x${want.h}`);
    }
    if (size.scrollable) throw new Error("the page scrolls");
    if (menu.frame < 1) throw new Error("no frame drawn");
    await toMenu(page, phone.touch);
    // As a player sees it once it has settled: the advert banner in, the level's bar filled.
    await until(page, "the settled menu", (s) => s.find("AdvertBannerText") && s.find("LevelXp").text.includes("/"));
    await screenshot(page, "menu.png");
    // A phone's browser holds audio back until a gesture. Driven by the test, the browser counts the navigation
    // itself as one, so the hold is made by hand: the next tap must resume it.
    await page.evaluate(() => Module.SDL2.audioContext.suspend()).catch(async () => {
      throw new Error(`audio: ${await audio()}`);
    });
    await tap(page, phone.touch, "TitleText");
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 })
      .catch(async () => { throw new Error(`audio after the first touch: ${await audio()}`); });
  }],

  ["the back gesture is the back key: STAY goes on, QUIT leaves a message and a way back", async ({ phone, url }) => {
    const { page, touch } = phone;
    await openGame(page, url);
    await toMenu(page, touch);
    // A browser lets the back gesture stop at the page's own history entry only after a gesture on the page.
    await tap(page, touch, "TitleText");
    for (const answer of ["CancelQuitButton", "QuitButton"]) {
      await page.evaluate(() => history.back());
      await until(page, "the quit dialog", (s) => s.find("QuitDialogTitle"), 10000);
      await tap(page, touch, answer);
    }
    await page.waitForFunction(() => /You left the game/.test(document.getElementById("notice").textContent) &&
      !document.getElementById("cover").hidden && !document.getElementById("retry").hidden, null, { timeout: 10000 });
    await Promise.all([page.waitForEvent("load"), page.click("#retry")]);
    await waitForGame(page);
  }],

  ["pass and play by touch: knob, pull, release; the turn passes", async ({ phone, url }) => {
    const { page, touch } = phone;
    await openGame(page, url);
    await toMenu(page, touch);
    await tap(page, touch, "PassAndPlayButton");
    await until(page, "a pass-and-play match", (s) => s.report.scene === "OfflineMatch" && match(s)?.isPlayerTurn);
    await shoot(page, touch);
    await until(page, "the turn to pass to Black", (s) => match(s).playingPlayer === "BLACK" && match(s).isPlayerTurn,
      30000);
    await screenshot(page, "match.png");
  }],

  ["a computer match by touch: the player's shot, then the computer's", async ({ phone, url }) => {
    await openGame(phone.page, url);
    await toMenu(phone.page, phone.touch);
    await playComputerShot(phone.page, phone.touch);
  }],

  ["the daily challenge by touch: a strike is spent and the next one offered", async ({ phone, url }) => {
    const { page, touch } = phone;
    await openGame(page, url);
    await toMenu(page, touch);
    await tap(page, touch, "MasterStrikeButton");
    await tap(page, touch, "PlayFreeButton");
    const challenge = (s) => s.component("MasterStrikeManager");
    await until(page, "the challenge to start", (s) => challenge(s)?.state === "Playing" && challenge(s).isPlayerTurn);
    await shoot(page, touch);
    await until(page, "the second strike", (s) => challenge(s).chance === 2 && challenge(s).isPlayerTurn, 30000);
  }],

  ["the card game by touch: a card of the hand is played", async ({ phone, url }) => {
    const { page, touch } = phone;
    await openGame(page, url);
    await toMenu(page, touch);
    await tap(page, touch, "CardGameButton");
    const cards = (s) => s.component("GameManager");
    // The first game explains itself in a few panels, each closed by a button whose name ends in "HelpButton",
    // before and after the deal.
    const help = (t) => t.report.objects.find((o) => /HelpButton$/.test(o.name) && o.rect && t.live(o));
    let s;
    for (const deadline = Date.now() + 60000; ;) {
      s = await until(page, "a help panel or the player's turn", (t) =>
        (help(t) || (cards(t).usercards.length > 0 && cards(t).playerTurn)) && t, 30000);
      const button = help(s);
      if (!button) break;
      if (Date.now() > deadline) throw new Error("the help panels do not end");
      await tap(page, touch, button.name);
      await until(page, `${button.name} to close`, (t) => !t.live(t.byId.get(button.id)));
    }
    const card = cards(s).usercards[0];
    await screenshot(page, "cards.png");
    await touchPath(page, touch, [cardPoint(s, card)]);
    await until(page, `${card} chosen`, (t) => cards(t).selectedCard === card);
    await tap(page, touch, "DEAL");
    await until(page, `${card} played`, (t) => !cards(t).usercards.includes(card));
  }],

  ["a reload keeps the coins, a bought striker and the sound setting", async ({ browser, url }) => {
    const phone = await newPhone(browser);
    try {
      const { page, touch } = phone;
      await openGame(page, url);
      await toMenu(page, touch);
      for (const name of ["StoreButton", "Striker1 Button", "BuyButton", "CloseStoreButton", "SettingsButton",
        "AudioToggle", "CloseSettingsButton"]) {
        await tap(page, touch, name);
      }
      const kept = ["coins", "striker", "strikers", "audio"];
      const before = await until(page, "the purchase and the sound off",
        (s) => s.report.prefs.striker === 1 && s.report.prefs.audio === 0 && s.report);
      await page.reload();
      await waitForGame(page);
      const after = await until(page, "the menu", (s) => s.report.scene === "menu" && s.report);
      const lost = kept.filter((k) => JSON.stringify(after.prefs[k]) !== JSON.stringify(before.prefs[k]));
      if (lost.length) {
        throw new Error(`lost by the reload: ${lost.map((k) => `${k} ${before.prefs[k]} -> ${after.prefs[k]}`)}`);
      }
      if (before.prefs.coins >= 5000) throw new Error(`the striker cost nothing: ${before.prefs.coins} coins`);
    } finally {
      await phone.context.close();
    }
  }],

  ["a reload before IndexedDB has the last change keeps it", async ({ browser, url }) => {
    const phone = await newPhone(browser);
    try {
      const { page, touch } = phone;
      await openGame(page, url);
      await toMenu(page, touch);
      // From now on IndexedDB's writes never finish, as when the tab goes before they do.
      await page.evaluate(() => {
        IDBObjectStore.prototype.put = function () {
          return {};
        };
        Object.defineProperty(IDBTransaction.prototype, "oncomplete", { set() {}, configurable: true });
      });
      for (const name of ["SettingsButton", "AudioToggle", "CloseSettingsButton"]) await tap(page, touch, name);
      await until(page, "the sound off", (s) => s.report.prefs.audio === 0);
      await page.reload();
      await waitForGame(page);
      const after = await until(page, "the menu", (s) => s.report.scene === "menu" && s.report);
      if (after.prefs.audio !== 0) throw new Error(`the sound setting was lost: audio ${after.prefs.audio}`);
    } finally {
      await phone.context.close();
    }
  }],

  ["the installed page starts and plays a computer match with its server stopped", async ({ browser }) => {
    const server = await startServer();
    const phone = await newPhone(browser);
    try {
      const { page, touch } = phone;
      await openGame(page, server.url);
      await toMenu(page, touch);
      // Installed: the worker is active and has every file of the page in its cache.
      await page.evaluate(() => navigator.serviceWorker.ready);
      await server.stop();
      await page.reload();
      await waitForGame(page);
      await toMenu(page, touch);
      await playComputerShot(page, touch);
    } finally {
      await phone.context.close();
      await server.stop();
    }
  }],

  ["a new build's service worker replaces the old build's cache", async ({ browser }) => {
    const dir = mkdtempSync(path.join(tmpdir(), "carrom-page-"));
    cpSync(PAGE_DIR, dir, { recursive: true });
    const server = await startServer(dir);
    const phone = await newPhone(browser);
    try {
      const { page } = phone;
      await openGame(page, server.url);
      const [old] = await page.evaluate(() => navigator.serviceWorker.ready.then(() => caches.keys()));
      // A rebuild: one file differs, and the build stamps the worker again.
      appendFileSync(path.join(dir, "index.html"), "<!-- rebuilt -->\n");
      execFileSync("cmake", [`-DPAGE=${dir}`, `-DSOURCE=${path.join(REPO, "web/sw.js")}`, "-P",
        path.join(REPO, "web/stamp_service_worker.cmake")]);
      await page.reload();
      await waitForGame(page);
      const caches = () => page.evaluate(() => caches.keys());
      for (const deadline = Date.now() + 30000; ;) {
        const names = await caches();
        if (names.length === 1 && names[0] !== old) break;
        if (Date.now() > deadline) throw new Error(`the caches after the rebuild: ${names}`);
        await frames(page, 6);
      }
      const fresh = await page.evaluate(() => fetch("index.html").then((r) => r.text()));
      if (!fresh.includes("rebuilt")) throw new Error("the worker still serves the old build's page");
    } finally {
      await phone.context.close();
      await server.stop();
      rmSync(dir, { recursive: true, force: true });
    }
  }],

  ["a browser without WebAssembly gets a message, not a blank page", async ({ browser, url }) => {
    await expectCover(browser, url, /no WebAssembly/, (ctx) => ctx.addInitScript(() => { delete window.WebAssembly; }));
  }],

  ...["carrom.js", "carrom.wasm", "carrom.data"].map((file) => [
    `a failed download of ${file} gets a message and a way to try again`, async ({ browser, url }) => {
      await expectCover(browser, url, /could not be loaded/, (ctx) => ctx.route(`**/${file}`, (r) => r.abort()), true);
    }]),

  ["storage the browser refuses gets a message", async ({ browser, url }) => {
    const phone = await newPhone(browser);
    try {
      await phone.context.addInitScript(() => {
        IDBFactory.prototype.open = () => { throw new DOMException("refused", "SecurityError"); };
      });
      await phone.page.goto(url);
      await phone.page.waitForSelector("#alert:not([hidden])", { timeout: 30000 });
      const text = await phone.page.textContent("#alert-text");
      if (!text.trim()) throw new Error("the message is empty");
    } finally {
      await phone.context.close();
    }
  }],

  // A stand-in for the room server, to see the page's side of the wire alone.
  ["the page's room link: a WebSocket at ws://HOST:PORT/, a hello alone in the first binary frame, the server's reason for closing told", async ({ browser, url }) => {
    const server = new WebSocketServer({ host: "127.0.0.1", port: 0 });
    await once(server, "listening");
    const phone = await newPhone(browser);
    try {
      const first = new Promise((resolve) => server.once("connection", (socket, request) =>
        socket.once("message", (data, binary) => resolve({ socket, data, binary, path: request.url }))));
      await openGame(phone.page, url, ["--scene", "OnlineMatch", "--online", "random:0", "--rooms",
        `127.0.0.1:${server.address().port}`]);
      const { socket, data, binary, path: at } = await first;
      // The protocol's version 1, kind 0 (a hello), then the game's version: its length (16 bits, little end first)
      // and its bytes.
      const hello = Buffer.concat([Buffer.from([1, 0, 9, 0]), Buffer.from("carrom_v1")]);
      // The frame ends where the hello does: after the nickname and the one byte of `placed`.
      const alone = data.length >= hello.length + 2 && data.length === hello.length + 2 + data.readUInt16LE(hello.length) + 1;
      if (at !== "/" || !binary || !data.subarray(0, hello.length).equals(hello) || !alone) {
        throw new Error(`the first frame: ${binary ? "binary" : "text"} at ${at}: ${data.toString("hex")}`);
      }
      socket.close(4000 + 4);  // the server is full
      await until(phone.page, "the server's reason", (s) => s.component("MatchmakingManager")?.disconnectCause === "ServerFull");
    } finally {
      await phone.context.close();
      server.close();
    }
  }],

  // The page in a phone's browser against a native game, through a room server's WebSocket side: entered by
  // touch from the menu, each side's turns played by its self-playing driver, to the end of the match. The two
  // kinds of room play at once (two phones, two servers), each match taking a couple of minutes of real time.
  ["the page plays whole matches against native games, in a random room for Delhi's stake and in a private room joined by its code; each pair tells one match, stakes taken and paid", async ({ browser, url }) => {
    await Promise.all([
      onlineMatch(browser, url, "random", 7, {
        enter: async (page, touch) => {
          await tap(page, touch, "PlayOnlineButton");
          await tap(page, touch, "PlayDelhi");
          await until(page, "the page waiting in a room", (s) => s.component("MatchmakingManager")?.state === "Waiting", 30000);
          return ["--online", "random:0"];
        },
        // Delhi: 250 taken from both profiles of 5000; the winner is paid 500.
        coins: (won) => (won ? 5250 : 4750),
      }),
      onlineMatch(browser, url, "private", 17, {
        enter: async (page, touch) => {
          await tap(page, touch, "PlayFriendsButton");
          await tap(page, touch, "CreateRoomButton");
          const code = await until(page, "the room's code", (s) => {
            const m = s.component("MatchmakingManager");
            return m?.state === "Waiting" && /^\d{4}$/.test(m.roomName) && m.roomName;
          }, 30000);
          return ["--online", `join:${code}`];
        },
        // The launch settings' stake of 250 is taken in a private match, and nothing is paid back.
        coins: () => 4750,
      }),
    ]);
  }, { byHand: true }],

  ["a page whose connection is lost mid-match tells the player so; its native opponent wins a second later and is paid", async ({ browser, url }) => {
    await withOnline(browser, url, async ({ phone, dir, rooms }) => {
      const { page, touch } = phone;
      await tap(page, touch, "PlayOnlineButton");
      await tap(page, touch, "PlayDelhi");
      await until(page, "the page waiting in a room", (s) => s.component("MatchmakingManager")?.state === "Waiting", 30000);
      const native = startNative(dir, "native", rooms.port, ["--online", "random:0", "--autoplay", "72", "--autoplay-speed", "1", "--seed", "72"]);
      await until(page, "the first judged shot", (s) => s.component("CarromGameManager")?.roundsCompleted >= 1, 120000);
      await page.evaluate(() => window.carromSockets.forEach((socket) => socket.close()));
      const lost = await until(page, "the lost connection's panel", (s) => s.find("disconnectedPanel") && s, 10000);
      await screenshot(page, "online_lost.png");
      const text = lost.report.objects.find((o) => o.text === "Connection lost." && lost.live(o));
      if (!text) throw new Error("no \"Connection lost.\" on the page");
      if ((await native.exited) !== 0) throw new Error(`the native game failed:\n${native.text()}`);
      const m = component(native.report(), "CarromGameManager"), mm = component(native.report(), "MatchmakingManager");
      if (!m.isGameOver || !m.IsPlayerWon || mm.state !== "OpponentLeft") {
        throw new Error(`the native game: over ${m.isGameOver}, won ${m.IsPlayerWon}, ${mm.state}`);
      }
      if (native.report().prefs.coins !== 5250) throw new Error(`the native winner has ${native.report().prefs.coins} coins`);
      // Its sounds tell when (in its game time) it heard the page had gone, and when the match ended.
      const played = (id) => native.report().sounds.find((x) => x.action === "play" && x.id === id)?.time;
      const left = played("player_left.wav"), over = played("gameover.wav");
      if (!(Math.abs(over - left - 1) < 0.05)) throw new Error(`the page left at ${left} s, the match ended at ${over} s`);
    });
  }],

  ["the server sends WebAssembly as application/wasm and nothing outside its folder", async ({ url }) => {
    const get = (p) => new Promise((resolve, reject) => {
      http.get(new URL(url), { path: p }, (res) => { res.resume(); resolve(res); }).on("error", reject);
    });
    const wasm = await get("/carrom.wasm");
    const type = wasm.headers["content-type"];
    if (type !== "application/wasm") throw new Error(`carrom.wasm is served as ${type}`);
    for (const p of ["/../../../../etc/passwd", "/%2e%2e/%2e%2e/%2e%2e/etc/passwd", "/..%2f..%2f..%2fetc%2fpasswd"]) {
      const res = await get(p);
      if (res.statusCode !== 404) throw new Error(`${p}: ${res.statusCode}`);
    }
  }],
];

// The page in a fresh phone at the menu, a room server with its WebSocket side, and a folder for native games;
// `run` gets them all.
async function withOnline(browser, url, run, seed = 7) {
  const rooms = await startRooms();
  const dir = mkdtempSync(path.join(tmpdir(), "carrom-online-"));
  const phone = await newPhone(browser);
  const pageLog = [];
  phone.page.on("console", (m) => pageLog.push(m.text()));
  let failed = true;
  try {
    await keepSockets(phone.context);
    await openGame(phone.page, url, ["--rooms", `127.0.0.1:${rooms.wsPort}`, "--autoplay", String(seed), "--seed",
      String(seed)]);
    await toMenu(phone.page, phone.touch);
    await run({ phone, dir, rooms });
    failed = false;
  } finally {
    if (failed) {
      writeFileSync(path.join(dir, "page.json"), JSON.stringify(await scene(phone.page).then((s) => s.report, () => null)));
      writeFileSync(path.join(dir, "rooms.log"), rooms.log());
      writeFileSync(path.join(dir, "page.log"), pageLog.join("\n"));
    }
    await phone.context.close();
    await rooms.stop();
    if (failed) console.log(`      kept ${dir}`);
    else rmSync(dir, { recursive: true, force: true });
  }
}

const component = (report, type) => report.objects.find((o) => o.components?.[type])?.components[type] ?? {};

// A whole match, the page against a native game: `enter` takes the page into a room by touch and gives the native
// game's options to meet it there; `coins(won)` is what each side must have in the end. Screenshots are named
// after `name`; the page's driver plays with `seed`, the native one with the next.
async function onlineMatch(browser, url, name, seed, { enter, coins }) {
  await withOnline(browser, url, async ({ phone, dir, rooms }) => {
    const { page, touch } = phone;
    const options = await enter(page, touch);
    const next = String(seed + 1);
    const native = startNative(dir, "native", rooms.port, [...options, "--autoplay", next, "--autoplay-speed", "1", "--seed", next]);
    await until(page, `the ${name} match under way`, (s) => s.component("CarromGameManager")?.roundsCompleted >= 2, 120000);
    await screenshot(page, `online_${name}.png`);
    await until(page, `the end of the ${name} match`, (s) => s.component("CarromGameManager")?.isGameOver, 900000);
    await frames(page, 30);
    await screenshot(page, `online_${name}_over.png`);
    if ((await native.exited) !== 0) throw new Error(`the ${name} match's native game failed:\n${native.text()}`);
    const reports = [(await scene(page)).report, native.report()];
    const told = disagreements(dir, ...reports);
    if (told.length) throw new Error(`the page and the native game disagree on the ${name} match:\n${told.join("\n")}`);
    for (const [who, report] of [["page", reports[0]], ["native game", reports[1]]]) {
      const want = coins(component(report, "CarromGameManager").IsPlayerWon);
      if (report.prefs.coins !== want) throw new Error(`the ${name} match's ${who} has ${report.prefs.coins} coins, not ${want}`);
    }
  }, seed);
}

// The loading cover shows `text`, with the retry button when asked; the page is never blank.
async function expectCover(browser, url, text, prepare, retry = false) {
  const phone = await newPhone(browser);
  try {
    await prepare(phone.context);
    await phone.page.goto(url);
    await phone.page.waitForFunction((source) => new RegExp(source).test(document.getElementById("notice").textContent),
      text.source, { timeout: 30000 });
    const shown = await phone.page.evaluate(() => ({
      cover: !document.getElementById("cover").hidden,
      retry: !document.getElementById("retry").hidden,
    }));
    if (!shown.cover) throw new Error("the message is hidden");
    if (shown.retry !== retry) throw new Error(`the retry button is ${shown.retry ? "shown" : "missing"}`);
  } finally {
    await phone.context.close();
  }
}

// Where a card of the hand can be touched: the lowest card of its column shows whole, the others a strip at the top.
function cardPoint(s, name) {
  const hand = s.report.objects.filter((o) => /^card_.*\(Clone\)$/.test(o.name) && s.live(o));
  const card = hand.find((o) => o.name === `${name}(Clone)`);
  const [x, y] = card.position;
  const column = hand.filter((o) => Math.abs(o.position[0] - x) < 0.01);
  const lowest = column.every((o) => o.position[1] >= y);
  const step = 0.35, top = y + (1.75 * card.scale[1]) / 2;
  return s.boardPoint(x, lowest ? y : top - step / 2);
}

async function main() {
  const only = process.argv.slice(2);
  // The whole matches take minutes of real time on a small machine: they run when named (scripts/page_online_matches).
  const selected = checks.filter(([name, , { byHand = false } = {}]) =>
    only.length ? only.some((w) => name.includes(w)) : !byHand);
  for (const [name] of checks.filter((c) => !selected.includes(c) && !only.length)) console.log(`skip  ${name} (by hand)`);
  const started = Date.now();
  const server = await startServer(PAGE_DIR);
  const browser = await launchBrowser();
  // The first checks share one phone: the menu, its back gesture and each mode start from the same profile.
  const phone = await newPhone(browser);
  let passed = 0, failed = 0;
  try {
    for (const [name, run] of selected) {
      const t = Date.now();
      try {
        await run({ browser, phone, url: server.url });
        ++passed;
        console.log(`ok    ${name} (${((Date.now() - t) / 1000).toFixed(1)} s)`);
      } catch (e) {
        ++failed;
        console.log(`FAIL  ${name} (${((Date.now() - t) / 1000).toFixed(1)} s)\n      ${e.message}`);
      }
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  console.log(`page tests took ${((Date.now() - started) / 1000).toFixed(1)} s; screenshots in ${SHOTS}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

await main();
