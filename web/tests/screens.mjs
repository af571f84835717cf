// Every screen of the app, with what it needs on screen first; shared by the accessibility
// test and the screenshots.
import { saveAs, typeHouse } from './harness.mjs';

// A house with an unlikely size, so that a quiet check stands beside one field.
export const house = [['MAIN BEDROOM', '4', '3.5'], ['KITCHEN', '3.6', '3'], ['BEDROOM 2', '3', '3'], ['DINING', '400', '3']];

// Two saves, so that the list and the comparison have something to show.
export async function prepare(page, url) {
  for (const [name, rooms] of [['Cottage', house.slice(0, 2)], ['Lodge', [['MAIN BEDROOM', '5', '4'], ['DOUBLE GARAGE', '6', '6']]]]) {
    await typeHouse(page, rooms);
    await saveAs(page, name);
  }
  await typeHouse(page, house);
  await page.goto(url + '#/saves');
  await page.waitForSelector('.save');
  const ids = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('korvane');
    open.onsuccess = () => {
      const all = open.result.transaction('saves').objectStore('saves').getAll();
      all.onsuccess = () => resolve(all.result.map((s) => s.id));
    };
  }));
  return { compare: `#/compare/${ids[0]}/${ids[1]}` };
}

export const screens = (prepared) => [
  { name: 'estimator', hash: '#/', wait: '.rooms' },
  { name: 'reports', hash: '#/reports', wait: '.menu' },
  { name: 'bill', hash: '#/bill', wait: 'pre.report' },
  { name: 'stages', hash: '#/stages', wait: '.chart' },
  { name: 'fullbill', hash: '#/fullbill', wait: 'table.bill' },
  { name: 'explain', hash: '#/explain/40', wait: '.explain-stage' },
  { name: 'explain-dimension', hash: '#/explain/F4', wait: '.explain-stage' },
  { name: 'prices', hash: '#/prices', wait: '.price-row' },
  { name: 'enquiry', hash: '#/enquiry', wait: 'form.enquiry' },
  { name: 'saves', hash: '#/saves', wait: '.save' },
  { name: 'compare', hash: prepared.compare, wait: '.comparison' },
  { name: 'contact', hash: '#/contact', wait: '.menu' },
];

// A goto to a new hash returns before the app has routed it, and two screens may share the
// element waited for (.menu, .explain-stage): the screen being left is marked, and the wait is
// for the element once the mark is gone. The same hash leaves the screen as it is.
export async function visit(page, url, screen) {
  await page.evaluate((hash) => {
    if (location.hash !== hash) document.querySelectorAll('#screen > *').forEach((e) => e.setAttribute('data-left', ''));
  }, screen.hash);
  await page.goto(url + screen.hash);
  await page.waitForSelector(`#screen:not(:has(> [data-left])) ${screen.wait}`);
  await page.evaluate(() => document.querySelectorAll('.toast').forEach((t) => t.remove()));
}
