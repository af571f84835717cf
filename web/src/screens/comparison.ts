// Two saves side by side as the engine compares them: the rooms, the stage totals as paired
// bars, the grand total and the items whose cost differs most.
import { h } from '../dom';
import type { Comparison, Money } from '../engine';
import { money } from '../format';

export function comparison(result: Comparison, nameA: string, nameB: string): HTMLElement {
  const shown = (m: Money, side: 'a' | 'b') => m[side] === null ? m[`${side}Text`] : money(m[side] as number, result.symbol);
  const largest = Math.max(0, ...result.stages.flatMap((s) => [s.total.a ?? 0, s.total.b ?? 0]));
  const share = (v: number | null) => largest > 0 && v !== null && Number.isFinite(v) ? (v / largest).toFixed(4) : '0';
  const table = (caption: string, heads: string[], rows: (string | HTMLElement)[][]) =>
    h('div', { class: 'table-scroll' }, h('table', { class: 'compare' },
      h('caption', { class: 'visually-hidden', text: caption }),
      h('thead', {}, h('tr', {}, heads.map((x, i) => h('th', { scope: 'col', class: i ? 'num' : '', text: x })))),
      h('tbody', {}, rows.map((r) => h('tr', {}, r.map((x, i) => i === 0 ? h('th', { scope: 'row' }, x) : h('td', { class: 'num' }, x)))))));
  const items = [...result.items].sort((x, y) => Math.abs(y.cost.difference ?? 0) - Math.abs(x.cost.difference ?? 0)).slice(0, 12);
  return h('div', { class: 'comparison' },
    h('h3', { text: 'Grand total' }),
    h('p', { class: 'compare-total', text: `${nameA}: ${shown(result.grandTotal, 'a')} · ${nameB}: ${shown(result.grandTotal, 'b')} · difference ${result.grandTotal.differenceText}` }),
    h('h3', { text: 'Rooms' }),
    table('Rooms', ['Room', nameA, nameB], result.rooms.filter((r) => r.a.ticked || r.b.ticked).map((r) => [r.name, r.a.text, r.b.text])),
    h('h3', { text: 'Stage totals' }),
    h('ol', { class: 'chart pairs', 'aria-label': 'Stage totals side by side' }, result.stages.map((s) => h('li', { class: 'pair' },
      h('span', { class: 'bar-name', text: s.name }),
      h('span', { class: 'pair-bars', 'aria-hidden': 'true' },
        h('span', { class: 'bar-track' }, h('span', { class: 'bar', style: `--share:${share(s.total.a)}` })),
        h('span', { class: 'bar-track' }, h('span', { class: 'bar second', style: `--share:${share(s.total.b)}` }))),
      h('span', { class: 'bar-figure', text: `${shown(s.total, 'a')} / ${shown(s.total, 'b')} (${s.total.percentText})` })))),
    items.length ? h('h3', { text: 'Items whose cost differs most' }) : null,
    items.length ? table('Items whose cost differs most', ['Item', nameA, nameB, 'Difference'],
      items.map((i) => [i.name, shown(i.cost, 'a'), shown(i.cost, 'b'), i.cost.differenceText])) : null);
}
