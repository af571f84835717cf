// Accessibility: axe-core finds no violation on any screen; the rows, the fields and the total
// carry the names a screen reader announces; and the main job is done with the keyboard alone.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { check, cli, equal, finish, openBrowser, ready, requireBrowser, shownMoney, startServer, total } from './harness.mjs';
import { prepare, screens, visit } from './screens.mjs';

requireBrowser();
const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const server = await startServer();
const { browser, page } = await openBrowser();
// axe is injected by the test alone; the app's own policy stays strict.
await page.setBypassCSP(true);
await ready(page, server.url);
const prepared = await prepare(page, server.url);

// A size that cannot be used stands on the estimator while axe looks at it.
await visit(page, server.url, { hash: '#/', wait: '.rooms' });
await page.locator('::-p-aria(BEDROOM 2 length)').fill('12.5m');
for (const screen of screens(prepared)) {
  await visit(page, server.url, screen);
  await page.evaluate(axe);
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .map((v) => `${v.id}: ${v.help} (${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join('; ')})`));
  equal(violations.join('\n'), '', `axe-core on the ${screen.name} screen`);
}

// The names.
await visit(page, server.url, { hash: '#/', wait: '.rooms' });
equal(await page.$eval('::-p-aria(BEDROOM 2 length)', (e) => e.value), '12.5m', 'the typed text stays as typed across screens');
const snapshot = await page.accessibility.snapshot({ interestingOnly: false });
const nodes = [];
(function walk(n) { if (n) { nodes.push(n); (n.children ?? []).forEach(walk); } })(snapshot);
check(nodes.some((n) => n.role === 'checkbox' && n.name === 'MAIN BEDROOM'), 'the tick box is named MAIN BEDROOM');
check(nodes.some((n) => n.role === 'textbox' && n.name === 'MAIN BEDROOM length'), 'a field is named MAIN BEDROOM length');
check(nodes.some((n) => n.role === 'textbox' && n.name === 'MAIN BEDROOM width'), 'a field is named MAIN BEDROOM width');
check(nodes.some((n) => n.role === 'status' && n.name === 'Grand total'), 'the total is a status named Grand total');
equal(await page.$eval('#total', (e) => e.getAttribute('aria-live')), 'polite', 'the total is a polite live region');
const invalid = nodes.find((n) => n.name === 'BEDROOM 2 length');
check(invalid?.invalid === 'true' && invalid?.description === 'Type the number alone, e.g. 12.5',
  `a size that cannot be used is invalid and described by its note (${JSON.stringify(invalid)})`);

// The main job with the keyboard alone: clear, tick a room, type its sizes, read the total,
// undo, save it under a name, and find it among the saves.
const focused = () => page.evaluate(() => {
  const e = document.activeElement;
  return e?.getAttribute('aria-label') || e?.labels?.[0]?.textContent || e?.textContent?.trim() || '';
});
async function tabTo(name, limit = 80) {
  for (let i = 0; i < limit; i++) {
    await page.keyboard.press('Tab');
    if ((await focused()) === name) return true;
  }
  return check(false, `Tab reaches ${name}`);
}
await page.goto(server.url + '#/');
await page.reload();
await ready(page);
await tabTo('Clear');
await page.keyboard.press('Enter');
equal(await total(page), '', 'Enter on Clear clears the rooms');
await tabTo('KITCHEN');
await page.keyboard.press('Space');
await page.keyboard.press('Tab');
equal(await focused(), 'KITCHEN length', 'Tab goes from the box to the length');
await page.keyboard.type('3.6');
await page.keyboard.press('Tab');
await page.keyboard.type('3');
equal(await total(page), shownMoney(cli([['KITCHEN', '3.6', '3']], 'total')), 'the total after a keyboard-only entry');
await new Promise((r) => setTimeout(r, 1600));  // a pause ends the typed word: the next is a step of its own
await page.keyboard.type('.25');
await page.keyboard.down('Control'); await page.keyboard.press('z'); await page.keyboard.up('Control');
equal(await total(page), shownMoney(cli([['KITCHEN', '3.6', '3']], 'total')), 'Ctrl+Z from the keyboard');
await page.keyboard.down('Shift');
await tabTo('Save…');
await page.keyboard.up('Shift');
await page.keyboard.press('Enter');
await page.keyboard.type('Kitchen only');
await page.keyboard.press('Enter');
await page.waitForFunction(() => !document.querySelector('dialog'));
await tabTo('Saves');
await page.keyboard.press('Enter');
await page.waitForSelector('.save');
equal(await page.$eval('.save-name', (e) => e.textContent), 'Kitchen only', 'the save made with the keyboard heads the list');

await browser.close();
await server.stop();
await finish('web accessibility');
