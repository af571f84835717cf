// What the browser tests share: the real enquiry server serving the built app on a free port
// of 127.0.0.1, Debian's chromium driven by puppeteer-core with a profile of its own, the real
// command line for the expected figures, and a tally of failed checks.
//   KORVANE_BUILD  the build folder (server, command line, web/); set by CTest
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromium = '/usr/bin/chromium';
export const build = resolve(process.env.KORVANE_BUILD ?? process.argv[2] ?? 'build');
export const serverBinary = join(build, 'server', 'korvane-enquiry-server');
export const cliBinary = join(build, 'cli', 'korvane-estimate');
export const webDir = join(build, 'web');

// CTest reads exit code 77 as skipped: only a machine without chromium skips.
export function requireBrowser() {
  if (!existsSync(chromium)) {
    console.log(`SKIP: ${chromium} is not installed (scripts/deps.sh installs it)`);
    process.exit(77);
  }
  for (const needed of [serverBinary, cliBinary, join(webDir, 'index.html')]) {
    if (!existsSync(needed)) {
      console.error(`FAIL: ${needed} is missing (make web builds the app)`);
      process.exit(1);
    }
  }
}

export const scratch = mkdtempSync(join(tmpdir(), 'korvane-web-'));
const cleanups = [];
process.on('exit', () => {
  for (const c of cleanups.reverse()) try { c(); } catch { /* best effort at exit */ }
  rmSync(scratch, { recursive: true, force: true });
});

// The server with the app; port 0 picks a free one. The same db and port start it again.
export async function startServer({ port = 0, db = join(scratch, 'enquiries.sqlite'), web = webDir } = {}) {
  const child = spawn(serverBinary, ['--web', web, '--listen', `127.0.0.1:${port}`, '--db', db, '--rate-limit', 'off'],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const bound = await new Promise((resolvePort, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`the server did not start: ${stderr}`)), 10_000);
    child.stdout.on('data', (d) => {
      out += d;
      const m = /Listening on http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) { clearTimeout(timer); resolvePort(Number(m[1])); }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`the server ended (${code}): ${stderr}`)); });
  });
  const stop = () => new Promise((done) => {
    if (child.exitCode !== null) return done();
    child.once('exit', done);
    child.kill('SIGTERM');
  });
  cleanups.push(() => child.kill('SIGKILL'));
  return { port: bound, url: `http://127.0.0.1:${bound}/`, db, stop, list: () => execFileSync(serverBinary, ['--db', db, '--list'], { encoding: 'utf8' }) };
}

// A headless chromium with a fresh profile, the page in American English (so the figures'
// separators are known) and the given window size.
export async function openBrowser({ width = 390, height = 844, lang = 'en-US' } = {}) {
  const profile = mkdtempSync(join(scratch, 'profile-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--no-sandbox', `--lang=${lang}`, '--disable-gpu', '--no-first-run'],
    env: { ...process.env, LANG: `${lang.replace('-', '_')}.UTF-8`, LANGUAGE: lang },
  });
  cleanups.push(() => browser.process()?.kill('SIGKILL'));
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  page.on('pageerror', (e) => fail(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error' && !/Failed to load resource|ERR_CONNECTION_REFUSED/.test(m.text())) fail(`console error: ${m.text()}`); });
  return { browser, page };
}

// The page's downloads land in a folder of their own. The function it gives does an act and
// gives the bytes of the file the act downloaded as NAME, or undefined if none came in 10 s.
export async function catchDownloads(page) {
  const folder = mkdtempSync(join(scratch, 'downloads-'));
  await (await page.createCDPSession()).send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  return async (name, act) => {
    const file = join(folder, name);
    rmSync(file, { force: true });
    await act();
    for (let i = 0; i < 100 && !existsSync(file); i++) await new Promise((r) => setTimeout(r, 100));
    return existsSync(file) ? readFileSync(file) : undefined;
  };
}

export async function ready(page, url) {
  if (url) await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready]', { timeout: 15_000 });
}

// The command line's text for the rooms [[name, length, width], ...] and a command.
export function cli(rooms, ...command) {
  const args = rooms.flatMap(([name, l, w]) => ['--room', `${name}:${l}:${w}`]);
  return execFileSync(cliBinary, [...args, ...command], { encoding: 'utf8' });
}

// The engine's money text as the page shows it in en-US: "$8296.35" -> "$8,296.35".
export function shownMoney(text, symbol = '$') {
  const figure = text.slice(symbol.length).trim();
  if (!text.startsWith(symbol) || !/^-?\d+(\.\d+)?$/.test(figure)) return text;
  const n = Number(figure);
  return (n < 0 ? '-' : '') + symbol + new Intl.NumberFormat('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 }).format(Math.abs(n));
}

// Clears the estimator and types the rooms as a person does: a tap on the box, keys in the fields.
export async function typeHouse(page, rooms) {
  await page.goto(page.url().replace(/#.*$/, '') + '#/');
  await page.waitForSelector('.rooms');
  await page.locator('::-p-aria(Clear[role="button"])').click();
  for (const [name, length, width] of rooms) {
    const tick = await page.$(`::-p-aria(${name}[role="checkbox"])`);
    if (!tick) throw new Error(`no tick box named ${name}`);
    await tick.evaluate((e) => e.scrollIntoView({ block: 'center' }));
    if (!(await tick.evaluate((e) => e.checked))) await tick.click();
    for (const [which, text] of [['length', length], ['width', width]]) {
      const field = await page.$(`::-p-aria(${name} ${which})`);
      await field.evaluate((e) => e.scrollIntoView({ block: 'center' }));
      await field.click();
      await page.keyboard.type(text);
    }
  }
}

// Saves the estimate on screen under a name, through the Save… dialog.
export async function saveAs(page, name) {
  await page.locator('::-p-aria(Save…[role="button"])').click();
  await page.locator('::-p-aria(Name of the estimate)').fill(name);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.querySelector('dialog'));
}

export const total = (page) => page.$eval('#total', (e) => e.textContent);

// The saved estimates' screen, once it has listed them (or said there are none).
export async function openSaves(page, url) {
  await page.goto(url + '#/saves');
  await page.waitForFunction(() => document.querySelector('.saves')?.children.length || document.querySelector('[role=status]')?.textContent.includes('No saved'));
}

let failures = 0;
export function fail(message) {
  failures++;
  console.log(`FAIL: ${message}`);
}
export function check(condition, message) {
  if (!condition) fail(message);
  return condition;
}
export function equal(actual, expected, message) {
  if (actual !== expected) fail(`${message}\n  got:      ${JSON.stringify(actual)}\n  expected: ${JSON.stringify(expected)}`);
}
export async function finish(name) {
  console.log(failures ? `${name}: ${failures} check(s) failed` : `${name}: every check passed`);
  process.exit(failures ? 1 : 0);
}
