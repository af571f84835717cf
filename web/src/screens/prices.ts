// The price book: every priced item with its unit price to type over, a search by name, a
// reset to the built-in prices, and import and export as JSON or CSV in the command line's forms.
import { download, h, pickFile, show, toast } from '../dom';
import type { App } from '../app';
import { day } from '../format';
import { values } from '../store';

export const priceBookKey = 'price-book';

// The book kept in the browser, read while the engine loads and put back into it at start;
// true when it changed the prices in use.
export const keptPriceBook = () => values.get<string>(priceBookKey).catch(() => undefined);
export function restorePriceBook(app: App, kept: string | undefined) {
  if (!kept) return false;
  try {
    app.engine.setPriceBook(kept);
    return true;
  } catch (e) {
    app.banner(`The kept price book could not be read (${(e as Error).message}); the built-in prices are used.`, 'Dismiss', () => undefined, 'prices');
    return false;
  }
}

// Kept in the browser after the screen has followed the engine: the header's total never waits
// on the store, and a store that fails says so without hiding that the book is in use.
async function keepBook(keep: () => Promise<unknown>, error: HTMLElement) {
  try {
    await keep();
    return true;
  } catch (e) {
    error.textContent = `These prices are in use, but the browser could not keep them for the next visit: ${(e as Error).message}`;
    return false;
  }
}

export function pricesScreen(app: App, container: HTMLElement) {
  const error = h('p', { class: 'note error', role: 'alert' });
  const search = h('input', { type: 'search', 'aria-label': 'Search the items by name', placeholder: 'Search items' });
  const list = h('ul', { class: 'price-list' });
  const heading = h('p', { class: 'hint' });

  const apply = async (text: string, done: string) => {
    try {
      app.engine.setPriceBook(text);
    } catch (e) {
      error.textContent = (e as Error).message;
      return false;
    }
    error.textContent = '';
    app.showTotal();
    render();
    if (await keepBook(() => values.set(priceBookKey, app.engine.priceBookText('json')), error)) toast(done);
    return true;
  };

  const render = () => {
    const book = app.engine.priceBook();
    heading.textContent = `${book.name}${book.date ? ', ' + day(book.date) : ''} · labour ${Math.round(book.labour * 1000) / 10} % · in ${book.symbol}`;
    const wanted = search.value.trim().toLowerCase();
    show(list, app.engine.priceRows().filter((r) => !wanted || r.item.toLowerCase().includes(wanted)).map((r) => {
      const input = h('input', { type: 'text', inputmode: 'decimal', value: r.price, 'aria-label': `${r.item} price per ${r.unit}` });
      input.addEventListener('change', async () => {
        const price = Number(input.value.trim());
        if (input.value.trim() === '' || !Number.isFinite(price) || price < 0) {
          input.setAttribute('aria-invalid', 'true');
          error.textContent = `A price is a number of ${book.symbol} of 0 or more, e.g. 12.5.`;
          return;
        }
        input.removeAttribute('aria-invalid');
        const next = { ...app.engine.priceBook() };
        next.prices = { ...next.prices, [String(r.row)]: price };
        await apply(JSON.stringify(next), `${r.item}: ${book.symbol}${price}`);
      });
      return h('li', { class: 'price-row' }, h('span', { class: 'price-item', text: r.item }), h('span', { class: 'price-unit', text: r.unit }), input);
    }));
  };
  search.addEventListener('input', render);

  show(container,
    h('h2', { class: 'screen-title', text: 'Prices' }), heading,
    h('div', { class: 'toolbar', role: 'toolbar', 'aria-label': 'Price book' },
      h('button', { type: 'button', text: 'Import…', onclick: async () => {
        const file = await pickFile('.json,.csv,application/json,text/csv').catch((e: Error) => { error.textContent = `${e.message}: no price book.`; return undefined; });
        if (file) await apply(file.text, `Prices from ${file.name}`);
      } }),
      h('button', { type: 'button', text: 'Export JSON', onclick: () => download('prices.json', 'application/json', app.engine.priceBookText('json')) }),
      h('button', { type: 'button', text: 'Export CSV', onclick: () => download('prices.csv', 'text/csv;charset=utf-8', app.engine.priceBookText('csv')) }),
      h('button', { type: 'button', text: 'Reset to built-in', onclick: async () => {
        app.engine.resetPriceBook();
        error.textContent = '';
        app.showTotal();
        render();
        if (await keepBook(() => values.remove(priceBookKey), error)) toast('The built-in prices are back.');
      } })),
    error, search, list);
  render();
}
