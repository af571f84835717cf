// The estimate on screen: the eighteen rows as typed, handed to the engine on every edit, with
// undo and redo of room edits and the rows kept across a closed tab.
import type { Engine, RoomState } from './engine';
import { values } from './store';

const keptKey = 'kept-work';
const emptyRow = (): RoomState => ({ ticked: false, length: '', width: '' });
const same = (a: RoomState[], b: RoomState[]) => a.every((r, i) => r.ticked === b[i].ticked && r.length === b[i].length && r.width === b[i].width);

// Which field an edit typed into, so that typing one word is one step of undo.
interface Typing { row: number; field: 'length' | 'width'; at: number }
// One step of undo: the rows, and the name of the save they came from (a clear drops it).
interface Step { rows: RoomState[]; name: string }

export class Estimate {
  rows: RoomState[];
  name = '';            // the save it came from, or ''
  private undoStack: Step[] = [];
  private redoStack: Step[] = [];
  private typing?: Typing;
  private listeners = new Set<() => void>();
  private keepTimer = 0;

  constructor(readonly engine: Engine) {
    this.rows = engine.roomNames().map(emptyRow);
  }

  onChange(listener: () => void) { this.listeners.add(listener); return () => this.listeners.delete(listener); }
  get canUndo() { return this.undoStack.length > 0; }
  get canRedo() { return this.redoStack.length > 0; }
  get isEmpty() { return this.rows.every((r) => !r.ticked && !r.length && !r.width); }

  // One keystroke or tick. A typed word is one step: a new step starts with another field,
  // after a blank, after a pause, or with a tick.
  edit(index: number, row: RoomState, field?: 'length' | 'width') {
    const now = performance.now();
    const typed = field ? row[field] : '';
    const continues = field !== undefined && this.typing?.row === index && this.typing.field === field
      && now - this.typing.at < 1500 && !typed.endsWith(' ');
    if (!continues) this.step();
    this.typing = field ? { row: index, field, at: now } : undefined;
    this.rows = this.rows.map((r, i) => i === index ? { ...row } : r);
    this.engine.edit(index, row);
    this.changed();
  }

  // Every row at once (a clear, a load, an undo): one step of its own.
  replace(rows: RoomState[], asStep = true) {
    if (asStep && !same(rows, this.rows)) this.step();
    this.typing = undefined;
    // Back to no room at all is the engine's clear, which has no total, as at the start.
    if (rows.every((r) => !r.ticked && !r.length && !r.width)) {
      this.engine.clear();
      this.rows = rows.map((r) => ({ ...r }));
      this.changed();
      return;
    }
    rows.forEach((row, i) => {
      const r = this.rows[i];
      if (r.ticked !== row.ticked || r.length !== row.length || r.width !== row.width) this.engine.edit(i, row);
    });
    this.rows = rows.map((r) => ({ ...r }));
    this.changed();
  }

  // A cleared form is no longer the save it came from.
  clear() {
    this.replace(this.rows.map(emptyRow));
    this.rename('');
  }

  // The save the rows now are: after a save or an open, or none after a clear.
  rename(name: string) {
    this.name = name;
    this.changed();
  }

  // Reads a save text into the rows; throws the engine's reason when it is refused.
  load(text: string, name: string) {
    const before = this.rows;
    this.engine.load(text);
    // A size the save holds as 0 (every unticked room's) shows empty, as a cleared field does,
    // so that what is typed next is the size itself rather than "05"; empty reads as 0 all the same.
    const loaded = this.engine.rows().map((r, i) => {
      const shown = { ...r, length: r.length === '0' ? '' : r.length, width: r.width === '0' ? '' : r.width };
      if (shown.length !== r.length || shown.width !== r.width) this.engine.edit(i, shown);
      return shown;
    });
    this.rows = before;
    this.replace(loaded);
    this.rename(name);
  }

  undo() { this.travel(this.undoStack, this.redoStack); }
  redo() { this.travel(this.redoStack, this.undoStack); }

  private travel(from: Step[], to: Step[]) {
    const back = from.pop();
    if (!back) return;
    to.push({ rows: this.rows, name: this.name });
    this.name = back.name;
    this.replace(back.rows, false);
  }

  private step() {
    this.undoStack.push({ rows: this.rows, name: this.name });
    if (this.undoStack.length > 500) this.undoStack.shift();
    this.redoStack = [];
  }

  private changed() {
    for (const listener of this.listeners) listener();
    clearTimeout(this.keepTimer);
    this.keepTimer = window.setTimeout(() => this.keep(), 150);
  }

  // Kept as typed (so "4,5" comes back as "4,5"), beside the saves and never listed with them.
  keep() {
    clearTimeout(this.keepTimer);
    return this.isEmpty ? values.remove(keptKey) : values.set(keptKey, { rows: this.rows, name: this.name });
  }

  static kept() { return values.get<{ rows: RoomState[]; name: string }>(keptKey); }
}
