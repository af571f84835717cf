// The estimator: the eighteen room rows, each a tick box and two size fields with the engine's
// notes beneath them, and the tools for undo, redo, clear and save.
import { h, show, toast } from '../dom';
import type { App } from '../app';
import type { Note, RoomState } from '../engine';

export function estimatorScreen(app: App, container: HTMLElement, focus?: string) {
  const { estimate, engine } = app;
  const names = engine.roomNames();
  const undo = h('button', { type: 'button', text: 'Undo', onclick: () => estimate.undo(), 'aria-keyshortcuts': 'Control+Z' });
  const redo = h('button', { type: 'button', text: 'Redo', onclick: () => estimate.redo(), 'aria-keyshortcuts': 'Control+Shift+Z' });
  const clear = h('button', { type: 'button', text: 'Clear', onclick: () => {
    if (estimate.isEmpty) return;
    estimate.clear();
    toast('The rooms were cleared. Undo brings them back.');
  } });
  const save = h('button', { type: 'button', class: 'primary', text: 'Save…', onclick: () => app.saveDialog() });

  const rows = names.map((name, index) => roomRow(app, name, index));
  const title = h('h2', { class: 'screen-title' });
  show(container,
    title,
    h('div', { class: 'toolbar', role: 'toolbar', 'aria-label': 'Estimate' }, undo, redo, clear, save),
    h('p', { class: 'hint', text: 'Tick each room the house will have and type its length and width in metres.' }),
    h('div', { class: 'rooms' }, rows.map((r) => r.element)));

  const refresh = () => {
    title.textContent = estimate.name ? `Rooms of ${estimate.name}` : 'Rooms';
    undo.disabled = !estimate.canUndo;
    redo.disabled = !estimate.canRedo;
    rows.forEach((r, i) => r.update(estimate.rows[i]));
  };
  refresh();
  if (focus) container.querySelector<HTMLElement>(`[aria-label="${CSS.escape(focus)}"]`)?.focus();
  return estimate.onChange(refresh);
}

function roomRow(app: App, name: string, index: number) {
  const { estimate, engine } = app;
  const id = `room-${index}`;
  const tick = h('input', { type: 'checkbox', id: `${id}-tick` });
  const field = (which: 'length' | 'width') => h('input', {
    type: 'text', inputmode: 'decimal', autocomplete: 'off', spellcheck: false, id: `${id}-${which}`,
    'aria-label': `${name} ${which}`, 'aria-describedby': `${id}-${which}-note`,
  });
  const length = field('length');
  const width = field('width');
  const note = (which: string) => h('p', { class: 'note', id: `${id}-${which}-note` });
  const lengthNote = note('length');
  const widthNote = note('width');
  const rowNote = h('p', { class: 'note row-note', id: `${id}-row-note` });
  const current = (): RoomState => ({ ticked: tick.checked, length: length.value, width: width.value });
  tick.addEventListener('change', () => estimate.edit(index, current()));
  length.addEventListener('input', () => estimate.edit(index, current(), 'length'));
  width.addEventListener('input', () => estimate.edit(index, current(), 'width'));

  const element = h('div', { class: 'room', role: 'group', 'aria-labelledby': `${id}-name` },
    h('label', { class: 'room-name', for: `${id}-tick` }, tick, h('span', { id: `${id}-name`, text: name })),
    h('div', { class: 'sizes' },
      h('div', { class: 'size' }, h('span', { class: 'size-label', 'aria-hidden': 'true', text: 'Length m' }), length, lengthNote),
      h('span', { class: 'by', 'aria-hidden': 'true', text: '×' }),
      h('div', { class: 'size' }, h('span', { class: 'size-label', 'aria-hidden': 'true', text: 'Width m' }), width, widthNote)),
    rowNote);
  tick.setAttribute('aria-describedby', rowNote.id);

  const setNote = (input: HTMLInputElement, target: HTMLElement, n: Note) => {
    target.textContent = n.text;
    target.className = `note ${n.kind}`;
    if (n.kind === 'error') input.setAttribute('aria-invalid', 'true');
    else input.removeAttribute('aria-invalid');
  };
  let shown: RoomState | undefined;
  const update = (row: RoomState) => {
    // Only a row whose state changed asks the engine for its notes again.
    if (shown && shown.ticked === row.ticked && shown.length === row.length && shown.width === row.width) return;
    shown = { ...row };
    if (tick.checked !== row.ticked) tick.checked = row.ticked;
    if (length.value !== row.length) length.value = row.length;
    if (width.value !== row.width) width.value = row.width;
    setNote(length, lengthNote, engine.sizeNote(row.length, row.ticked));
    setNote(width, widthNote, engine.sizeNote(row.width, row.ticked));
    const own = engine.roomNote(row);
    rowNote.textContent = own.text;
    rowNote.className = `note row-note ${own.kind}`;
    element.classList.toggle('ticked', row.ticked);
  };
  return { element, update };
}
