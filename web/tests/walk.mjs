// A walk through the estimator at 390 x 844, as a person on a phone: rooms ticked and sizes
// typed, the total read from the header and checked against the command line, the shared texts
// byte for byte, the full bill's grand total, and an explanation evaluated and followed down
// to a room size.
import { check, cli, equal, finish, openBrowser, ready, requireBrowser, shownMoney, startServer, total, typeHouse } from './harness.mjs';
import { evaluate } from './expression.mjs';

requireBrowser();
const server = await startServer();
const { browser, page } = await openBrowser({ width: 390, height: 844 });
await ready(page, server.url);

const everyRoom = ['ENSUITE BATH/DRESSER', 'COMMON BATH/TOILET', 'MAIN BEDROOM', 'BEDROOM 2', 'BEDROOM 3', 'BEDROOM 4',
  'BEDROOM 5', 'BEDROOM 6', 'BEDROOM 7', 'FAMILY LOUNGE', 'KITCHEN', 'PANTRY', 'SCULLERY', 'DINING', 'VERANDA',
  'SINGLE GARAGE', 'DOUBLE GARAGE'].map((name, i) => [name, String(3 + (i % 5) * 0.7), String(2.5 + (i % 3) * 1.25)]);
const houses = [
  { name: 'a bedroom and a kitchen', rooms: [['MAIN BEDROOM', '4', '3.5'], ['KITCHEN', '3.6', '3']] },
  { name: 'a size that is no number', rooms: [['KITCHEN', '4,5', '3'], ['BEDROOM 2', '3', '3']] },
  { name: 'every room but the main lounge', rooms: everyRoom },
  { name: 'garages and a veranda', rooms: [['DOUBLE GARAGE', '6', '6'], ['VERANDA', '12.5', '2.25'], ['SINGLE GARAGE', '3', '6']] },
  { name: 'a huge and a tiny size', rooms: [['PANTRY', '0.3', '1000'], ['DINING', '0.01', '4']] },
  { name: 'a negative size', rooms: [['DINING', '-4', '3']] },
  { name: 'no room', rooms: [] },
];

for (const house of houses) {
  await typeHouse(page, house.rooms);
  const expected = cli(house.rooms, 'total');
  equal(await total(page), shownMoney(expected), `the header's total for ${house.name}`);
  // The header is the polite live region named Grand total.
  const named = await page.$('::-p-aria(Grand total[role="status"])');
  check(named && (await named.evaluate((e) => e.getAttribute('aria-live'))) === 'polite', 'the total is a polite live region named Grand total');

  // The stage costs as shared are the engine's text exactly.
  // A new address is routed on hashchange, after goto returns: wait for the screen itself.
  await page.goto(server.url + '#/stages');
  await page.waitForSelector('pre.report');
  const costs = await page.$eval('pre.report', (e) => e.textContent);
  equal(costs, cli(house.rooms, 'costs'), `the stage costs text for ${house.name}`);

  // The full bill's grand total is the GRAND TOTAL the stage costs text prints.
  await page.goto(server.url + '#/fullbill');
  await page.waitForSelector('tr.grand-total td');
  const grand = await page.$eval('tr.grand-total td', (e) => e.textContent);
  const printed = /GRAND TOTAL:\s*\$ (\S+)/.exec(costs)?.[1];
  equal(grand, printed && /^-?\d/.test(printed) ? shownMoney('$' + printed) : '—', `the full bill's grand total for ${house.name}`);
}

// A size that cannot be used: the field is invalid and described by the engine's note.
for (const [typed, words] of [['12.5m', 'Type the number alone, e.g. 12.5'], ['4,5', 'Use a point for decimals, e.g. 4.5']]) {
  await typeHouse(page, [['KITCHEN', typed, '3']]);
  const field = await page.$('::-p-aria(KITCHEN length)');
  equal(await field.evaluate((e) => e.getAttribute('aria-invalid')), 'true', `a length of ${typed} is marked invalid`);
  const note = await field.evaluate((e) => document.getElementById(e.getAttribute('aria-describedby'))?.textContent);
  equal(note, words, `the note that describes a length of ${typed}`);
  await field.click({ count: 3 });
  await page.keyboard.type('4.5');
  equal(await field.evaluate((e) => e.getAttribute('aria-invalid')), null, `${typed} typed over with 4.5 is no longer invalid`);
}

