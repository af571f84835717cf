// Offline: after the first visit the app opens and recalculates with the server stopped, and
// an enquiry made then is kept and goes by itself once the server is back; one made online is
// answered in words.
import { check, cli, equal, finish, openBrowser, ready, requireBrowser, shownMoney, startServer, total, typeHouse } from './harness.mjs';

requireBrowser();
let server = await startServer();
const { browser, page } = await openBrowser();
await ready(page, server.url);
// The first visit installs the service worker; from the next load on it serves the page.
await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
await page.reload();
await ready(page);
check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker controls the page after the first visit');

const house = [['MAIN BEDROOM', '4', '3.5'], ['SCULLERY', '2', '1.5']];
async function enquire(email, question) {
  await page.goto(server.url + '#/enquiry');
  await page.locator('::-p-aria(Your e-mail address)').fill(email);
  await page.locator('::-p-aria(Your question (optional))').fill(question);
  await page.locator('::-p-aria(Send the enquiry)').click();
  await page.waitForFunction(() => !/^(Sending…)?$/.test(document.getElementById('enquiry-answer').textContent));
  return page.$eval('#enquiry-answer', (e) => e.textContent);
}
const stored = (email) => server.list().split('\n\n').find((e) => e.includes(`Email:    ${email}`));
const messageOf = (entry) => entry?.split('Message:  ')[1]?.replace(/\n {10}/g, '\n').replace(/\n+$/, '');

// Online: answered in words, stored as the engine's message and the question.
await typeHouse(page, house);
const answer = await enquire('ann@example.com', 'Can you build it by spring?');
equal(answer, 'Thank you: the maker has your enquiry and will answer by e-mail.', 'the answer to an enquiry, in words');
equal(messageOf(stored('ann@example.com')), `${cli(house, 'enquiry')}\n\nCan you build it by spring?`.replace(/\n+$/, ''),
  'the stored enquiry is the engine\'s message and the question');

// Offline: the app opens and works from its cache.
const port = server.port;
await server.stop();
await page.reload();
await ready(page);
const offlineHouse = [['BEDROOM 3', '3.2', '3'], ['DINING', '4', '3.6']];
await typeHouse(page, offlineHouse);
equal(await total(page), shownMoney(cli(offlineHouse, 'total')), 'the total with the server stopped');
const kept = await enquire('bo@example.com', 'Sent from the train.');
check(kept.startsWith('You are offline: the enquiry is kept'), `an offline enquiry says it is kept: ${kept}`);

// Back online: it goes by itself, once.
server = await startServer({ port, db: server.db });
let entry;
for (let i = 0; i < 100 && !(entry = stored('bo@example.com')); i++) await new Promise((r) => setTimeout(r, 200));
check(entry, 'the enquiry made offline reached the server once it was back');
equal(messageOf(entry), `${cli(offlineHouse, 'enquiry')}\n\nSent from the train.`.replace(/\n+$/, ''), 'the enquiry made offline, as stored');
await page.waitForFunction(() => [...document.querySelectorAll('.toast')].some((e) => e.textContent.startsWith('Your enquiry made offline has been sent')), { timeout: 10_000 })
  .catch(() => undefined);
await new Promise((r) => setTimeout(r, 6000));  // another round of the outbox: nothing sent twice
equal(server.list().split('Email:    bo@example.com').length - 1, 1, 'the offline enquiry is stored once');

await browser.close();
await server.stop();
await finish('web offline');
