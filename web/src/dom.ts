// A few lines for making elements, so each screen reads as the tree it builds.
type Child = Node | string | null | undefined | false;
type Props = Record<string, unknown>;

export function h<K extends keyof HTMLElementTagNameMap>(tag: K, props: Props = {}, ...children: (Child | Child[])[]): HTMLElementTagNameMap[K] {
  const element = document.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (value === undefined || value === null || value === false) continue;
    if (key.startsWith('on') && typeof value === 'function') element.addEventListener(key.slice(2), value as EventListener);
    else if (key === 'class') element.className = String(value);
    else if (key === 'text') element.textContent = String(value);
    // Through the style object, which the content policy allows where a style attribute is not.
    else if (key === 'style') element.style.cssText = String(value);
    else if (key in element && !key.includes('-')) (element as unknown as Props)[key] = value;
    else element.setAttribute(key, value === true ? '' : String(value));
  }
  for (const child of children.flat()) {
    if (child === null || child === undefined || child === false) continue;
    element.append(child);
  }
  return element;
}

// Replaces what a container shows.
export function show(container: Element, ...children: (Child | Child[])[]) {
  container.replaceChildren(...children.flat().filter((c): c is Node | string => !!c));
}

// A file the person keeps: handed to the browser's download.
export function download(name: string, type: string, text: string) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = h('a', { href: url, download: name, hidden: true });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

// The text of a file the person picks, or undefined when they pick none. A file that is not
// UTF-8 is refused here: decoded leniently, its bad bytes would pass on as other characters.
// A file over maxBytes is refused unread.
export class NotText extends Error {}
export function pickFile(accept: string, maxBytes = Infinity): Promise<{ name: string; text: string } | undefined> {
  return new Promise((resolve, reject) => {
    const input = h('input', { type: 'file', accept, hidden: true });
    input.addEventListener('change', async () => {
      const file = input.files?.[0];
      input.remove();
      if (!file) return resolve(undefined);
      if (file.size > maxBytes) return reject(new NotText(`${file.name} is larger than ${maxBytes} bytes`));
      try {
        resolve({ name: file.name, text: new TextDecoder('utf-8', { fatal: true }).decode(await file.arrayBuffer()) });
      } catch {
        reject(new NotText(`${file.name} is not UTF-8 text`));
      }
    });
    input.addEventListener('cancel', () => { input.remove(); resolve(undefined); });
    document.body.append(input);
    input.click();
  });
}

// A short message that a screen reader reads and that goes by itself.
export function toast(text: string) {
  // One at a time, above the tab bar, so that a message never covers what it talks about.
  document.querySelectorAll('.toast').forEach((t) => t.remove());
  const note = h('p', { class: 'toast', role: 'status', text });
  document.body.append(note);
  setTimeout(() => note.remove(), 6000);
}
