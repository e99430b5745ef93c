// The page online: a room server process (`carrom-rooms`, with its WebSocket side) and native headless games
// (`carrom --autoplay`) from the native build tree (build/, or $CARROM_NATIVE), and the page's own sockets, which
// an init script keeps at hand (window.carromSockets) so a check can cut them or read what went through them.
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { createInterface } from "node:readline";
import { REPO, stopWithThisProcess } from "./phone.mjs";

export const NATIVE = process.env.CARROM_NATIVE || path.join(REPO, "build");

// Lines of a child's output as they come, kept whole, with a wait for the first that matches.
function watchLines(child) {
  const lines = [], waiters = [];
  for (const stream of [child.stdout, child.stderr]) {
    createInterface({ input: stream }).on("line", (line) => {
      lines.push(line);
      for (const w of waiters.splice(0)) if (!w(line)) waiters.push(w);
    });
  }
  const exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve(signal ? -1 : code)));
  return {
    text: () => lines.join("\n"),
    exited,
    // The first match of `pattern` in a line so far or to come; fails after `timeout` ms or at the child's exit.
    match(pattern, what, timeout = 30000) {
      const found = lines.map((l) => pattern.exec(l)).find(Boolean);
      if (found) return Promise.resolve(found);
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`no ${what} in ${timeout} ms:\n${lines.join("\n")}`)), timeout);
        waiters.push((line) => {
          const m = pattern.exec(line);
          if (m) { clearTimeout(timer); resolve(m); }
          return m;
        });
        exited.then((code) => reject(new Error(`exited (${code}) before ${what}:\n${lines.join("\n")}`)));
      });
    },
  };
}

// `carrom-rooms` on free loopback ports; resolves with its ENet and WebSocket ports once it serves.
export async function startRooms() {
  const rooms = process.env.CARROM_ROOMS || path.join(NATIVE, "server/carrom-rooms");
  const child = stopWithThisProcess(spawn(rooms, ["--port", "0", "--ws-port", "0"],
    { stdio: ["ignore", "pipe", "pipe"] }));
  const out = watchLines(child);
  const [, port, wsPort] = await out.match(/event=serving .*\bport=(\d+) .*\bws_port=(\d+)/, "event=serving");
  return {
    port: Number(port), wsPort: Number(wsPort), log: out.text,
    stop: () => { child.kill("SIGKILL"); return out.exited; },
  };
}

// A headless native game in an online match on the server's ENet port, its profile, report and log in `dir`.
export function startNative(dir, name, port, options) {
  const report = path.join(dir, `${name}.json`);
  mkdirSync(path.join(dir, name), { recursive: true });
  const child = stopWithThisProcess(spawn(path.join(NATIVE, "app/carrom"), [
    "--headless", "--scene", "OnlineMatch", "--rooms", `127.0.0.1:${port}`, "--profile", path.join(dir, name),
    "--run-for", "100000", "--report", report, ...options], { stdio: ["ignore", "pipe", "pipe"] }));
  const out = watchLines(child);
  out.exited.then(() => writeFileSync(path.join(dir, `${name}.log`), out.text()));
  return {
    ...out,
    report: () => JSON.parse(readFileSync(report, "utf8")),
    kill: () => { child.kill("SIGKILL"); return out.exited; },
  };
}

// The disagreements of two final reports of one match (the native tool that the native tests' rule is built into).
export function disagreements(dir, a, b) {
  const files = [a, b].map((report, i) => {
    const file = path.join(dir, `agreement-${i}.json`);
    writeFileSync(file, JSON.stringify(report));
    return file;
  });
  try {
    execFileSync(path.join(NATIVE, "tests/match_agreement"), files, { encoding: "utf8" });
    return [];
  } catch (e) {
    if (e.status !== 1) throw e;
    return e.stdout.trim().split("\n");
  }
}

// Keeps every WebSocket the page opens in window.carromSockets, each with the frames it sent: [time, bytes].
// Times are wall-clock milliseconds (the page's time origin plus its clock), so a native process can be set
// beside them.
export function keepSockets(context) {
  return context.addInitScript(() => {
    const Browser = window.WebSocket;
    window.carromSockets = [];
    window.WebSocket = class extends Browser {
      constructor(...args) {
        super(...args);
        this.sent = [];
        window.carromSockets.push(this);
      }
      send(data) {
        this.sent.push([performance.timeOrigin + performance.now(), new Uint8Array(data)]);  // a copy
        return super.send(data);
      }
    };
  });
}
