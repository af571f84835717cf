// The web app's budgets, in headless chromium on 127.0.0.1:
//   bytes on the first visit, gzipped, the wasm included      at most 400 KB
//   navigation to the first render of the rows                at most 500 ms
//   a keystroke to the updated total on screen                at most 16 ms
//   node web/tests/bench.mjs BUILD
import { openBrowser, ready, requireBrowser, startServer } from './harness.mjs';

requireBrowser();
const server = await startServer();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const p95 = (xs) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * 0.95))];

// First visits, each in a fresh profile: what the page fetched and what the service worker's
// install fetched besides, as they came over the wire.
const visits = [];
for (let i = 0; i < 5; i++) {
  const { browser, page } = await openBrowser();
  const bytes = { page: 0, worker: 0 };
  const count = async (session, key) => {
    session.on('Network.loadingFinished', (e) => { bytes[key] += e.encodedDataLength; });
    await session.send('Network.enable');
  };
  await count(await page.createCDPSession(), 'page');
  browser.on('targetcreated', async (target) => {
    if (target.type() === 'service_worker') await count(await target.createCDPSession(), 'worker').catch(() => undefined);
  });
  await page.goto(server.url, { waitUntil: 'load' });
  await ready(page);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await new Promise((r) => setTimeout(r, 500));
  const timing = await page.evaluate(() => ({
    paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
    rows: performance.getEntriesByName('korvane-rows')[0]?.startTime ?? NaN,
    ready: performance.getEntriesByName('korvane-ready')[0]?.startTime ?? NaN,
  }));
  // A second visit, served by the service worker from its cache.
  await page.reload({ waitUntil: 'load' });
  await ready(page);
  const warm = await page.evaluate(() => performance.getEntriesByName('korvane-rows')[0]?.startTime ?? NaN);
  visits.push({ ...bytes, ...timing, warm });

  if (i === 0) {
    // Keystrokes: from the key event's time stamp to the total's new text in the page.
    await page.goto(server.url + '#/');
    await page.waitForSelector('.rooms');
    await page.locator('::-p-aria(MAIN BEDROOM[role="checkbox"])').click();
    await page.locator('::-p-aria(MAIN BEDROOM length)').click();
    await page.evaluate(() => {
      window.lags = [];
      let pressed = 0;
      addEventListener('keydown', (e) => { pressed = e.timeStamp; }, true);
      new MutationObserver(() => { if (pressed) { window.lags.push(performance.now() - pressed); pressed = 0; } })
        .observe(document.getElementById('total'), { childList: true, characterData: true, subtree: true });
    });
    for (let k = 0; k < 200; k++) await page.keyboard.press(k % 2 ? 'Backspace' : String(1 + (k % 9)));
    visits.lags = await page.evaluate(() => window.lags);
  }
  await browser.close();
}
await server.stop();

const kb = (b) => (b / 1000).toFixed(1);
const first = visits.map((v) => v.page + v.worker);
const render = visits.map((v) => v.rows);
const lags = visits.lags;
const row = (name, value, budget, ok) => console.log(`${name.padEnd(52)} ${value.padStart(12)}   budget ${budget.padEnd(8)} ${ok ? 'within' : 'OVER'}`);
console.log('\nWeb app budgets (headless chromium, 127.0.0.1, 5 first visits in fresh profiles)');
row('first visit, bytes over the wire (page + worker)', `${kb(median(first))} KB`, '400 KB', median(first) <= 400_000);
console.log(`  page ${kb(median(visits.map((v) => v.page)))} KB, service worker's install ${kb(median(visits.map((v) => v.worker)))} KB (revalidations)`);
row('navigation to the rows on screen, first visit (median)', `${median(render).toFixed(0)} ms`, '500 ms', median(render) <= 500);
console.log(`  first contentful paint ${median(visits.map((v) => v.paint)).toFixed(0)} ms; the total with the kept prices ${median(visits.map((v) => v.ready)).toFixed(0)} ms; from the service worker's cache ${median(visits.map((v) => v.warm)).toFixed(0)} ms`);
row(`keystroke to the updated total (median of ${lags.length})`, `${median(lags).toFixed(2)} ms`, '16 ms', median(lags) <= 16);
console.log(`  95th percentile ${p95(lags).toFixed(2)} ms, slowest ${Math.max(...lags).toFixed(2)} ms`);
