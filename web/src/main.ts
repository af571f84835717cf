// Starts the app: the engine's module, the settings, the kept price book, then the screens.
import { App } from './app';
import { loadEngine } from './engine-wasm';
import { restorePriceBook } from './screens/prices';
import type { Settings } from './screens/contact';
import { watchForUpdates } from './update';

async function start() {
  const [engine, settings] = await Promise.all([
    loadEngine(),
    fetch('/settings.json').then((r) => r.json() as Promise<Settings>),
  ]);
  const app = new App(engine, settings);
  await restorePriceBook(app);
  app.start();
  document.body.dataset.ready = 'true';
  void watchForUpdates(app);
}

start().catch((error) => {
  const screen = document.getElementById('screen')!;
  screen.textContent = `The estimator could not start: ${(error as Error).message}`;
  screen.setAttribute('role', 'alert');
});
