// Sharing a text exactly as the engine gives it: copied, handed to the platform's share sheet
// where there is one, or kept as a file.
import { download, h, toast } from '../dom';

export function shareTools(title: string, text: () => string, fileName: string) {
  const copy = h('button', { type: 'button', text: 'Copy', onclick: async () => {
    try {
      await navigator.clipboard.writeText(text());
      toast('Copied.');
    } catch {
      toast('The browser did not allow copying; select the text and copy it instead.');
    }
  } });
  const share = 'share' in navigator
    ? h('button', { type: 'button', text: 'Share…', onclick: () => navigator.share({ title, text: text() }).catch(() => undefined) })
    : null;
  const keep = h('button', { type: 'button', text: 'Save as file', onclick: () => download(fileName, 'text/plain;charset=utf-8', text()) });
  return h('div', { class: 'toolbar', role: 'toolbar', 'aria-label': `Share the ${title.toLowerCase()}` }, copy, share, keep);
}
