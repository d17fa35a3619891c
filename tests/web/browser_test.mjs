// The browser build in a real browser: Debian's chromium, headless, driven by playwright-core.
//
//   node tests/web/browser_test.mjs BUILD_WEB_DIR [SHOTS_DIR]
//
// NODE_PATH must hold playwright-core (scripts/web installs it into its cache). Serves the
// build on 127.0.0.1 itself, then checks, each on a fresh browser profile:
//   1. the title draws; a tap starts the race and a drag steers it: the level-start line is
//      in the console and the picture shows the road;
//   2. the autopilot wins level 1 (?args=--autopilot), the store reaches IndexedDB, and after
//      a reload level 2 plays: the progress was kept.
// Writes web-title.png, web-race.png and web-win.png into SHOTS_DIR (default BUILD_WEB_DIR).
// Exits 1 with the failed check named; prints the page's figures (sizes, first frame).

import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
let chromium;
try {
  ({ chromium } = require("playwright-core"));
} catch (e) {
  console.error("browser test: error: playwright-core not found (NODE_PATH=" +
                (process.env.NODE_PATH || "") + "); scripts/web installs it");
  process.exit(1);
}

const root = path.resolve(process.argv[2] || "build-web");
const shots = path.resolve(process.argv[3] || root);
const chromiumPath = process.env.PELOTON_CHROMIUM || "/usr/bin/chromium";
for (const file of ["index.html", "peloton.js", "peloton.wasm", "peloton.data"]) {
  if (!fs.existsSync(path.join(root, file))) {
    console.error(`browser test: error: ${path.join(root, file)} is missing (run scripts/web)`);
    process.exit(1);
  }
}
fs.mkdirSync(shots, { recursive: true });

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname).replace(/^\/+/, "");
  const file = path.join(root, name || "index.html");
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

// Software WebGL (SwiftShader): a machine without a GPU still draws.
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});

