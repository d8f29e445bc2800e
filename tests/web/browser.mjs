// The web game in headless Chromium against the real service: zubrel-server --web serves
// the page and answers the game's calls on a free loopback port with a temporary database.
// Taps are real pointer events (touch and mouse); the page answers "dump" and "area" so the
// test knows where the controls are and what the game holds.
//
//   node browser.mjs --server PATH --site DIR [--keep DIR] [--chromium PATH]
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const GAME_ROWS = ['00', '01', '02', '03', '04', '05', '07', '08', '10', '11', '12', '13', '14'];
const NAME = 'Ana Žagar';
const PASSWORD = 'pa ss&1';

function options() {
  const o = {};
  const a = process.argv.slice(2);
  for (let i = 0; i < a.length; i += 2) o[a[i].replace(/^--/, '')] = a[i + 1];
  if (!o.server || !o.site) throw new Error('usage: browser.mjs --server PATH --site DIR');
  o.keep = o.keep || fs.mkdtempSync(path.join(os.tmpdir(), 'zubrel-web-shots-'));
  fs.mkdirSync(o.keep, { recursive: true });
  o.chromium = o.chromium || process.env.ZUBREL_CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
      .toString().trim();
  return o;
}

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function expect(cond, what) {
  if (!cond) throw new Error('FAILED: ' + what);
  console.log('ok:', what);
}

async function startService(binary, site, work) {
  const port = await freePort();
  const url = `http://127.0.0.1:${port}/`;
  const log = fs.openSync(path.join(work, 'server.log'), 'w');
  const proc = spawn(binary, ['--listen', `127.0.0.1:${port}`, '--db', path.join(work, 'z.db'),
    '--outbox', path.join(work, 'outbox'), '--web', site], { stdio: ['ignore', 'ignore', log] });
  for (let i = 0; i < 200; i++) {
    try {
      const r = await fetch(url + 'health');
      if (r.ok) return { url, proc };
    } catch { /* not yet listening */ }
    await sleep(50);
  }
  proc.kill();
  throw new Error('zubrel-server did not start');
}

// The game's side of the page.
class WebGame {
  constructor(page, shots) { this.page = page; this.shots = shots; this.touch = true; }

  async open(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.Module && Module.zubrelFirstFrame !== undefined,
      null, { timeout: 60000 });
  }

  async query(line) {
    const out = await this.page.evaluate((l) => Module.zubrelQuery(l), line);
    if (out.startsWith('error')) throw new Error(`${line}: ${out}`);
    return out;
  }

  async dump(...names) {
    const out = {};
    for (const line of (await this.query('dump ' + names.join(' '))).split('\n')) {
      const eq = line.indexOf('=');
      if (eq > 0) out[line.slice(0, eq)] = line.slice(eq + 1);
    }
    return out;
  }

  async value(name) { return (await this.dump(name))[name]; }

  async waitFor(name, check, what, ms = 20000) {
    const deadline = Date.now() + ms;
    let v;
    while (Date.now() < deadline) {
      v = await this.value(name);
      if (check(v)) return v;
      await sleep(50);
    }
    throw new Error(`FAILED: ${what}: ${name} stayed ${JSON.stringify(v)}`);
  }

  // The control's centre on the page: its area on the 720x1280 screen, scaled onto the
  // canvas as the page lays it out.
  async point(name, k = 0) {
    const area = (await this.query(`area ${name} ${k}`)).trim().replace(/^area=/, '');
    const [x, y, w, h] = area.split(' ').map(Number);
    const box = await this.page.locator('#canvas').boundingBox();
    const scale = Math.min(box.width / 720, box.height / 1280);
    const left = box.x + (box.width - 720 * scale) / 2;
    const top = box.y + (box.height - 1280 * scale) / 2;
    return { x: left + (x + w / 2) * scale, y: top + (y + h / 2) * scale };
  }

  async tap(name, k = 0) {
    const p = await this.point(name, k);
    if (this.touch) await this.page.touchscreen.tap(p.x, p.y);
    else await this.page.mouse.click(p.x, p.y);
    await sleep(60);
  }

  // Every open message box: its caption, then closed with Enter as a keyboard would.
  async closeMessages() {
    const seen = [];
    for (let i = 0; i < 10; i++) {
      const d = await this.value('dialog');
      if (d === 'none' || !d.startsWith('message|')) break;
      seen.push(d.split('|')[1]);
      await this.page.keyboard.press('Enter');
      await sleep(100);
    }
    return seen;
  }

  async shot(name) {
    await sleep(100);
    await this.page.screenshot({ path: path.join(this.shots, name + '.png') });
  }
}

