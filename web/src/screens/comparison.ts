// Two saves side by side, as the engine's comparison gives them: each list of records as a
// table whose columns are the records' fields, each single value as a line.
import { h } from '../dom';
import type { App } from '../app';
import type { Comparison } from '../engine';

const label = (key: string) => key.charAt(0).toUpperCase() + key.slice(1).replace(/([a-z])([A-Z])/g, '$1 $2').toLowerCase();
const cell = (value: unknown) => value === null || value === undefined ? '—' : typeof value === 'number' ? String(value) : typeof value === 'object' ? JSON.stringify(value) : String(value);

export function comparison(_app: App, result: Comparison, nameA: string, nameB: string): HTMLElement {
  const rename = (key: string) => key === 'a' || key === 'A' ? nameA : key === 'b' || key === 'B' ? nameB : label(key);
  const parts: HTMLElement[] = [];
  const singles: [string, unknown][] = [];
  for (const [key, value] of Object.entries(result)) {
    if (Array.isArray(value) && value.every((v) => v && typeof v === 'object' && !Array.isArray(v))) {
      const columns = [...new Set(value.flatMap((v) => Object.keys(v as object)))];
      parts.push(h('section', {},
        h('h3', { text: label(key) }),
        h('div', { class: 'table-scroll' }, h('table', { class: 'compare' },
          h('thead', {}, h('tr', {}, columns.map((c) => h('th', { scope: 'col', text: rename(c) })))),
          h('tbody', {}, value.map((v) => h('tr', {}, columns.map((c) => {
            const x = (v as Record<string, unknown>)[c];
            return h('td', { class: typeof x === 'number' ? 'num' : '', text: cell(x) });
          }))))))));
    } else if (value && typeof value === 'object' && !Array.isArray(value)) {
      parts.push(h('section', {}, h('h3', { text: label(key) }), comparison(_app, value as Comparison, nameA, nameB)));
    } else {
      singles.push([key, value]);
    }
  }
  return h('div', { class: 'comparison' },
    singles.length ? h('dl', {}, singles.flatMap(([k, v]) => [h('dt', { text: rename(k) }), h('dd', { text: cell(v) })])) : null,
    parts);
}
