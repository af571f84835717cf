// The report menu, the bill of quantities and the stage costs with their chart.
import { h, show } from '../dom';
import type { App } from '../app';
import { money } from '../format';
import { shareTools } from './share';

export function reportsScreen(app: App, container: HTMLElement) {
  const entry = (href: string, title: string, about: string) =>
    h('li', {}, h('a', { href, class: 'menu-entry' }, h('strong', { text: title }), h('span', { text: about })));
  show(container,
    h('h2', { class: 'screen-title', text: 'Reports' }),
    h('ul', { class: 'menu' },
      entry('#/bill', 'Bill of quantities', 'The items to order, as text to share'),
      entry('#/stages', 'Stage costs', 'The eight stages with labour and a chart'),
      entry('#/fullbill', 'Full bill', 'Every item of every stage, as CSV or printed'),
      entry('#/prices', 'Prices', 'The price book the estimate is worked out with'),
      entry('#/enquiry', 'Send an enquiry', 'Ask the maker about this house')));
}

export function billScreen(app: App, container: HTMLElement) {
  // The bill lists the items picked by the second of the minute it is made at.
  const second = new Date().getSeconds();
  const text = () => app.engine.bill(second);
  show(container,
    h('h2', { class: 'screen-title', text: 'Bill of quantities' }),
    shareTools('Bill of quantities', text, 'bill-of-quantities.txt'),
    h('pre', { class: 'report', tabindex: 0, 'aria-label': 'Bill of quantities', text: text() }));
}

export function stagesScreen(app: App, container: HTMLElement) {
  const text = () => app.engine.costs();
  const bill = app.engine.billDocument(app.estimate.name || 'Unsaved estimate');
  const symbol = bill.symbol;
  const totals = bill.stages.map((s) => ({ name: s.name, total: s.total.cents === null ? NaN : s.total.cents / 100 }));
  const largest = Math.max(0, ...totals.map((t) => Number.isFinite(t.total) ? t.total : 0));
  // The figures' column is as wide as the widest figure, so that every bar's track ends at one line.
  const figureChars = Math.max(...totals.map((t) => money(t.total, symbol).length));
  const chart = h('ol', { class: 'chart', 'aria-label': 'Stage totals', style: `--figure-chars:${figureChars}` },
    totals.map((t) => h('li', {},
      h('a', { href: `#/fullbill/${encodeURIComponent(t.name)}`, class: 'bar-link' },
        h('span', { class: 'bar-name', text: t.name }),
        h('span', { class: 'bar-track', 'aria-hidden': 'true' },
          h('span', { class: 'bar', style: `--share:${largest > 0 && Number.isFinite(t.total) ? (t.total / largest).toFixed(4) : 0}` })),
        h('span', { class: 'bar-figure', text: money(t.total, symbol) })))));
  show(container,
    h('h2', { class: 'screen-title', text: 'Stage costs' }),
    chart,
    shareTools('Stage costs', text, 'stage-costs.txt'),
    h('pre', { class: 'report', tabindex: 0, 'aria-label': 'Stage costs', text: text() }));
}