async function register(game) {
  await game.waitFor('room', (v) => v === 'room_Wellcome', 'the welcome screen comes');
  await game.tap('WellcomeButtonPlayerRegister');
  await game.waitFor('dialog', (v) => v.startsWith('login|'), 'the register prompt opens');
  expect(await game.page.evaluate(() => document.activeElement.id) === 'text-entry',
    'the prompt focuses the text field that raises a phone keyboard');
  await game.shot('register-prompt');
  await game.page.keyboard.type(NAME);
  await game.page.keyboard.press('Tab');
  await game.page.keyboard.type(PASSWORD);
  await game.page.keyboard.press('Enter');
  const zpn = Number(await game.waitFor('PlayerZPN', (v) => Number(v) > 0, 'registered'));
  await game.waitFor('dialog', (v) => v.startsWith('message|'), 'a notice follows');
  await game.shot('registered');
  const notices = await game.closeMessages();
  expect(notices.includes(`Registration successful  ${NAME}#Your ZPN is  ${zpn}`),
    'the registration notice names the player and the number');
  expect(notices.some((n) => n.startsWith('A browser keeps no passwords safely')),
    'the page says once that passwords last only while it is open');
  return zpn;
}

async function playType1(game, rows) {
  await game.waitFor('room', (v) => v === 'room_Game', 'the game screen opens');
  for (const row of rows) {
    const before = await game.value('NumberRolls');
    await game.tap('ButtonRoll');
    await game.waitFor('NumberRolls', (v) => v !== before, 'the roll is counted');
    await sleep(900);  // the dice settle
    await game.tap(`Button_1_${row}`);
    await sleep(100);
  }
}

