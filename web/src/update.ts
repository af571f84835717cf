// The service worker's side in the page: registered once, and a new version offered when it
// has installed. Taking it reloads the page, so that is only ever the person's choice.
import type { App } from './app';

export async function watchForUpdates(app: App) {
  if (!('serviceWorker' in navigator)) return;
  let registration: ServiceWorkerRegistration;
  try {
    registration = await navigator.serviceWorker.register('/sw.js', { scope: '/' });
  } catch {
    return;  // no offline use, the app still works online
  }
  const offer = (worker: ServiceWorker) => app.banner('A new version of the estimator is ready.', 'Use it now', () => {
    void app.estimate.keep();
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
    worker.postMessage('take-over');
  }, 'update');
  // Only a worker that waits behind one in control is an update; the first install is not.
  if (registration.waiting && navigator.serviceWorker.controller) offer(registration.waiting);
  registration.addEventListener('updatefound', () => {
    const installing = registration.installing;
    installing?.addEventListener('statechange', () => {
      if (installing.state === 'installed' && navigator.serviceWorker.controller) offer(installing);
    });
  });
  // Asked after on each visit and each hour; the server answers a known worker with 304.
  setInterval(() => void registration.update().catch(() => undefined), 3600_000);
}