// The bill of quantities as shared is one of the engine's bills of the minute.
const bedroom = [['MAIN BEDROOM', '4', '3.5'], ['KITCHEN', '3.6', '3']];
await typeHouse(page, bedroom);
await page.goto(server.url + '#/bill');
await page.waitForSelector('pre.report');
const bill = await page.$eval('pre.report', (e) => e.textContent);
const bills = new Set(Array.from({ length: 60 }, (_, s) => cli(bedroom, 'bill', '--second', String(s))));
check(bills.has(bill), 'the bill of quantities is the engine\'s text for a second of the minute');

// An explanation: the formula with the person's numbers evaluates to the figure, and its terms
// lead down to a room size on the estimator.
await page.goto(server.url + '#/fullbill');
await page.locator('::-p-aria(19mm conc stones: how it was worked out)').click();
await page.waitForSelector('.explain-stage');
const stages = await page.$$eval('.explain-stage', (all) => all.map((s) => ({
  formula: s.querySelectorAll('.formula code')[0].textContent,
  numbers: s.querySelectorAll('.formula code')[1].textContent,
})));
const json = JSON.parse(cli(bedroom, 'explain', '40', '--format', 'json'));
equal(stages.length, json.stages.length, 'every stage of row 40 is explained');
json.stages.forEach((s, i) => {
  equal(stages[i]?.formula, s.expression, `the formula of row 40 in ${s.stage}`);
  const value = evaluate(stages[i]?.numbers ?? '');
  check(value === s.quantity, `row 40 in ${s.stage}: ${stages[i]?.numbers} gives ${value}, the figure is ${s.quantity}`);
});
let steps = 0;
while (steps++ < 8 && !(await page.$('.terms a[href^="#/room/"]'))) {
  const next = await page.$('.terms a[href^="#/explain/"]');
  if (!next) break;
  const href = await next.evaluate((e) => { e.scrollIntoView({ block: 'center' }); return e.getAttribute('href'); });
  await next.click();
  await page.waitForFunction((h) => location.hash === h, { timeout: 5000 }, href);
  await page.waitForSelector('.explain-stage');
}
const roomLink = await page.$('.terms a[href^="#/room/"]');
if (check(roomLink, 'the terms lead down to a room size')) {
  const wanted = decodeURIComponent((await roomLink.evaluate((e) => e.getAttribute('href'))).slice('#/room/'.length));
  await roomLink.evaluate((e) => e.scrollIntoView({ block: 'center' }));
  await roomLink.click();
  await page.waitForSelector('.rooms');
  equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), wanted, 'the room size\'s field has the focus');
}

// Undo and redo of room edits.
await typeHouse(page, [['MAIN BEDROOM', '4', '3.5']]);
await page.keyboard.down('Control'); await page.keyboard.press('z'); await page.keyboard.up('Control');
equal(await total(page), shownMoney(cli([['MAIN BEDROOM', '4', '']], 'total')), 'Ctrl+Z takes the typed width back, a word at a time');
equal(await page.$eval('::-p-aria(MAIN BEDROOM width)', (e) => e.value), '', 'the width field shows the undone text');
await page.keyboard.down('Control'); await page.keyboard.down('Shift'); await page.keyboard.press('z');
await page.keyboard.up('Shift'); await page.keyboard.up('Control');
equal(await total(page), shownMoney(cli([['MAIN BEDROOM', '4', '3.5']], 'total')), 'Ctrl+Shift+Z redoes it');

await browser.close();
await server.stop();
await finish('web walk');
