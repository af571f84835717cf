// The enquiry: the schedule of this house with the person's e-mail address and an optional
// question, posted to the server that served the app. Made offline, it is kept and sent later.
import { h, show, toast } from '../dom';
import type { App } from '../app';
import { outbox, values } from '../store';

const endpoint = '/app.php';
const formKey = 'enquiry-form';

export type Outcome = { sent: true; words: string } | { sent: false; kept: boolean; words: string };

// What the server's answer means, in words.
function answerInWords(status: number, body: string, retryAfter: string | null): Outcome {
  if (status === 200 && body.trim() === '1') return { sent: true, words: 'Thank you: the maker has your enquiry and will answer by e-mail.' };
  if (status === 200 && body.trim() === '0') return { sent: false, kept: false, words: 'The maker could not take it: check the e-mail address and send it again.' };
  if (status === 429) return { sent: false, kept: false, words: `Too many enquiries from here just now: send it again in ${retryAfter ?? 'a few'} seconds.` };
  if (status === 503) return { sent: false, kept: false, words: 'The maker\'s server could not store it just now: send it again in a moment.' };
  return { sent: false, kept: false, words: `The server answered ${status}${body.trim() ? ': ' + body.trim().slice(0, 200) : ''}. Send it again later.` };
}

function post(email: string, message: string) {
  return fetch(endpoint, {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({ email, message }).toString(),
    cache: 'no-store',
  });
}

// Sends what is in the enquiry form, or keeps it when there is no network.
export async function sendEnquiry(email: string, message: string): Promise<Outcome> {
  let reply: Response;
  try {
    reply = await post(email, message);
  } catch {
    await outbox.add(email, message);
    return { sent: false, kept: true, words: 'You are offline: the enquiry is kept on this device and goes by itself when the server can be reached.' };
  }
  return answerInWords(reply.status, await reply.text(), reply.headers.get('Retry-After'));
}

let sending = false;
// Tries each kept enquiry once; stops at the first that still finds no network.
export async function sendWaiting() {
  if (sending) return;
  sending = true;
  try {
    for (const waiting of await outbox.all()) {
      let reply: Response;
      try {
        reply = await post(waiting.email, waiting.message);
      } catch {
        return;
      }
      const outcome = answerInWords(reply.status, await reply.text(), reply.headers.get('Retry-After'));
      if (reply.status === 429 || reply.status === 503) return;  // kept, tried again later
      await outbox.remove(waiting.id);
      toast(outcome.sent ? 'Your enquiry made offline has been sent. ' + outcome.words : 'Your enquiry made offline was refused. ' + outcome.words);
    }
  } finally {
    sending = false;
  }
}

// The message is the markup the maker's script takes; on screen it is read as plain lines. The
// parser only reads it: nothing in a parsed document runs, and only its text is shown.
function readable(markup: string) {
  const doc = new DOMParser().parseFromString(markup.replace(/<hr\s*\/?>/gi, '\n'), 'text/html');
  return (doc.body.textContent ?? '').split('\n').map((line) => line.replace(/\s+/g, ' ').trim()).filter(Boolean).join('\n');
}

export function enquiryScreen(app: App, container: HTMLElement) {
  const email = h('input', { type: 'email', id: 'enquiry-email', required: true, autocomplete: 'email', 'aria-describedby': 'enquiry-answer' });
  const question = h('textarea', { id: 'enquiry-question', rows: 4, maxlength: 4000 });
  const answer = h('p', { id: 'enquiry-answer', class: 'answer', role: 'status', 'aria-live': 'polite' });
  const schedule = app.engine.enquiry();
  const send = h('button', { type: 'submit', class: 'primary', text: 'Send the enquiry' });
  void values.get<{ email: string; question: string }>(formKey).then((kept) => {
    if (kept && !email.value && !question.value) { email.value = kept.email; question.value = kept.question; }
  });
  const keep = () => void values.set(formKey, { email: email.value, question: question.value });
  email.addEventListener('input', keep);
  question.addEventListener('input', keep);

  const form = h('form', { class: 'enquiry', novalidate: true, onsubmit: async (event: Event) => {
    event.preventDefault();
    if (!email.checkValidity() || !email.value.trim()) {
      email.setAttribute('aria-invalid', 'true');
      answer.textContent = 'Type your e-mail address, e.g. ann@example.com, so the maker can answer.';
      answer.className = 'answer error';
      email.focus();
      return;
    }
    email.removeAttribute('aria-invalid');
    send.disabled = true;
    answer.textContent = 'Sending…';
    answer.className = 'answer';
    const asked = question.value.trim();
    const outcome = await sendEnquiry(email.value.trim(), asked ? `${schedule}\n\n${asked}` : schedule);
    send.disabled = false;
    answer.textContent = outcome.words;
    answer.className = `answer ${outcome.sent ? 'sent' : outcome.kept ? 'kept' : 'error'}`;
    if (outcome.sent || outcome.kept) { question.value = ''; keep(); }
  } },
    h('label', { for: 'enquiry-email', text: 'Your e-mail address' }), email,
    h('label', { for: 'enquiry-question', text: 'Your question (optional)' }), question,
    send, answer);
  show(container,
    h('h2', { class: 'screen-title', text: 'Send an enquiry' }),
    form,
    h('h3', { text: 'The rooms the maker receives' }),
    h('pre', { class: 'report', tabindex: 0, 'aria-label': 'The rooms the maker receives', text: readable(schedule) || 'No room is ticked.' }));
  if (app.estimate.isEmpty) toast('No room is ticked yet: the enquiry says so.');
}
