// The price book in the page: a price typed over, found by a search, exported in the command
// line's JSON and CSV, a book made for the command line imported, and the reset; each total
// checked against korvane-estimate --prices with the same book.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { catchDownloads, cli, equal, check, finish, openBrowser, ready, requireBrowser, scratch, shownMoney, startServer, total, typeHouse } from './harness.mjs';

requireBrowser();
const server = await startServer();
const { browser, page } = await openBrowser();
const downloadedBytes = await catchDownloads(page);
await ready(page, server.url);
const house = [['MAIN BEDROOM', '4', '3.5'], ['KITCHEN', '3.6', '3']];
await typeHouse(page, house);
const button = (name) => page.locator(`::-p-aria(${name}[role="button"])`);
const downloaded = async (name, act) => (await downloadedBytes(name, act))?.toString('utf8');

// Typed over, after a search by name.
await page.goto(server.url + '#/prices');
await page.waitForSelector('.price-row');
await page.locator('::-p-aria(Search the items by name)').fill('CONC STONES');
equal(await page.$$eval('.price-item', (all) => all.map((e) => e.textContent).join(' | ')), '19mm conc stones | 19mm conc stones for Lintels',
  'the search finds the items by a part of their name, in any case');
const price = await page.$('::-p-aria(19mm conc stones price per M3)');
await price.click({ count: 3 });
await page.keyboard.type('61.5');
await page.keyboard.press('Tab');
await page.waitForFunction(() => document.querySelector('.toast')?.textContent.startsWith('19mm conc stones'));

// Exported as the command line writes the book in use; the command line prices with it alike.
const json = await downloaded('prices.json', () => button('Export JSON').click());
const bookFile = join(scratch, 'book.json');
writeFileSync(bookFile, json ?? '');
equal(json, cli([], '--prices', bookFile, 'prices'), 'the exported JSON is the command line\'s listing of the same book');
equal(await total(page), shownMoney(cli(house, '--prices', bookFile, 'total')), 'the total with the price typed over');
const csv = await downloaded('prices.csv', () => button('Export CSV').click());
equal(csv, cli([], '--prices', bookFile, 'prices', '--format', 'csv'), 'the exported CSV is the command line\'s');

// A price that is no number is refused and changes nothing.
await page.locator('::-p-aria(19mm conc stones price per M3)').fill('lots');
await page.keyboard.press('Tab');
equal(await page.$eval('::-p-aria(19mm conc stones price per M3)', (e) => e.getAttribute('aria-invalid')), 'true', 'a price of "lots" is marked invalid');
equal(await total(page), shownMoney(cli(house, '--prices', bookFile, 'total')), 'a refused price leaves the total');

// A book in the command line's CSV imports; a book the engine refuses says why.
const builtIn = cli([], 'prices', '--format', 'csv');
const edited = builtIn.replace(/^39,Common bricks,No,0\.15$/m, '39,Common bricks,No,0.2');
check(edited !== builtIn, 'the test edits the price of the common bricks');
const csvFile = join(scratch, 'prices.csv');
writeFileSync(csvFile, edited);
const [chooser] = await Promise.all([page.waitForFileChooser(), button('Import…').click()]);
await chooser.accept([csvFile]);
await page.waitForFunction(() => document.querySelector('.toast')?.textContent.startsWith('Prices from prices.csv'));
equal(await total(page), shownMoney(cli(house, '--prices', csvFile, 'total')), 'the total with the imported CSV book');
const slipped = join(scratch, 'slipped.csv');
writeFileSync(slipped, builtIn.replace('39,Common bricks,No', '39,Face bricks,No'));
const [refusedChooser] = await Promise.all([page.waitForFileChooser(), button('Import…').click()]);
await refusedChooser.accept([slipped]);
await page.waitForFunction(() => document.querySelector('.note.error[role=alert]')?.textContent.length > 0);
check((await page.$eval('.note.error[role=alert]', (e) => e.textContent)).length > 10, 'a slipped CSV is refused with the reason');
equal(await total(page), shownMoney(cli(house, '--prices', csvFile, 'total')), 'a refused book leaves the total');

// Kept over a reload, then reset.
await page.reload();
await ready(page);
equal(await total(page), '', 'the rooms are not put back unasked after a reload');
await page.locator('::-p-aria(Reopen[role="button"])').click();
equal(await total(page), shownMoney(cli(house, '--prices', csvFile, 'total')), 'the kept work, reopened, is priced with the kept book');
await page.goto(server.url + '#/prices');
await button('Reset to built-in').click();
equal(await total(page), shownMoney(cli(house, 'total')), 'the total with the built-in prices again');

await browser.close();
await server.stop();
await finish('web prices');
