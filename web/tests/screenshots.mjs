// Renders every screen of the web app at a small phone, a large phone and a desktop size:
//   node web/tests/screenshots.mjs BUILD OUT
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { openBrowser, ready, requireBrowser, startServer } from './harness.mjs';
import { prepare, screens, visit } from './screens.mjs';

requireBrowser();
const out = resolve(process.argv[3] ?? 'build/screenshots/web');
mkdirSync(out, { recursive: true });
const sizes = [[320, 568], [390, 844], [1280, 800]];
const server = await startServer();
const { browser, page } = await openBrowser({ width: 390, height: 844 });
await ready(page, server.url);
const prepared = await prepare(page, server.url);
let count = 0;
for (const [width, height] of sizes) {
  await page.setViewport({ width, height });
  for (const screen of screens(prepared)) {
    await visit(page, server.url, screen);
    await page.evaluate(() => document.activeElement instanceof HTMLElement && document.activeElement.blur());
    await page.screenshot({ path: join(out, `${screen.name}-${width}x${height}.png`) });
    count++;
  }
  // The full bill as the print stylesheet lays it out on A4.
  await visit(page, server.url, { hash: '#/fullbill', wait: 'table.bill' });
}
await page.pdf({ path: join(out, 'fullbill-print.pdf'), format: 'A4', displayHeaderFooter: false, printBackground: false });
await browser.close();
await server.stop();
console.log(`${count} web screenshots and the full bill's print in ${out}`);