let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}${detail ? " (" + detail + ")" : ""}`);
  if (!ok) failures++;
  return ok;
}

// A phone-shaped page with touch; its console is kept.
async function openPage(context, query = "") {
  const page = await context.newPage();
  // The vibrations the game asks the browser for, counted.
  await page.addInitScript(() => {
    window.pelotonVibrations = [];
    navigator.vibrate = (ms) => (window.pelotonVibrations.push(ms), true);
  });
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));
  await page.goto(base + query);
  return { page, lines };
}

async function waitFor(page, lines, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await test()) return true;
    await page.waitForTimeout(100);
  }
  console.log(`FAILED: ${what} within ${seconds} s; the console said:\n  ` + lines.slice(-30).join("\n  "));
  failures++;
  return false;
}

const consoleHas = (lines, pattern) => lines.some((l) => pattern.test(l));
const frames = (page) => page.evaluate(() => (window.Module && Module.pelotonFrames) || 0);

// The share of pixels of a screenshot's region whose colour is near `rgb` (in the page: it
// decodes the PNG itself).
async function share(page, png, rgb, region, tolerance = 28) {
  return page.evaluate(
    async ({ data, rgb, region, tolerance }) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const c = document.createElement("canvas");
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext("2d");
      g.drawImage(image, 0, 0);
      const [x0, y0, x1, y1] = region.map((f, i) => Math.round(f * (i % 2 ? c.height : c.width)));
      const px = g.getImageData(x0, y0, x1 - x0, y1 - y0).data;
      let near = 0;
      for (let i = 0; i < px.length; i += 4) {
        if (Math.abs(px[i] - rgb[0]) + Math.abs(px[i + 1] - rgb[1]) + Math.abs(px[i + 2] - rgb[2]) <= tolerance)
          near++;
      }
      return near / (px.length / 4);
    },
    { data: png.toString("base64"), rgb, region, tolerance },
  );
}

const road = [72, 72, 88];     // the track's asphalt
const button = [244, 244, 246]; // the title's white "Tap to play"
const phone = { viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

// --- 1: title, tap, drag, race --------------------------------------------------------------
{
  const context = await browser.newContext(phone);
  const { page, lines } = await openPage(context);
  const loaded = await waitFor(page, lines, "the title is up (the level loaded, 30 frames drawn)",
    async () => consoleHas(lines, /Level start event/) && (await frames(page)) > 30, 90);
  if (loaded) {
    const firstFrame = await page.evaluate(() => Module.pelotonFirstFrameMs);
    console.log(`first frame after ${Math.round(firstFrame)} ms`);
    const title = await page.screenshot({ path: path.join(shots, "web-title.png") });
    check((await share(page, title, button, [0.3, 0.76, 0.7, 0.82])) > 0.5, "the title shows its Tap to play button");
    check((await share(page, title, road, [0, 0.6, 1, 1])) > 0.2, "the title shows the road");

    const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvasSize[0] === 540 && canvasSize[1] === 960, "the canvas fills the window", canvasSize.join("x"));

    await page.touchscreen.tap(270, 480);
    // A drag: a finger down, moved a little sideways and back; the picture is taken while it
    // is still down, the peloton racing.
    const cdp = await context.newCDPSession(page);
    const touch = (type, x) => cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: type === "touchEnd" ? [] : [{ x, y: 700, id: 1 }] });
    await page.waitForTimeout(300);
    await touch("touchStart", 270);
    for (const dx of [6, 12, 18, 24, 18, 12, 6, 0]) {
      await page.waitForTimeout(50);
      await touch("touchMove", 270 + dx);
    }
    const race = await page.screenshot({ path: path.join(shots, "web-race.png") });
    await touch("touchEnd", 270);
    const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    check(audio === "running", "the sound runs after the first touch", audio);
    check((await share(page, race, button, [0.3, 0.76, 0.7, 0.82])) < 0.2, "the tap took the title away");
    check((await share(page, race, road, [0, 0.4, 1, 1])) > 0.2, "the race shows the road");
    const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
    check(scrolled[0] === 0 && scrolled[1] === 0 && scrolled[2] === 1, "the drag neither scrolled nor zoomed the page", scrolled.join(","));
  }
  check(!consoleHas(lines, /pageerror|peloton: error/), "no error in the console");
  await context.close();
}

// --- 2: the autopilot wins, the progress survives a reload ----------------------------------
// The tab is reloaded in the middle of the run, as a player closes it on the win screen:
// what the win stored must already be in IndexedDB.
{
  const context = await browser.newContext(phone);
  const { page, lines } = await openPage(context, "?args=--autopilot+--levels+2");
  const won = await waitFor(page, lines, "the autopilot wins level 1",
    async () => consoleHas(lines, /^level 0 won/), 240);
  if (won) {
    await page.waitForTimeout(300);
    const win = await page.screenshot({ path: path.join(shots, "web-win.png") });
    check((await share(page, win, button, [0.25, 0.55, 0.75, 0.75])) > 0.05, "the win screen shows its button");
    const pulses = await page.evaluate(() => window.pelotonVibrations);
    check(pulses.length > 0 && pulses.every((ms) => ms > 0 && ms <= 40), "the race's impacts vibrate the device",
          pulses.slice(0, 8).join(","));
    await waitFor(page, lines, "the store reaches IndexedDB",
      async () => page.evaluate(() => Module.pelotonFilesSaved()), 30);
    lines.length = 0;
    await page.reload();
    await waitFor(page, lines, "after the reload, level 2 plays",
      async () => consoleHas(lines, /^level 1 (won|lost)/), 240);
    check(!consoleHas(lines, /^level 0 /), "the reload did not play level 1 again");
  }
  check(!consoleHas(lines, /pageerror|peloton: error/), "no error in the console");
  await context.close();
}

await browser.close();
server.close();
for (const file of ["peloton.wasm", "peloton.data", "peloton.js"]) {
  const size = fs.statSync(path.join(root, file)).size;
  console.log(`${file}: ${(size / 1e6).toFixed(2)} MB`);
}
if (failures) {
  console.error(`browser test: ${failures} check(s) failed`);
  process.exit(1);
}
console.log("browser test: every check passed");
