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
  restorePriceBook(app, await book);
  app.start();
  document.body.dataset.ready = 'true';
  performance.mark('korvane-ready');  // the rows and the total on screen: the benchmark reads it
  void watchForUpdates(app);
}

start().catch((error) => {
  const screen = document.getElementById('screen')!;
  screen.textContent = `The estimator could not start: ${(error as Error).message}`;
  screen.setAttribute('role', 'alert');
});
