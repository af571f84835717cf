// Money and dates on screen in the person's own form. Only what is shown is changed: every text
// that is shared, copied or saved is the engine's, byte for byte.
// Made on first use: a locale's forms take a while to load, and the start should not wait.
const once = <T>(make: () => T) => { let made: T | undefined; return () => (made ??= make()); };
const numberForm = once(() => new Intl.NumberFormat(undefined, { minimumFractionDigits: 2, maximumFractionDigits: 2 }));
const dateForm = once(() => new Intl.DateTimeFormat(undefined, { dateStyle: 'short', timeStyle: 'short' }));
const dayForm = once(() => new Intl.DateTimeFormat(undefined, { dateStyle: 'short', timeZone: 'UTC' }));
const quantityForm = once(() => new Intl.NumberFormat(undefined, { maximumFractionDigits: 3 }));

// An amount in the price book's symbol with the locale's separators; a figure that is no
// number is shown as the engine writes it.
export function money(value: number, symbol: string): string {
  if (!Number.isFinite(value)) return symbol + 'NaN';
  return (value < 0 ? '-' : '') + symbol + numberForm().format(Math.abs(value));
}

// The engine's money text ("$8296.35", "R 12.5", "$NaN", or "" for an empty house) in the locale's form.
export function moneyText(engineText: string, symbol: string): string {
  if (!engineText.startsWith(symbol)) return engineText;
  const figure = engineText.slice(symbol.length).trim();  // "R 12.5" has a blank
  if (!/^-?\d+(\.\d+)?$/.test(figure)) return engineText;
  return money(Number(figure), symbol);
}

export const when = (ms: number) => dateForm().format(new Date(ms));
// A price book's YYYY-MM-DD in the locale's short form.
export const day = (isoDay: string) => /^\d{4}-\d\d-\d\d$/.test(isoDay) ? dayForm().format(new Date(isoDay + 'T00:00:00Z')) : isoDay;
export const quantity = (value: number | null) => value !== null && Number.isFinite(value) ? quantityForm().format(value) : '—';
