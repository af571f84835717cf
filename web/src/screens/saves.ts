// The saved estimates, newest first with their rooms and today's total: open, rename, copy,
// delete, compare two, and move a save to or from a file in the app's save format.
import { download, h, pickFile, show, toast } from '../dom';
import type { App } from '../app';
import { moneyText, when } from '../format';
import { saves, type SavedEstimate } from '../store';
import { comparison } from './comparison';

// The app's and the command line's file name for a save: KORVANE-NAME-HISTORY.txt.
const fileName = (name: string) => `KORVANE-${name.replace(/[\\/:*?"<>|]/g, '_')}-HISTORY.txt`;
const nameOfFile = (file: string) => /^KORVANE-(.+)-HISTORY\.txt$/i.exec(file)?.[1] ?? file.replace(/\.[^.]*$/, '');

export function savesScreen(app: App, container: HTMLElement) {
  const list = h('ul', { class: 'saves' });
  const status = h('p', { class: 'hint', role: 'status' });
  const question = h('div', { class: 'question' });  // an import that would replace a save asks here
  const chosen = new Set<number>();
  const compare = h('button', { type: 'button', text: 'Compare the two ticked', disabled: true, onclick: () => {
    const [a, b] = [...chosen];
    location.hash = `#/compare/${a}/${b}`;
  } });

  const render = async () => {
    const all = await saves.all();
    status.textContent = all.length ? `${all.length} saved, newest first.` : 'No saved estimates yet: save one from the estimator.';
    show(list, all.map((save) => saveRow(app, save, chosen, () => { compare.disabled = chosen.size !== 2; }, render)));
    compare.disabled = chosen.size !== 2;
  };

  show(container,
    h('h2', { class: 'screen-title', text: 'Saved estimates' }),
    h('div', { class: 'toolbar', role: 'toolbar', 'aria-label': 'Saved estimates' },
      h('button', { type: 'button', text: 'Import a save…', onclick: () => importSave() }),
      compare),
    question, status, list);
  void render();

  // A save file from elsewhere (this page's export, the app's, the command line's) is taken
  // whole or not at all: a damaged or oversized file is refused with the reason, and a save of
  // the same name is replaced only when the person says so.
  async function importSave() {
    show(question);
    const file = await pickFile('.txt,text/plain', app.engine.maxSaveBytes)
      .catch((e: Error) => { toast(`${e.message}: it is no save. Nothing was imported.`); return undefined; });
    if (!file) return;
    const text = file.text.replace(/\r?\n$/, '');
    const problem = app.engine.saveProblem(text);
    if (problem) {
      toast(`${file.name} was not imported. ${problem}`);
      return;
    }
    const name = nameOfFile(file.name);
    const same = (await saves.all()).find((s) => s.name === name);
    if (!same) {
      await saves.add(name, text);
      toast(`Imported ${file.name}.`);
      await render();
      return;
    }
    const keep = h('button', { type: 'button', text: 'Keep it', onclick: () => {
      show(question);
      toast(`Nothing was imported: ${name} is as it was.`);
    } });
    show(question, h('div', { class: 'toolbar', role: 'group', 'aria-label': `Replace ${name}?` },
      h('span', { text: `A save is already called ${name}. Replace it with ${file.name}?` }),
      h('button', { type: 'button', class: 'danger', text: 'Replace', onclick: async () => {
        show(question);
        await saves.put({ ...same, text, saved: Date.now() });
        toast(`Replaced ${name} with ${file.name}.`);
        await render();
      } }),
      keep));
    keep.focus();
  }
}

function saveRow(app: App, save: SavedEstimate, chosen: Set<number>, picked: () => void, changed: () => Promise<void>) {
  let summary: { rooms: string[]; total: string };
  try {
    summary = app.engine.summarise(save.text);
  } catch (e) {
    summary = { rooms: [`This save cannot be read: ${(e as Error).message}`], total: '' };
  }
  const title = h('h3', { class: 'save-name', text: save.name });
  const pick = h('input', { type: 'checkbox', 'aria-label': `Compare ${save.name}`, checked: chosen.has(save.id) });
  pick.addEventListener('change', () => { if (pick.checked) chosen.add(save.id); else chosen.delete(save.id); picked(); });
  const actions = h('div', { class: 'toolbar' },
    h('button', { type: 'button', text: 'Open', 'aria-label': `Open ${save.name}`, onclick: () => {
      try {
        app.estimate.load(save.text, save.name);
        location.hash = '#/';
      } catch (e) {
        toast(`${save.name} cannot be opened: ${(e as Error).message}`);
      }
    } }),
    h('button', { type: 'button', text: 'Rename', 'aria-label': `Rename ${save.name}`, onclick: () => rename() }),
    h('button', { type: 'button', text: 'Copy', 'aria-label': `Copy ${save.name}`, onclick: async () => {
      await saves.add(`${save.name} (copy)`, save.text);
      await changed();
    } }),
    h('button', { type: 'button', text: 'Export', 'aria-label': `Export ${save.name}`, onclick: () => download(fileName(save.name), 'text/plain;charset=utf-8', save.text) }),
    h('button', { type: 'button', class: 'danger', text: 'Delete', 'aria-label': `Delete ${save.name}`, onclick: () => confirmDelete() }));
  const item = h('li', { class: 'save' },
    h('div', { class: 'save-head' }, pick, title, h('span', { class: 'save-total', text: moneyText(summary.total, app.symbol) })),
    h('p', { class: 'save-when', text: when(save.saved) }),
    h('p', { class: 'save-rooms', text: summary.rooms.length ? summary.rooms.join(', ') : 'No rooms' }),
    actions);

  function rename() {
    const input = h('input', { type: 'text', value: save.name, 'aria-label': `New name for ${save.name}`, maxlength: 80 });
    const form = h('form', { class: 'rename', onsubmit: async (event: Event) => {
      event.preventDefault();
      const name = input.value.trim();
      if (!name) { input.setAttribute('aria-invalid', 'true'); return; }
      await saves.put({ ...save, name, saved: Date.now() });
      await changed();
      toast(`Renamed ${name}.`);
    } }, input, h('button', { type: 'submit', class: 'primary', text: 'Rename' }),
      h('button', { type: 'button', text: 'Cancel', onclick: () => void changed() }));
    actions.replaceWith(form);
    input.select();
  }
  function confirmDelete() {
    const question = h('div', { class: 'toolbar', role: 'group', 'aria-label': `Delete ${save.name}?` },
      h('span', { text: `Delete ${save.name}?` }),
      h('button', { type: 'button', class: 'danger', text: 'Delete', onclick: async () => {
        await saves.remove(save.id);
        chosen.delete(save.id);
        await changed();
        toast(`${save.name} deleted.`);
      } }),
      h('button', { type: 'button', text: 'Keep it', onclick: () => void changed() }));
    actions.replaceWith(question);
    (question.querySelector('button.danger') as HTMLButtonElement).focus();
  }
  return item;
}

export function compareScreen(app: App, container: HTMLElement, ids = '') {
  const [a, b] = ids.split('/').map(Number);
  void saves.all().then((all) => {
    const first = all.find((s) => s.id === a);
    const second = all.find((s) => s.id === b);
    if (!first || !second) {
      show(container, h('h2', { class: 'screen-title', text: 'Compare' }), h('p', { text: 'One of the two saves is gone.' }));
      return;
    }
    show(container, h('h2', { class: 'screen-title', text: `${first.name} and ${second.name}` }),
      comparison(app.engine.compare(first.text, second.text), first.name, second.name),
      h('p', {}, h('a', { href: '#/saves', text: 'Back to the saves' })));
  });
}
