// The full bill: every item of every stage with its quantity, rate and amount, the stage
// subtotals, labour and totals, and the grand total; exported as CSV or printed to PDF.
import { download, h, show } from '../dom';
import type { App } from '../app';
import { money, quantity, day } from '../format';
import type { BillAmount, BillTotalLine } from '../engine';

// The app's name for a bill file: "Full bill - NAME.csv", NAME with its blanks closed up and the
// characters no file system takes turned into "-".
const billFileName = (estimateName: string, format: string) =>
  `Full bill - ${estimateName.trim().replace(/\s+/g, ' ').replace(/[/\\:*?"<>|\x00-\x1f]/g, '-')}.${format}`;

export function fullBillScreen(app: App, container: HTMLElement, stage?: string) {
  const estimateName = app.estimate.name || 'Unsaved estimate';
  const bill = app.engine.billDocument(estimateName);
  const amount = (a: BillAmount) => a.cents !== null ? money(a.cents / 100, bill.symbol) : a.money;
  const figureRow = (label: string, a: BillAmount, kind: string) =>
    h('tr', { class: kind }, h('th', { scope: 'row', colspan: 4, text: label }), h('td', { class: 'num', text: amount(a) }));
  // The engine names each total line; the kinds style them, in the order the engine gives.
  const totalRows = (lines: BillTotalLine[], kinds: string[]) =>
    lines.map((t, i) => figureRow(t.label, t, t.recordLabel.startsWith('Rounding') ? 'rounding' : kinds[Math.min(i, kinds.length - 1)]));
  const head = h('thead', {}, h('tr', {},
    h('th', { scope: 'col', text: 'Item' }), h('th', { scope: 'col', text: 'Unit' }),
    h('th', { scope: 'col', class: 'num', text: 'Quantity' }), h('th', { scope: 'col', class: 'num', text: 'Rate' }),
    h('th', { scope: 'col', class: 'num', text: 'Amount' })));
  const sections = bill.stages.map((s) => h('tbody', { id: `stage-${s.name}`, class: 'stage' },
    h('tr', { class: 'stage-head' }, h('th', { scope: 'rowgroup', colspan: 5, text: s.heading })),
    s.lines.map((line) => h('tr', {},
      h('td', {}, h('a', { href: `#/explain/${line.row}`, text: line.item, 'aria-label': `${line.item}: how it was worked out` })),
      h('td', { text: line.unit }),
      h('td', { class: 'num', text: line.quantity === null ? line.quantityText : quantity(line.quantity) }),
      h('td', { class: 'num', text: line.rateText }),
      h('td', { class: 'num', text: amount(line.amount) }))),
    totalRows(s.totals, ['subtotal', 'labour', 'stage-total'])));
  const totals = h('tbody', { class: 'totals' },
    h('tr', { class: 'stage-head' }, h('th', { scope: 'rowgroup', colspan: 5, text: 'ALL STAGES' })),
    totalRows(bill.totals, ['subtotal', 'labour', 'grand-total']));
  const rooms = bill.rooms.length
    ? h('p', { class: 'rooms-line', text: bill.rooms.map((r) => `${r.name} ${r.lengthText} × ${r.widthText}`).join(' · ') })
    : h('p', { class: 'rooms-line', text: 'No rooms ticked.' });

  show(container,
    h('h2', { class: 'screen-title', text: 'Full bill of quantities' }),
    h('div', { class: 'toolbar no-print', role: 'toolbar', 'aria-label': 'Export the full bill' },
      h('button', { type: 'button', text: 'Print or PDF', onclick: () => print() }),
      h('button', { type: 'button', text: 'Export CSV', onclick: () =>
        download(billFileName(bill.estimateName, 'csv'), 'text/csv;charset=utf-8', app.engine.billCsv(estimateName)) })),
    h('div', { class: 'bill-heading' },
      h('p', { class: 'bill-name', text: bill.estimateName }),
      h('p', { text: `Prices: ${bill.priceBookName}${bill.priceBookDate ? ', ' + day(bill.priceBookDate) : ''}` }),
      rooms,
      bill.unpricedNote ? h('p', { class: 'note check', text: bill.unpricedNote }) : null),
    h('div', { class: 'table-scroll' }, h('table', { class: 'bill' }, h('caption', { class: 'visually-hidden', text: 'Full bill of quantities' }), head, sections, totals)));
  if (stage) document.getElementById(`stage-${stage}`)?.scrollIntoView();
}
