// One keystroke as WebAssembly under node, for callgrind to count (bench/wasm-callgrind.sh): the
// web app's keystroke through the browser module (module), or the engine's alone in the bench
// module (engine). After a warm-up long enough for V8 to reach its optimised code, each round of
// count keystrokes lies between two calls of process.cpuUsage(), which end in the C library's
// getrusage: callgrind, told to dump there, gives each round's instructions on their own.
//   node --no-liftoff bench/wasm/callgrind.mjs WASM_DIR module|engine COUNT ROUNDS
import fs from 'node:fs';
import path from 'node:path';
import { house, lengths, mainBedroomRow, width } from './typing.mjs';

const [dir, side, countText, roundsText] = process.argv.slice(2);
const count = Number(countText), rounds = Number(roundsText);
const bytes = (name) => fs.readFileSync(path.join(dir, name));
const mark = () => process.cpuUsage();

let type;
if (side === 'module') {
  const { default: createKorvaneEngine } = await import(path.resolve(dir, 'korvane-engine.mjs'));
  const e = new (await createKorvaneEngine({ wasmBinary: bytes('korvane-engine.wasm') })).Estimate();
  for (const [row, length, w] of house) e.edit(row - 18, true, length, w);
  let total = '';
  type = (n) => {
    for (let i = 0; i < n; ++i) {
      e.edit(mainBedroomRow - 18, true, lengths[i & 1], width);
      total = e.totalText();
    }
    return total;
  };
} else if (side === 'engine') {
  const { default: createKeystrokeBench } = await import(path.resolve(dir, 'bench/korvane-keystroke-bench.mjs'));
  const bench = await createKeystrokeBench({ wasmBinary: bytes('bench/korvane-keystroke-bench.wasm') });
  type = (n) => bench._keystrokes(n);
} else {
  throw new Error(`callgrind.mjs: module or engine, not ${side}`);
}
// Long enough a warm-up that no round is charged for the optimising compiler, nor for the young
// generation of the heap growing to its size.
type(10 * count);
for (let r = 0; r < rounds; ++r) {
  mark();
  type(count);
}
mark();