async function main() {
  const o = options();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zubrel-web-'));
  const service = await startService(o.server, o.site, work);
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  const browser = await chromium.launch({ executablePath: o.chromium, headless: true, args });
  try {
    // A phone: portrait, touch, twice the pixels.
    const context = await browser.newContext({
      viewport: { width: 412, height: 800 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    const game = new WebGame(page, o.keep);
    const start = Date.now();
    await game.open(service.url + '?seed=7');
    console.log(`first frame after ${await page.evaluate(() => Math.round(Module.zubrelFirstFrame))} ms` +
      ` of the page (${Date.now() - start} ms with the browser's start)`);
    await game.shot('intro');

    const zpn = await register(game);
    await game.shot('welcome');

    // A setting, changed from the welcome screen; it must outlive the reload below.
    await game.tap('WellcomeButtonSettings');
    await game.waitFor('room', (v) => v === 'room_Settings', 'the settings screen opens');
    await game.tap('SettingsCaptionSlovenscina');
    await game.waitFor('SettingsLanguage', (v) => v === 'SL', 'Slovenian is chosen');
    await game.shot('settings');
    await game.tap('ToolbarSettingsCancel');
    await game.waitFor('room', (v) => v === 'room_Wellcome', 'back on the welcome screen');

    // A whole type 1 game by touch, saved and sent to the service.
    await game.tap('WellcomeButtonGamePlay');
    await game.waitFor('room', (v) => v === 'room_Game', 'the game screen opens');
    await game.tap('ToolbarGameNewN1');
    await playType1(game, GAME_ROWS);
    await game.waitFor('room', (v) => v === 'room_GameSave', 'the game ends on the save screen');
    const result = await game.value('Result');
    await game.shot('game-save');
    await game.tap('GameSaveBSave');
    await game.waitFor('SavedNumberRusults1', (v) => v === '0', 'the service took the game');
    await game.closeMessages();

    // The service's list shows it, reached by mouse this time.
    game.touch = false;
    await game.tap('ToolbarMenu');
    await sleep(400);
    await game.tap('ToolbarGameBest');
    await game.waitFor('room', (v) => v === 'room_Results', 'the results screen opens');
    await game.waitFor('DBSavedNumberRusults1', (v) => v === '1', 'the online list holds the game');
    const list = await game.dump('ResultOnline', 'DBSavedName1', 'DBSavedResult1',
      'DBSavedPlayerZPN1');
    expect(list.ResultOnline === '1', 'the list is the service\'s');
    expect(list.DBSavedName1.split(',')[0] === NAME && list.DBSavedResult1.split(',')[0] === result &&
      list.DBSavedPlayerZPN1.split(',')[0] === String(zpn), 'with the player, the number and the result');
    await game.shot('results-online');
    await game.tap('ToolbarResultCancel');
    game.touch = true;

    // A game under way, then a reload: it and the settings come back from browser storage.
    await game.waitFor('room', (v) => v === 'room_Game', 'back on the game screen');
    await game.tap('ToolbarGameNewN1');
    await playType1(game, GAME_ROWS.slice(0, 3));
    const table = await game.value('MainTable');
    // The frames of this visit: a whole game, the lists, the dialogs.
    const frames = await page.evaluate(() => Module.zubrelFrames.slice().sort((a, b) => a - b));
    console.log(`frames: ${frames.length}, median ${frames[frames.length >> 1].toFixed(2)} ms, ` +
      `worst ${frames[frames.length - 1].toFixed(2)} ms`);
    await page.waitForFunction(() => Module.zubrelStorageIdle(), null, { timeout: 10000 });
    expect(await page.evaluate(() => Module.zubrelStorage.saves) > 0, 'the data folder was written back');

    await page.reload();
    await page.waitForFunction(() => window.Module && Module.zubrelFirstFrame !== undefined, null,
      { timeout: 60000 });
    await game.waitFor('room', (v) => v === 'room_Wellcome', 'the welcome screen after the reload');
    const kept = await game.dump('SettingsLanguage', 'PlayerName', 'PlayerZPN');
    expect(kept.SettingsLanguage === 'SL' && kept.PlayerName === NAME &&
      kept.PlayerZPN === String(zpn), 'the settings and the player survive the reload');
    await game.shot('welcome-after-reload');
    await game.tap('WellcomeButtonGamePlay');
    await game.waitFor('dialog', (v) => v.startsWith('question|'), 'the game under way is offered');
    await game.shot('continue-question');
    await page.keyboard.press('Enter');
    await game.waitFor('MainTable', (v) => v === table, 'the game goes on where it was left');
    await game.shot('game-continued');

    // A second tab on the same storage is refused, and says why.
    const second = await context.newPage();
    await second.goto(service.url);
    await second.waitForSelector('#notice p', { state: 'visible', timeout: 15000 });
    expect((await second.textContent('#notice')).includes('already open in another tab'),
      'a second tab does not share the data folder');
    await second.screenshot({ path: path.join(o.keep, 'second-tab.png') });
    await second.close();

    expect(errors.length === 0, 'no errors on the page' + (errors.length ? ': ' + errors.join('; ') : ''));
    console.log('screenshots in', o.keep);
  } finally {
    await browser.close();
    service.proc.kill();
  }
}

main().then(() => process.exit(0), (e) => { console.error(e.message || e); process.exit(1); });
