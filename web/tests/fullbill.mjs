// The full bill exported as CSV: the downloaded bytes are what korvane-estimate boq --format csv
// writes for the same rooms and price book, and the file is named after the estimate as the
// app names its bill files.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { catchDownloads, check, cli, finish, openBrowser, ready, requireBrowser, saveAs, scratch, startServer, typeHouse } from './harness.mjs';

requireBrowser();
const server = await startServer();
const { browser, page } = await openBrowser();
const downloaded = await catchDownloads(page);
await ready(page, server.url);
const button = (name) => page.locator(`::-p-aria(${name}[role="button"])`);
const boq = (rooms, ...prices) => cli(rooms, ...prices, 'boq', '--format', 'csv', '--output', '-');

// A book of the site's own: another currency and labour rate, one price changed, one left out
// (so a line stands unpriced).
const book = JSON.parse(cli([], 'prices'));
book.name = 'Site prices';
book.symbol = 'R';
book.currency = 'ZAR';
book.labour = 0.35;
book.prices['40'] = 61.5;
delete book.prices['39'];
const bookFile = join(scratch, 'site.json');
writeFileSync(bookFile, JSON.stringify(book, null, 2));
await page.goto(server.url + '#/prices');
const [chooser] = await Promise.all([page.waitForFileChooser(), button('Import…').click()]);
await chooser.accept([bookFile]);
await page.waitForFunction(() => document.querySelector('.toast')?.textContent.startsWith('Prices from site.json'));

const house = [['MAIN BEDROOM', '4', '3.5'], ['KITCHEN', '3.6', '3'], ['DOUBLE GARAGE', '6', '6']];
const expected = boq(house, '--prices', bookFile);
check(expected.includes(',ZAR\r\n') && expected !== boq(house), 'the command line prices the bill with the site\'s book');

// Unsaved, then saved under a name that no file system takes as it is.
await typeHouse(page, house);
for (const [name, file] of [[undefined, 'Full bill - Unsaved estimate.csv'], ['Lodge: east/west  wing', 'Full bill - Lodge- east-west wing.csv']]) {
  if (name) await saveAs(page, name);
  await page.goto(server.url + '#/fullbill');
  await page.waitForSelector('table.bill');
  const csv = await downloaded(file, () => button('Export CSV').click());
  if (check(csv, `the full bill is downloaded as "${file}"`))
    check(csv.equals(Buffer.from(expected, 'utf8')), `the downloaded CSV of ${name ?? 'the unsaved estimate'} is the command line's, byte for byte:\n${csv}`);
  await page.goto(server.url + '#/');
}

await browser.close();
await server.stop();
await finish('web fullbill');
