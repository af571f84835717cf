// A new build is offered, never forced: the page in the middle of an edit keeps its rows until
// the person takes the update, and after it the rows are offered back.
import { cpSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { check, cli, equal, finish, openBrowser, ready, requireBrowser, scratch, shownMoney, startServer, total, typeHouse, webDir } from './harness.mjs';

requireBrowser();
const web = join(scratch, 'web');
cpSync(webDir, web, { recursive: true });
let server = await startServer({ web });
const { browser, page } = await openBrowser();
await ready(page, server.url);
await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
await page.reload();
await ready(page);
const house = [['MAIN BEDROOM', '4', '3.5'], ['PANTRY', '2', '1.5']];
await typeHouse(page, house);

// The next build: another service worker (its cache version is what differs between builds).
const { port, db } = server;
await server.stop();
const worker = readFileSync(join(web, 'sw.js'), 'utf8') + '\n// the next build\n';
writeFileSync(join(web, 'sw.js'), worker);
rmSync(join(web, 'sw.js.gz'), { force: true });
writeFileSync(join(web, 'sw.js.gz'), gzipSync(worker));
server = await startServer({ port, db, web });

// The browser asks after the worker on a navigation or an update check; the new one waits.
await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
await page.waitForSelector('::-p-aria(A new version of the estimator is ready.)', { timeout: 15_000 });
equal(await page.$eval('::-p-aria(PANTRY length)', (e) => e.value), '2', 'the rows stay while the update is only offered');
equal(await total(page), shownMoney(cli(house, 'total')), 'the total stays while the update is only offered');

// Taken: the page reloads under the new worker and offers the rows back.
await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.locator('::-p-aria(Use it now)').click()]);
await ready(page);
check(await page.evaluate(() => navigator.serviceWorker.controller?.state === 'activated'), 'the new worker controls the page');
await page.locator('::-p-aria(Reopen[role="button"])').click();
equal(await total(page), shownMoney(cli(house, 'total')), 'the rows come back after the update');

await browser.close();
await server.stop();
await finish('web update');
