// Starts the app: the engine's module, the settings, the kept price book, then the screens.
import { App } from './app';
import { loadEngine } from './engine-wasm';
import { keptPriceBook, restorePriceBook } from './screens/prices';
import type { Settings } from './screens/contact';
import { watchForUpdates } from './update';

async function start() {
  performance.mark('korvane-start');
  // The small reads go out first: the engine's start takes the main thread for a while.
  const settings = fetch('/settings.json').then((r) => r.json() as Promise<Settings>);
  const book = keptPriceBook();
  const engine = await loadEngine();
  performance.mark('korvane-engine');
  const app = new App(engine, await settings);
  // The rows go on screen at once; the total waits for the kept price book, which the new
  // database of a first visit can take tens of milliseconds to give.
  app.start();
  performance.mark('korvane-rows');  // the rows on screen: the benchmark reads it
  app.pricesIn(restorePriceBook(app, await book));
  document.body.dataset.ready = 'true';
  performance.mark('korvane-ready');  // and the total with the kept prices
  void watchForUpdates(app);
}

start().catch((error) => {
  const screen = document.getElementById('screen')!;
  screen.textContent = `The estimator could not start: ${(error as Error).message}`;
  screen.setAttribute('role', 'alert');
});
