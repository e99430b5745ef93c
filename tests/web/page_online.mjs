// One online match of the page, played by its self-playing driver, for a benchmark to set beside its native
// opponent: node tests/web/page_online.mjs HOST:PORT [SEED] (the room server's WebSocket side). It joins a random
// room for Delhi's stake, plays to the end and prints one line of JSON: the wall-clock time (ms) of each of the
// page's releases (the frame that carries its "MoveStriker" call), the bytes it sent over the WebSocket (frames
// with their headers), the frames, and the shots the match judged.
import { PAGE_DIR, launchBrowser, newPhone, openGame, startServer, until } from "./phone.mjs";
import { keepSockets } from "./online.mjs";

const [rooms, seed = "3"] = process.argv.slice(2);
if (!rooms) {
  console.error("usage: node tests/web/page_online.mjs HOST:PORT [SEED]");
  process.exit(2);
}
const server = await startServer(PAGE_DIR);
const browser = await launchBrowser();
try {
  const phone = await newPhone(browser);
  await keepSockets(phone.context);
  await openGame(phone.page, server.url, ["--scene", "OnlineMatch", "--online", "random:0", "--rooms", rooms,
    "--autoplay", seed, "--seed", seed]);
  const over = await until(phone.page, "the end of the match", (s) => {
    const m = s.component("CarromGameManager");
    return m?.isGameOver && m;
  }, 900000);
  const sent = await phone.page.evaluate(() => {
    const release = [..."MoveStriker"].map((c) => c.charCodeAt(0));
    const carries = (bytes) => bytes.some((_, i) => release.every((c, k) => bytes[i + k] === c));
    // A client's frame: 2 bytes, the length's extension, the 4-byte mask, the message.
    const header = (n) => 6 + (n < 126 ? 0 : n <= 0xffff ? 2 : 8);
    const frames = window.carromSockets.flatMap((s) => s.sent);
    return {
      releases: frames.filter(([, bytes]) => carries(bytes)).map(([t]) => t),
      bytes: frames.reduce((sum, [, bytes]) => sum + bytes.length + header(bytes.length), 0),
      frames: frames.length,
    };
  });
  console.log(JSON.stringify({ ...sent, shots: over.roundsCompleted }));
} finally {
  await browser.close();
  await server.stop();
}
