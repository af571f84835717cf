// The size fields show empty where the engine stores 0 (an unticked room of an opened save, every
// room after a clear), so that typing gives the size itself and never "05"; the totals follow.
import { check, cli, equal, finish, openBrowser, ready, requireBrowser, saveAs, startServer, shownMoney, total, typeHouse } from './harness.mjs';

requireBrowser();
const server = await startServer();
const { browser, page } = await openBrowser();
await ready(page, server.url);

const cottage = [['MAIN BEDROOM', '4', '3.5'], ['KITCHEN', '3.6', '3']];
// What a field shows: its text, or the grey text in its place.
const shownZeros = () => page.$$eval('.rooms input[type=text]', (all) => all.filter((e) => (e.value || e.placeholder) === '0').map((e) => e.getAttribute('aria-label')));
const typeInto = async (label, text) => {
  const field = await page.$(`::-p-aria(${label})`);
  await field.evaluate((e) => e.scrollIntoView({ block: 'center' }));
  await field.click();
  await page.keyboard.type(text);
  return field.evaluate((e) => e.value);
};

await typeHouse(page, cottage);
await saveAs(page, 'Cottage');

const cases = [
  ['an opened save', async () => {
    await page.goto(server.url + '#/saves');
    await page.locator('::-p-aria(Open Cottage[role="button"])').click();
    await page.waitForSelector('.rooms');
  }, cottage],
  ['a clear', async () => {
    await page.locator('::-p-aria(Clear[role="button"])').click();
  }, []],
];
for (const [what, act, kept] of cases) {
  await act();
  equal((await shownZeros()).join(', '), '', `after ${what} no field shows 0`);
  equal(await page.$eval('::-p-aria(KITCHEN length)', (e) => e.value), kept.length ? '3.6' : '', `after ${what} a size typed stays`);
  // Typed into a room that stores 0: the size itself.
  await page.locator('::-p-aria(PANTRY[role="checkbox"])').click();
  equal(await typeInto('PANTRY length', '2'), '2', `after ${what} typing into a length gives the size`);
  equal(await typeInto('PANTRY width', '1.5'), '1.5', `after ${what} typing into a width gives the size`);
  const house = [...kept, ['PANTRY', '2', '1.5']];
  await page.waitForFunction((t) => document.querySelector('#total')?.textContent === t, { timeout: 5000 }, shownMoney(cli(house, 'total'))).catch(() => {});
  equal(await total(page), shownMoney(cli(house, 'total')), `after ${what} the total is the typed house's`);
}

// An undone clear brings the typed sizes back as they were typed.
await page.locator('::-p-aria(Clear[role="button"])').click();
await page.locator('::-p-aria(Undo[role="button"])').click();
equal(await page.$eval('::-p-aria(PANTRY length)', (e) => e.value), '2', 'undo brings a cleared size back');
check((await shownZeros()).length === 0, 'after undo no field shows 0');

// The heading names the save the rows are, at once: after an open, a clear, its undo and a save.
const heading = () => page.$eval('.screen-title', (e) => e.textContent);
await page.goto(server.url + '#/saves');
await page.locator('::-p-aria(Open Cottage[role="button"])').click();
await page.waitForSelector('.rooms');
equal(await heading(), 'Rooms of Cottage', 'an opened save names the rows');
await page.locator('::-p-aria(Clear[role="button"])').click();
equal(await heading(), 'Rooms', 'a clear drops the name');
await page.locator('::-p-aria(Undo[role="button"])').click();
equal(await heading(), 'Rooms of Cottage', 'undoing the clear brings the name back');
await page.locator('::-p-aria(Redo[role="button"])').click();
equal(await heading(), 'Rooms', 'redoing the clear drops it again');
await typeHouse(page, cottage);
await saveAs(page, 'Lodge');
equal(await heading(), 'Rooms of Lodge', 'a save names the rows');

await browser.close();
await server.stop();
await finish('web fields');
