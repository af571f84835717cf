// The maker's contact links, from the settings the server hands out with the app.
import { h, show } from '../dom';
import type { App } from '../app';

export interface Settings {
  makerWebAddress: string;
  makerPhoneNumber: string;
  makerEmailAddress: string;
  makerTwitterPage: string;
  makerFacebookPage: string;
  storePageAddress: string;
}

export function contactScreen(app: App, container: HTMLElement) {
  const s = app.settings;
  const link = (href: string, title: string, shown: string) =>
    h('li', {}, h('a', { href, class: 'menu-entry', rel: 'noopener' }, h('strong', { text: title }), h('span', { text: shown })));
  show(container,
    h('h2', { class: 'screen-title', text: 'Contact the maker' }),
    h('ul', { class: 'menu' },
      link(`tel:${s.makerPhoneNumber}`, 'Call', s.makerPhoneNumber),
      link(`sms:${s.makerPhoneNumber}`, 'Send a text message', s.makerPhoneNumber),
      link(`mailto:${s.makerEmailAddress}`, 'Write an e-mail', s.makerEmailAddress),
      link(s.makerWebAddress, 'Web site', s.makerWebAddress),
      link(s.makerTwitterPage, 'Twitter', s.makerTwitterPage),
      link(s.makerFacebookPage, 'Facebook', s.makerFacebookPage),
      link(s.storePageAddress, 'The app in the store', 'Rate or share the app')),
    h('p', {}, h('a', { href: '#/enquiry', text: 'Send an enquiry about this house' })));
}
