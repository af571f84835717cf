// How a figure was worked out: the rule in words, the formula, the formula with the person's
// numbers, and each term, which opens its own explanation, down to the room sizes.
import { h, show } from '../dom';
import type { App } from '../app';
import { money, quantity } from '../format';
import type { Term } from '../engine';

// Cells of the room rows (length in D, width in E, rows 18 to 35): the sizes typed on the estimator.
const roomCell = /^[DE](1[89]|2\d|3[0-5])$/;

export function explainScreen(app: App, container: HTMLElement, what = '') {
  let explanation;
  try {
    explanation = app.engine.explain(what);
  } catch (e) {
    show(container, h('h2', { class: 'screen-title', text: 'How it was worked out' }), h('p', { class: 'note error', role: 'alert', text: (e as Error).message }));
    return;
  }
  const symbol = app.symbol;
  const names = app.engine.roomNames();
  const termLink = (t: Term) => {
    if (t.derived) return h('a', { href: `#/explain/${t.cell}`, text: t.name });
    if (roomCell.test(t.cell)) {
      const room = names[Number(t.cell.slice(1)) - 18];
      const field = `${room} ${t.cell[0] === 'D' ? 'length' : 'width'}`;
      return h('a', { href: `#/room/${encodeURIComponent(field)}`, text: t.name, 'aria-label': `${t.name}: the size typed for ${room}` });
    }
    return h('span', { text: t.name });
  };
  show(container,
    h('h2', { class: 'screen-title', text: `${explanation.item}` }),
    h('p', { class: 'hint', text: `Row ${explanation.row}${explanation.unit ? ', in ' + explanation.unit : ''}` }),
    explanation.stages.map((s) => h('section', { class: 'explain-stage', 'aria-label': `${s.stage}: ${quantity(s.quantity)}` },
      h('h3', {}, `${s.stage}: `, h('span', { class: 'figure', text: quantity(s.quantity) })),
      h('p', { class: 'words', text: s.words }),
      h('p', { class: 'formula' }, h('span', { class: 'label', text: 'Formula ' }), h('code', { text: s.expression })),
      h('p', { class: 'formula' }, h('span', { class: 'label', text: 'With your numbers ' }),
        h('code', { text: s.terms.reduce((text, t) => text.split(`[${t.name}]`).join(String(t.value)), s.expression) })),
      h('ul', { class: 'terms' }, s.terms.map((t) => h('li', {}, termLink(t), ` = ${quantity(t.value)} (${t.cell})`))),
      s.cost !== undefined ? h('p', { class: 'cost', text: `Cost ${money(s.cost, symbol)}, labour ${money(s.labour ?? NaN, symbol)}` }) : null)),
    h('p', {}, h('a', { href: '#/fullbill', text: 'Back to the full bill' })));
}
