// Frame times of the browser build in headless chromium (software WebGL), for docs/web.md.
//
//   NODE_PATH=~/.cache/peloton-web/node/node_modules \
//     node bench/web_frame_times.mjs build-web levels/test_track.json [levels/dense_peloton.json ...]
//
// For each level: a fresh page at 540 x 960 plays it with the autopilot and --stats; prints
// the time to the first frame and the medians of the per-second stats lines (frame_ms is
// the time between frames, which the browser's animation frames pace; physics_ms and
// render_ms the work in a frame) over the race, with the most cars seen. The same figures
// natively: xvfb-run -a ./build/peloton --autopilot --level LEVEL --stats.

import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { createRequire } from "node:module";

const { chromium } = createRequire(import.meta.url)("playwright-core");
const root = path.resolve(process.argv[2] || "build-web");
const levels = process.argv.slice(3);
if (!levels.length) levels.push("levels/test_track.json");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const file = path.join(root, new URL(req.url, "http://localhost").pathname.slice(1) || "index.html");
  if (!file.startsWith(root) || !fs.existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const browser = await chromium.launch({
  executablePath: process.env.PELOTON_CHROMIUM || "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};

for (const level of levels) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  const stats = [];
  let done = false;
  page.on("console", (m) => {
    const text = m.text();
    const s = /^stats: frame_ms=([\d.]+) physics_ms=([\d.]+) render_ms=([\d.]+) draw_calls=\d+ cars=(\d+)/.exec(text);
    if (s) stats.push(s.slice(1).map(Number));
    if (/^level 0 (won|lost)/.test(text)) done = text;
  });
  const args = ["--autopilot", "--level", level, "--stats"].join("+");
  await page.goto(`http://127.0.0.1:${server.address().port}/?args=${args}`);
  const end = Date.now() + 300000;
  while (!done && Date.now() < end) await page.waitForTimeout(250);
  const firstFrame = await page.evaluate(() => Module.pelotonFirstFrameMs);
  // The race: the seconds with more than one car (the title and the end screen left out).
  const race = stats.filter((s) => s[3] > 1);
  console.log(`${level}: first frame ${Math.round(firstFrame)} ms; ${race.length} s of race; ` +
    `frame_ms ${median(race.map((s) => s[0])).toFixed(2)} physics_ms ${median(race.map((s) => s[1])).toFixed(2)} ` +
    `render_ms ${median(race.map((s) => s[2])).toFixed(2)} cars up to ${Math.max(0, ...race.map((s) => s[3]))}; ${done || "not finished"}`);
  await context.close();
}
await browser.close();
server.close();
