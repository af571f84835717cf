// A save shared as a file: downloaded from the page and opened again, a file of the command line
// opened with the same total, a damaged and an oversized file refused with nothing changed, and
// a file named as an existing save asked about before it replaces it.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { catchDownloads, check, cli, equal, finish, openBrowser, openSaves as openSavesOf, ready, requireBrowser, saveAs, scratch, shownMoney, startServer, total, typeHouse } from './harness.mjs';

requireBrowser();
const server = await startServer();
const { browser, page } = await openBrowser();
const downloaded = await catchDownloads(page);
await ready(page, server.url);

const cottage = [['MAIN BEDROOM', '4', '3.5'], ['KITCHEN', '3.6', '3']];
const lodge = [['MAIN BEDROOM', '5', '4'], ['BEDROOM 2', '3.5', '3'], ['DOUBLE GARAGE', '6', '6']];
const button = (name) => page.locator(`::-p-aria(${name}[role="button"])`);
const rows = () => page.$$eval('.save', (all) => all.map((e) => `${e.querySelector('.save-name').textContent} ${e.querySelector('.save-total').textContent}`));
const openSaves = () => openSavesOf(page, server.url);
const toastSaying = (start) => page.waitForFunction((s) => [...document.querySelectorAll('.toast')].some((e) => e.textContent.startsWith(s)), { timeout: 5000 }, start)
  .then(() => true, async () => { console.log(`  toasts: ${await page.$$eval('.toast', (all) => all.map((e) => e.textContent).join(' | '))}`); return false; });
// Hands the file to the page's "Import a save…" chooser.
const open = async (file) => {
  const [chooser] = await Promise.all([page.waitForFileChooser(), button('Import a save…').click()]);
  await chooser.accept([file]);
};
const cottageRow = `Cottage ${shownMoney(cli(cottage, 'total'))}`;

await typeHouse(page, cottage);
await saveAs(page, 'Cottage');
await openSaves();

// Downloaded, deleted, and opened again from the file: the same save with the same total.
const file = join(scratch, 'KORVANE-Cottage-HISTORY.txt');
const bytes = await downloaded('KORVANE-Cottage-HISTORY.txt', () => button('Export Cottage').click());
if (check(bytes, 'the save is downloaded as KORVANE-Cottage-HISTORY.txt')) {
  writeFileSync(file, bytes);
  await button('Delete Cottage').click();
  await page.locator('::-p-aria(Delete Cottage?) >>> ::-p-aria(Delete[role="button"])').click();
  await page.waitForFunction(() => !document.querySelector('.save'));
  await open(file);
  check(await toastSaying('Imported KORVANE-Cottage-HISTORY.txt.'), 'the downloaded file is opened');
  await page.waitForSelector('.save');
  equal((await rows()).join(' | '), cottageRow, 'the file opened again is the save it was made from');
  await button('Open Cottage').click();
  await page.waitForSelector('.rooms');
  equal(await total(page), shownMoney(cli(cottage, 'total')), 'the reopened save on the estimator');
  await openSaves();
}

// The command line's save of the lodge, named as the cottage: asked about, kept, then replaced.
const clash = join(scratch, 'clash', 'KORVANE-Cottage-HISTORY.txt');
await import('node:fs').then((fs) => fs.mkdirSync(join(scratch, 'clash')));
writeFileSync(clash, cli(lodge, 'save'));
await open(clash);
await page.waitForSelector('::-p-aria(Replace Cottage?)');
check(await page.$eval('.question', (e) => e.textContent.includes('A save is already called Cottage.')), 'the question names the save');
await page.locator('::-p-aria(Replace Cottage?) >>> ::-p-aria(Keep it[role="button"])').click();
check(await toastSaying('Nothing was imported: Cottage is as it was.'), 'keeping the save says so');
equal((await rows()).join(' | '), cottageRow, 'a kept save is unchanged and nothing was added');
await open(clash);
await page.locator('::-p-aria(Replace Cottage?) >>> ::-p-aria(Replace[role="button"])').click();
check(await toastSaying('Replaced Cottage'), 'the replacement is said');
await page.waitForFunction((t) => document.querySelector('.save-total')?.textContent === t, { timeout: 5000 }, shownMoney(cli(lodge, 'total')))
  .catch(() => {});
equal((await rows()).join(' | '), `Cottage ${shownMoney(cli(lodge, 'total'))}`, 'the replaced save holds the file\'s house, once');

// Refused, with the reason, and no save added or changed: a save cut short (damaged), and a
// file far larger than any save.
const before = (await rows()).join(' | ');
const cases = [
  ['KORVANE-Short-HISTORY.txt', cli(cottage, 'save').split('-').slice(0, 40).join('-'),
    'KORVANE-Short-HISTORY.txt was not imported. This file is damaged: 13 of 18 rooms could be read.'],
  ['KORVANE-Huge-HISTORY.txt', cli(cottage, 'save') + '-0'.repeat(40_000), 'KORVANE-Huge-HISTORY.txt is larger than 65536 bytes: it is no save. Nothing was imported.'],
  ['KORVANE-Words-HISTORY.txt', 'a shopping list', 'KORVANE-Words-HISTORY.txt was not imported. The file is not a saved estimate'],
];
for (const [name, text, said] of cases) {
  const refused = join(scratch, name);
  writeFileSync(refused, text);
  await open(refused);
  check(await toastSaying(said), `${name} is refused with: ${said}`);
  equal((await rows()).join(' | '), before, `${name} changes no save`);
}

await browser.close();
await server.stop();
await finish('web share');
