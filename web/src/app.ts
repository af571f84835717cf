// The app: the engine, the estimate on screen and the screens, with the header's total, the
// keys for undo and redo, and the offers (kept work, a new version) that stand above a screen.
import { h, show, toast } from './dom';
import type { Engine } from './engine';
import { Estimate } from './estimate';
import { moneyText } from './format';
import { saves } from './store';
import { estimatorScreen } from './screens/estimator';
import { reportsScreen, billScreen, stagesScreen } from './screens/reports';
import { fullBillScreen } from './screens/fullbill';
import { explainScreen } from './screens/explain';
import { pricesScreen } from './screens/prices';
import { savesScreen, compareScreen } from './screens/saves';
import { contactScreen, type Settings } from './screens/contact';
import { enquiryScreen, sendWaiting } from './screens/enquiry';

type Screen = (app: App, container: HTMLElement, argument?: string) => (() => void) | void;
// The screens by the first part of their address (#/name/argument); the tab each belongs to.
const screens: Record<string, { show: Screen; tab: string; title: string }> = {
  '': { show: estimatorScreen, tab: 'estimator', title: 'Estimate' },
  room: { show: estimatorScreen, tab: 'estimator', title: 'Estimate' },  // #/room/FIELD focuses one size field
  reports: { show: reportsScreen, tab: 'reports', title: 'Reports' },
  bill: { show: billScreen, tab: 'reports', title: 'Bill of quantities' },
  stages: { show: stagesScreen, tab: 'reports', title: 'Stage costs' },
  fullbill: { show: fullBillScreen, tab: 'reports', title: 'Full bill' },
  explain: { show: explainScreen, tab: 'reports', title: 'How it was worked out' },
  prices: { show: pricesScreen, tab: 'reports', title: 'Prices' },
  enquiry: { show: enquiryScreen, tab: 'reports', title: 'Enquiry' },
  saves: { show: savesScreen, tab: 'saves', title: 'Saved estimates' },
  compare: { show: compareScreen, tab: 'saves', title: 'Compare' },
  contact: { show: contactScreen, tab: 'contact', title: 'Contact' },
};

export class App {
  readonly estimate: Estimate;
  private pricesPending = true;  // until the kept price book is read at start
  private leave?: () => void;
  private screen = document.getElementById('screen')!;
  private total = document.getElementById('total')!;

  constructor(readonly engine: Engine, readonly settings: Settings) {
    this.estimate = new Estimate(engine);
    this.estimate.onChange(() => this.showTotal());
    addEventListener('hashchange', () => this.route());
    addEventListener('keydown', (event: KeyboardEvent) => this.keys(event));
    // A closed tab keeps what was typed in its last moment, too.
    addEventListener('pagehide', () => { void this.estimate.keep(); });
  }

  get symbol(): string { return this.engine.priceBook().symbol ?? '$'; }

  start() {
    this.showTotal();
    this.route();
    void this.offerKeptWork();
    void sendWaiting();
    setInterval(() => void sendWaiting(), 5000);
    addEventListener('online', () => void sendWaiting());
  }

  showTotal() {
    this.total.textContent = this.pricesPending ? '…' : moneyText(this.engine.total(), this.symbol);
  }

  // The kept price book is in, or there was none: the total from now on, and the screen drawn
  // again if the book changed what it shows.
  pricesIn(changed: boolean) {
    this.pricesPending = false;
    this.showTotal();
    if (changed) this.route();
  }

  route() {
    const [name = '', ...rest] = location.hash.replace(/^#\/?/, '').split('/');
    const screen = screens[name] ?? screens[''];
    this.leave?.();
    this.leave = undefined;
    for (const tab of document.querySelectorAll<HTMLAnchorElement>('nav.tabs a')) {
      if (tab.dataset.tab === screen.tab) tab.setAttribute('aria-current', 'page');
      else tab.removeAttribute('aria-current');
    }
    document.title = `${screen.title} · Korvane Estimator`;
    this.leave = screen.show(this, this.screen, rest.length ? decodeURIComponent(rest.join('/')) : undefined) ?? undefined;
    // A new screen takes the focus, unless it has put it on one of its own fields.
    if ((name || rest.length) && !this.screen.contains(document.activeElement)) this.screen.focus({ preventScroll: true });
    scrollTo(0, 0);
  }

  // Ctrl+Z undoes a room edit and Ctrl+Shift+Z or Ctrl+Y redoes, wherever the focus is on the
  // estimator (a size field's own undo would undo only its own text).
  private keys(event: KeyboardEvent) {
    if (!(event.ctrlKey || event.metaKey) || !this.screen.querySelector('.rooms')) return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey) this.estimate.undo();
    else if ((key === 'z' && event.shiftKey) || key === 'y') this.estimate.redo();
    else return;
    event.preventDefault();
  }

  // Asks for a name and saves the estimate on screen in the browser.
  saveDialog() {
    const name = h('input', { type: 'text', required: true, value: this.estimate.name, 'aria-label': 'Name of the estimate', maxlength: 80 });
    const error = h('p', { class: 'note error', role: 'alert' });
    const dialog = h('dialog', { 'aria-labelledby': 'save-title' });
    const close = () => { dialog.close(); dialog.remove(); };
    const form = h('form', { method: 'dialog', onsubmit: async (event: Event) => {
      event.preventDefault();
      const chosen = name.value.trim();
      if (!chosen) { error.textContent = 'Type a name for the estimate.'; name.focus(); return; }
      try {
        await saves.add(chosen, this.engine.save());
        this.estimate.rename(chosen);
        close();
        toast(`Saved as “${chosen}”.`);
      } catch (e) {
        error.textContent = `The browser could not store it: ${(e as Error).message}`;
      }
    } },
      h('h2', { id: 'save-title', text: 'Save the estimate' }),
      h('label', {}, 'Name', name), error,
      h('div', { class: 'toolbar' },
        h('button', { type: 'button', text: 'Cancel', onclick: close }),
        h('button', { type: 'submit', class: 'primary', text: 'Save' })));
    dialog.append(form);
    dialog.addEventListener('cancel', () => dialog.remove());
    document.body.append(dialog);
    dialog.showModal();
    name.focus();
  }

  // Rows kept from an earlier visit are offered back, never put on screen unasked.
  private async offerKeptWork() {
    const kept = await Estimate.kept().catch(() => undefined);
    if (!kept || !this.estimate.isEmpty || kept.rows.every((r) => !r.ticked && !r.length && !r.width)) return;
    this.banner('Reopen the estimate you were working on?', 'Reopen', () => {
      this.estimate.replace(kept.rows);
      this.estimate.rename(kept.name);
      this.route();
    }, 'kept');
  }

  // A line above the screen with one action and a way to dismiss it.
  banner(text: string, action: string, act: () => void, kind: string) {
    const host = document.getElementById('banners')!;
    host.querySelector(`.banner.${kind}`)?.remove();
    const line: HTMLElement = h('div', { class: `banner ${kind}`, role: 'region', 'aria-label': text },
      h('p', { text }),
      h('button', { type: 'button', class: 'primary', text: action, onclick: () => { line.remove(); act(); } }),
      h('button', { type: 'button', text: 'Not now', onclick: () => line.remove() }));
    host.append(line);
  }

  // Shows a screen's content in place of the current one (used by screens that pick a part).
  show(...children: Node[]) { show(this.screen, ...children); }
}
