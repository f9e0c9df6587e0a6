// Plays the browser build in headless Chromium as a phone would: the page
// loads without errors, the main menu shows, a tap starts a classic game,
// touch swipes (two fingers at once among them) cut zombies and score, and
// the high score and a changed setting survive a reload; the game over sends
// the recorded game to a board server the page names, and a page that names
// none keeps its boards on the device.
//   node check.mjs SITE_DIR SHOTS_DIR
// Exits non-zero when a check fails. Finds chromium on PATH (or $CHROMIUM).
import { createServer } from 'node:http';
import { readFile, writeFile, mkdir, mkdtemp, rm } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const site = path.resolve(process.argv[2] ?? '../build-web/site');
const shots = path.resolve(process.argv[3] ?? path.join(site, '..', 'shots'));
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

// A small static server on loopback for the built site.
const server = createServer(async (req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!file.startsWith(site)) { res.writeHead(403).end(); return; }
  try {
    const body = await readFile(file);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    res.end(body);
  } catch { res.writeHead(404).end(); }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// A stand-in board server on another port, so of another origin as a real one is: it answers the
// browser's preflights, signs a player in and keeps the games it is sent.
const token = 'b'.repeat(64);
const board = { requests: 0, signIns: 0, games: [] };
const boardServer = createServer((req, res) => {
  board.requests++;
  const cors = { 'Access-Control-Allow-Origin': req.headers.origin ?? '*' };
  if (req.method === 'OPTIONS') {
    res.writeHead(204, { ...cors, 'Access-Control-Allow-Methods': 'GET, POST',
                         'Access-Control-Allow-Headers': 'Authorization, Content-Type' }).end();
    return;
  }
  const chunks = [];
  req.on('data', (chunk) => chunks.push(chunk));
  req.on('end', () => {
    const answer = (code, value) =>
      res.writeHead(code, { ...cors, 'Content-Type': 'application/json' }).end(JSON.stringify(value));
    const game = /^\/v1\/boards\/(\w+)\/games$/.exec(req.url);
    if (req.method === 'POST' && req.url === '/v1/players') {
      board.signIns++;
      answer(201, { id: 'a'.repeat(32), name: 'Player', token });
    } else if (req.method === 'POST' && game) {
      if (req.headers.authorization !== `Bearer ${token}`) return answer(401, { error: 'sign in first' });
      board.games.push({ board: game[1], bytes: Buffer.concat(chunks) });
      answer(202, { submission: '0'.repeat(32), state: 'pending' });
    } else {
      answer(200, { entries: [] });
    }
  });
});
await new Promise((resolve) => boardServer.listen(0, '127.0.0.1', resolve));
const boardUrl = `http://127.0.0.1:${boardServer.address().port}`;
const build = (await readFile(path.join(site, 'build-id'), 'utf8')).trim();

// A recorded game's head: "HKLGAME1", the claimed score (int64), then the board and the build,
// each a u16 length and its bytes.
function gameHead(bytes) {
  const text = (at) => bytes.subarray(at + 2, at + 2 + bytes.readUInt16LE(at)).toString();
  const boardId = text(16);
  return { magic: bytes.subarray(0, 8).toString(), claimed: Number(bytes.readBigInt64LE(8)), board: boardId,
           build: text(16 + 2 + Buffer.byteLength(boardId)) };
}

const chromium = process.env.CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
  .toString().trim();
const profile = await mkdtemp(path.join(tmpdir(), 'hacklands-chromium-'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox', '--no-first-run',
              '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
              '--autoplay-policy=no-user-gesture-required'];
if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
await mkdir(shots, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const errors = [];

async function open(page, size, label, query = '') {
  await page.setViewport({ width: size[0], height: size[1], isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  await page.goto(url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => !document.getElementById('start').disabled, { timeout: 120000 });
  await page.click('#start');
  await page.waitForFunction(() => typeof Module._hacklands_status === 'function');
  console.log(`     ${label}: started`);
}

const status = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._hacklands_status())));
async function waitFor(page, test, seconds, what) {
  const end = Date.now() + seconds * 1000;
  let s = await status(page);
  while (!test(s) && Date.now() < end) { await sleep(250); s = await status(page); }
  check(test(s), `${what} (${JSON.stringify(s)})`);
  return s;
}

// Touches through the DevTools protocol, as a phone's finger reaches the page.
async function swipe(cdp, fingers, steps = 8) {
  const at = (t) => fingers.map((f, id) => ({ x: f.from[0] + (f.to[0] - f.from[0]) * t,
                                             y: f.from[1] + (f.to[1] - f.from[1]) * t, id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let i = 1; i <= steps; i++) {
    await sleep(30);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i / steps) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
async function tap(cdp, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 0 }] });
  await sleep(120);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

try {
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await page.createCDPSession();
  const phone = [390, 844];
  // The phone sends its games to a board server, named in the page's address.
  await open(page, phone, 'phone 390 x 844', `?leaderboard=${encodeURIComponent(boardUrl)}`);
  const menu = await waitFor(page, (s) => s.scene === 1 && !!s.buttons?.['menu.classic'], 90, 'the main menu appears');
  await sleep(1500);
  await page.screenshot({ path: path.join(shots, 'menu-phone.png') });

  // The menu's buttons are where the game says they are (page pixels from the top-left).
  const press = async (name, on = page, onCdp = cdp) => {
    const s = await status(on);
    const b = s.buttons?.[name];
    if (!check(!!b, `the button "${name}" is on screen`)) return;
    await tap(onCdp, b[0], b[1]);
    await sleep(800);
  };
  await press('menu.sound');
  const changed = await waitFor(page, (s) => s.sound === !menu.sound, 10, 'a tap changes the sound setting');
  await press('menu.classic');
  await waitFor(page, (s) => s.scene === 2, 30, 'a tap starts a classic game');

  // Swipes across the lower half, where zombies fly through, until one is cut.
  const w = phone[0], h = phone[1];
  let played = await status(page);
  const end = Date.now() + 90000;
  let twoFingers = false;
  while (!(played.sliced > 0 && played.score > 0) && played.scene === 2 && Date.now() < end) {
    const y = h * (0.25 + Math.random() * 0.5);
    if (!twoFingers) {
      await swipe(cdp, [{ from: [w * 0.05, y], to: [w * 0.95, y - 60] },
                        { from: [w * 0.95, y + 120], to: [w * 0.05, y + 60] }]);
      twoFingers = true;
    } else {
      await swipe(cdp, [{ from: [w * 0.05, y], to: [w * 0.95, y + 40] }]);
    }
    played = await status(page);
  }
  check(twoFingers, 'two fingers swiped at once');
  check(played.sliced > 0 && played.score > 0, `touch swipes cut a zombie and raise the score (${JSON.stringify(played)})`);
  await page.screenshot({ path: path.join(shots, 'play-phone.png') });

  // A classic game ends when lives run out; its score becomes the high score.
  const over = await waitFor(page, (s) => s.highScores?.Classic > 0, 240, 'the game ends with a high score');
  const sendEnd = Date.now() + 30000;
  while (board.games.length === 0 && Date.now() < sendEnd) await sleep(250);
  const sent = board.games[0] ? gameHead(board.games[0].bytes) : {};
  check(board.signIns === 1 && sent.magic === 'HKLGAME1' && board.games[0].board === 'HKLDX_CLASSIC' &&
        sent.board === 'HKLDX_CLASSIC' && sent.claimed === over.highScores.Classic && sent.build === build,
        `the game over sends the recorded game to the board server, on the page's build (${JSON.stringify(sent)})`);
  // Kept to be replayed by the desktop build: hacklands --headless --verify FILE.
  if (board.games[0]) await writeFile(path.join(shots, 'browser-game.hklgame'), board.games[0].bytes);
  await sleep(2000);  // the saves reach the browser's storage
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => !document.getElementById('start').disabled, { timeout: 120000 });
  await page.click('#start');
  await page.waitForFunction(() => typeof Module._hacklands_status === 'function');
  const again = await waitFor(page, (s) => s.scene === 1 && !!s.buttons?.['menu.classic'], 90, 'after a reload the main menu is back');
  check(again.highScores?.Classic === over.highScores.Classic, `the high score survives the reload (${again.highScores?.Classic})`);
  check(again.sound === changed.sound, 'the changed setting survives the reload');

  // A landscape tablet that never named a board server: its boards stay on the device.
  const requestsBefore = board.requests;
  const tablet = await (await browser.createBrowserContext()).newPage();
  tablet.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  tablet.on('pageerror', (e) => errors.push(String(e)));
  await open(tablet, [1180, 820], 'tablet 1180 x 820');
  await waitFor(tablet, (s) => s.scene === 1 && !!s.buttons?.['menu.classic'], 90, 'the tablet shows the main menu');
  await sleep(1500);
  await tablet.screenshot({ path: path.join(shots, 'menu-tablet.png') });
  await press('menu.classic', tablet, await tablet.createCDPSession());
  await waitFor(tablet, (s) => s.scene === 2, 30, 'a tap starts a game on the tablet');
  // Past the intro and the count-down: the shot waits for a zombie in the air.
  await waitFor(tablet, (s) => s.zombiesInPlay > 0, 60, 'zombies fly on the tablet');
  await sleep(400);
  await tablet.screenshot({ path: path.join(shots, 'play-tablet.png') });
  check(board.requests === requestsBefore, 'a page that names no board server sends nothing');
  check(errors.length === 0, `no errors on the page console${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
} catch (e) {
  check(false, `the checks ran to the end (${e.message})`);
} finally {
  await browser.close();
  server.close();
  boardServer.close();
  await rm(profile, { recursive: true, force: true });
}
console.log(`web checks: ${failures === 0 ? 'all passed' : failures + ' failed'}; screenshots in ${shots}`);
process.exit(failures === 0 ? 0 : 1);
