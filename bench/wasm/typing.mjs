// The keystroke of korvane-bench's FullChain (bench/keystroke.h) as the web app makes it, through
// the browser module: the same four-bedroom house, then the main bedroom's length typed as 4.5 and
// 4.6 in turn, each edit followed by the new total text, which the page shows. Shared by node and
// the Chromium page of keystroke.mjs, so that both time the very same loop.

// bench/keystroke.h's sampleHouse: [worksheet row, length, width], all ticked.
export const house = [[18, '2.4', '1.8'], [19, '2.2', '1.6'], [20, '4.5', '3.6'], [21, '3.6', '3.2'], [22, '3.4', '3'],
  [23, '3.2', '3'], [27, '6', '4.8'], [29, '4.2', '3'], [32, '3.6', '3.2'], [33, '6', '2'], [35, '6', '6']];
export const mainBedroomRow = 20, lengths = ['4.5', '4.6'], width = '3.6';
const mainBedroom = mainBedroomRow - 18;

// Nanoseconds per keystroke, the median of rounds of count keystrokes after a warm-up; and the
// two totals the keystrokes gave, for the caller to hold to the native ones.
export function typeKeystrokes(engine, rounds, count) {
  const e = new engine.Estimate();
  for (const [row, length, w] of house) e.edit(row - 18, true, length, w);
  let total = "";
  const type = (n) => {
    for (let i = 0; i < n; ++i) {
      e.edit(mainBedroom, true, lengths[i & 1], width);
      total = e.totalText();
    }
  };
  // A whole round first: the loop and the wrappers it calls reach their optimised code.
  type(count);
  const times = [];
  for (let r = 0; r < rounds; ++r) {
    const start = performance.now();
    type(count);
    times.push(((performance.now() - start) * 1e6) / count);
  }
  const totals = lengths.map((length) => (e.edit(mainBedroom, true, length, width), e.totalText()));
  e.delete();
  times.sort((a, b) => a - b);
  return { ns: times[Math.floor(rounds / 2)], totals };
}
