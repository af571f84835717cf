// Saved estimates in the browser: saved, kept over a reload, opened, renamed, compared and
// deleted; a save exported from the page read by the command line, and the command line's
// save imported into the page.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { catchDownloads, check, cli, saveAs, cliBinary, equal, finish, openBrowser, openSaves as openSavesOf, ready, requireBrowser, scratch, shownMoney, startServer, total, typeHouse } from './harness.mjs';

requireBrowser();
const server = await startServer();
const { browser, page } = await openBrowser();
const downloaded = await catchDownloads(page);
await ready(page, server.url);

const cottage = [['MAIN BEDROOM', '4', '3.5'], ['KITCHEN', '3.6', '3']];
const lodge = [['MAIN BEDROOM', '5', '4'], ['BEDROOM 2', '3.5', '3'], ['DOUBLE GARAGE', '6', '6']];
const villa = [['FAMILY LOUNGE', '6', '5'], ['VERANDA', '8', '2.5']];
const button = (name) => page.locator(`::-p-aria(${name}[role="button"])`);
const names = () => page.$$eval('.save-name', (all) => all.map((e) => e.textContent));
const openSaves = () => openSavesOf(page, server.url);

for (const [rooms, name] of [[cottage, 'Cottage'], [lodge, 'Lodge']]) {
  await typeHouse(page, rooms);
  await saveAs(page, name);
}

await page.reload();
await ready(page);
await openSaves();
equal((await names()).join(' | '), 'Lodge | Cottage', 'the saves after a reload, newest first');
const totals = await page.$$eval('.save-total', (all) => all.map((e) => e.textContent));
equal(totals.join(' | '), [lodge, cottage].map((h) => shownMoney(cli(h, 'total'))).join(' | '), 'each save\'s total');
const rooms = await page.$$eval('.save-rooms', (all) => all.map((e) => e.textContent));
equal(rooms[0], 'MAIN BEDROOM, BEDROOM 2, DOUBLE GARAGE', 'the rooms of a save');

// Open.
await button('Open Cottage').click();
await page.waitForSelector('.rooms');
equal(await page.$eval('::-p-aria(KITCHEN length)', (e) => e.value), '3.6', 'an opened save fills its rooms');
equal(await total(page), shownMoney(cli(cottage, 'total')), 'an opened save\'s total');

// Rename.
await openSaves();
await button('Rename Lodge').click();
await page.locator('::-p-aria(New name for Lodge)').fill('Big lodge');
await page.keyboard.press('Enter');
await page.waitForFunction(() => [...document.querySelectorAll('.save-name')].some((e) => e.textContent === 'Big lodge'));
equal((await names()).join(' | '), 'Big lodge | Cottage', 'the saves after a rename');

// Compare the two.
await page.locator('::-p-aria(Compare Big lodge)').click();
await page.locator('::-p-aria(Compare Cottage)').click();
await button('Compare the two ticked').click();
await page.waitForSelector('.comparison');
const line = await page.$eval('.compare-total', (e) => e.textContent);
check(line.includes(`Big lodge: ${shownMoney(cli(lodge, 'total'))}`) && line.includes(`Cottage: ${shownMoney(cli(cottage, 'total'))}`),
  `the comparison's grand totals: ${line}`);
const compared = await page.$$eval('table.compare tbody tr th', (all) => all.map((e) => e.textContent));
check(compared.includes('DOUBLE GARAGE') && compared.includes('KITCHEN'), 'the comparison lists the rooms of both');

// Export: the command line reads the file the page wrote.
await openSaves();
const exportedText = await downloaded('KORVANE-Cottage-HISTORY.txt', () => button('Export Cottage').click());
if (check(exportedText, 'the export is downloaded as KORVANE-Cottage-HISTORY.txt')) {
  const exported = join(scratch, 'KORVANE-Cottage-HISTORY.txt');
  writeFileSync(exported, exportedText);
  equal(exportedText.toString('utf8'), cli(cottage, 'save'), 'the exported save is the command line\'s save text');
  equal(execFileSync(cliBinary, ['--load', exported, 'total'], { encoding: 'utf8' }), cli(cottage, 'total'),
    'korvane-estimate --load on the exported save gives the same total');
}

// Delete, for good.
await button('Delete Cottage').click();
await page.locator('::-p-aria(Delete Cottage?) >>> ::-p-aria(Delete[role="button"])').click();
await page.waitForFunction(() => ![...document.querySelectorAll('.save-name')].some((e) => e.textContent === 'Cottage'));
await page.reload();
await ready(page);
await openSaves();
equal((await names()).join(' | '), 'Big lodge', 'a deleted save stays deleted after a reload');

// A save made by the command line imports, with its name from the file's.
const fromCli = join(scratch, 'KORVANE-Villa-HISTORY.txt');
writeFileSync(fromCli, cli(villa, 'save'));
const [chooser] = await Promise.all([page.waitForFileChooser(), button('Import a save…').click()]);
await chooser.accept([fromCli]);
await page.waitForFunction(() => [...document.querySelectorAll('.save-name')].some((e) => e.textContent === 'Villa'));
const villaTotal = await page.$eval('.save-total', (e) => e.textContent);
equal(villaTotal, shownMoney(cli(villa, 'total')), 'the imported save\'s total');

// A file that is no text is refused with the reason, and nothing is added.
const bad = join(scratch, 'notes.txt');
writeFileSync(bad, Buffer.from([0x30, 0x2d, 0xff, 0xfe, 0x2d, 0x74]));
const [badChooser] = await Promise.all([page.waitForFileChooser(), button('Import a save…').click()]);
await badChooser.accept([bad]);
await page.waitForFunction(() => [...document.querySelectorAll('.toast')].some((e) => e.textContent.startsWith('notes.txt is not UTF-8 text')));
equal((await names()).length, 2, 'a refused file adds no save');

await browser.close();
await server.stop();
await finish('web saves');
