// Evaluates an explanation's formula with its numbers in place: + - * / with the usual
// precedence, left to right, brackets, unary minus, and roundup(x, digits), which rounds away
// from 0 as a spreadsheet's ROUNDUP does.
export function evaluate(text) {
  const tokens = text.match(/\d+(\.\d+)?(e[+-]?\d+)?|NaN|Infinity|[A-Za-z_]+|[-+*/(),]/g) ?? [];
  let at = 0;
  const peek = () => tokens[at];
  const take = (expected) => {
    const t = tokens[at++];
    if (expected && t !== expected) throw new Error(`expected ${expected} at ${at} in ${text}, got ${t}`);
    return t;
  };
  const primary = () => {
    const t = take();
    if (t === '(') { const v = sum(); take(')'); return v; }
    if (t === '-') return -primary();
    if (t === 'roundup') {
      take('(');
      const x = sum();
      take(',');
      const digits = sum();
      take(')');
      const scale = 10 ** digits;
      return Math.sign(x) * Math.ceil(Math.abs(x) * scale) / scale;
    }
    const n = Number(t);
    if (Number.isNaN(n) && t !== 'NaN') throw new Error(`unknown ${t} in ${text}`);
    return n;
  };
  const product = () => {
    let v = primary();
    while (peek() === '*' || peek() === '/') v = take() === '*' ? v * primary() : v / primary();
    return v;
  };
  const sum = () => {
    let v = product();
    while (peek() === '+' || peek() === '-') v = take() === '+' ? v + product() : v - product();
    return v;
  };
  const value = sum();
  if (at !== tokens.length) throw new Error(`left over after ${at} in ${text}`);
  return value;
}
