// Native and WebAssembly side by side on generated houses: every text the browser module gives,
// and every command of the command line under node, must be byte for byte the native program's.
//   node tests/wasm/nativevswasm.mjs NATIVE_CLI WASM_DIR [HOUSES] [CLI_HOUSES]
// HOUSES go through the browser module (WASM_DIR/korvane-engine.mjs) against the native CLI;
// the first CLI_HOUSES of them also through WASM_DIR/korvane-estimate, stdout, stderr and exit
// code. Prints the counts compared and each difference; exits 1 on any.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [nativeCli, wasmDir, houseArg = '240', cliArg = '24'] = process.argv.slice(2);
const houseCount = Number(houseArg), cliHouses = Number(cliArg);
const wasmCli = path.join(wasmDir, 'korvane-estimate');
const { default: createKorvaneEngine } = await import(path.resolve(wasmDir, 'korvane-engine.mjs'));
const engine = await createKorvaneEngine({ wasmBinary: fs.readFileSync(path.join(wasmDir, 'korvane-engine.wasm')) });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-wasm-'));

// A fixed sequence, so that a difference found once is found again.
let seed = 19;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const pick = (list) => list[Math.floor(random() * list.length)];

// Sizes as typed: ordinary ones, and the kinds that are no number, huge, tiny or negative.
const oddSizes = ['', 'abc', '4,5', '12.5m', 'NaN', 'Infinity', '1e300', '-1e300', '1e400', '1e-300', '5e-324', '-4',
  '-0', '0', ' 2.5 ', '+3', '0.0000001', '123456789', '1e21', '.5', '4.', '0x10', '1e', '3.999999999999999999'];
const size = () => (random() < 0.7 ? (0.5 + random() * 8).toFixed(Math.floor(random() * 4)) : pick(oddSizes));
const rooms = engine.roomList();

function house(i) {
  if (i % 3 === 2) {  // a save file, its fields written by hand: unticked rooms keep sizes
    const fields = [];
    for (let k = 0; k < 18; ++k)
      fields.push(size().replace(/-/g, ''), size().replace(/-/g, ''), random() < 0.5 ? 'true' : 'false');
    const file = path.join(work, `KORVANE-house${i}-HISTORY.txt`);
    fs.writeFileSync(file, fields.join('-'));
    return { load: file, saveText: fields.join('-'), args: ['--load', file] };
  }
  const edits = [];
  const n = 1 + Math.floor(random() * 10);
  for (let j = 0; j < n; ++j) edits.push([Math.floor(random() * 18), size(), size()]);
  return { edits, args: edits.flatMap(([k, l, w]) => ['--room', `${rooms[k].row}:${l}:${w}`]) };
}

function run(cli, args) {
  const r = spawnSync(cli, args, { encoding: 'buffer', env: { ...process.env, TZ: 'UTC' } });
  return { out: r.stdout.toString('latin1'), err: r.stderr.toString('latin1'), code: r.status };
}
const utf8 = (s) => Buffer.from(s, 'utf8').toString('latin1');

let compared = 0, differences = 0;
function same(what, ours, theirs) {
  ++compared;
  if (ours === theirs) return;
  if (++differences <= 10) {
    let at = 0;
    while (at < ours.length && ours[at] === theirs[at]) ++at;
    console.log(`differs: ${what} at byte ${at}: wasm ${JSON.stringify(ours.slice(at, at + 60))}, native ${JSON.stringify(theirs.slice(at, at + 60))}`);
  }
}

const explained = () => pick(['39', '57', '104', '150', '212', '4', '8', '15', '36', 'D8', 'AREA 230mm WALLS', 'roof area']);
for (let i = 0; i < houseCount; ++i) {
  const h = house(i);
  const second = Math.floor(random() * 60);
  const what = explained();
  const commands = [['cells'], ['takeoff'], ['costs'], ['enquiry'], ['save'], ['total'], ['bill', '--second', String(second)],
    ['explain', what, '--format', 'json'], ['boq', '--format', 'csv', '--output', '-']];
  const native = commands.map((c) => run(nativeCli, [...h.args, ...c]));

  const e = new engine.Estimate();
  if (h.load) {
    const error = e.load(h.saveText);
    if (error) same(`house ${i} load`, error, '');
  } else {
    for (const [k, l, w] of h.edits) e.edit(k, true, l, w);
  }
  const saved = e.saveText();
  const explainedJson = e.explainJson(what);
  const name = h.load ? `house${i}` : '';
  const module = [e.cells(), e.takeoff(), e.stageCostsText(), e.enquiryText(), saved.text, e.totalText(), e.billText(second),
    explainedJson.text, e.billCsv(name)];
  commands.forEach((c, j) => {
    // After a load the app keeps an unticked room's sizes for the next save, where the command
    // line commits every row; the module is the app's, so its save is held to the CLI's only
    // for typed rooms (the wasm CLI's own save is compared below).
    if (h.load && c[0] === 'save') return;
    const nativeText = native[j].code === 0 ? native[j].out : native[j].err;
    const moduleText = j === 4 && saved.error ? `korvane-estimate: ${saved.error}\n`
      : j === 7 && explainedJson.error ? nativeText : utf8(module[j]);
    same(`house ${i} module ${c[0]} (${h.args.join(' ')})`, moduleText, nativeText);
  });
  e.delete();

  if (i < cliHouses) {
    commands.forEach((c, j) => {
      const w = run(wasmCli, [...h.args, ...c]);
      same(`house ${i} cli ${c.join(' ')} stdout`, w.out, native[j].out);
      same(`house ${i} cli ${c.join(' ')} stderr`, w.err, native[j].err);
      same(`house ${i} cli ${c.join(' ')} exit code`, String(w.code), String(native[j].code));
    });
  }
}

// The declarations the web app is typed against name exactly what the module binds.
{
  const dts = fs.readFileSync(path.join(wasmDir, 'korvane-engine.d.ts'), 'utf8');
  const methods = (name) => [...dts.split(`export interface ${name} {`)[1].split('\n}')[0].matchAll(/^  (\w+)\(/gm)].map((m) => m[1]);
  const e = new engine.Estimate();
  for (const [where, names, bound] of [['Estimate', methods('Estimate'), e], ['KorvaneEngine', methods('KorvaneEngine'), engine]]) {
    const missing = names.filter((n) => typeof bound[n] !== 'function');
    ++compared;
    if (names.length === 0 || missing.length) {
      ++differences;
      console.log(`differs: ${where} in korvane-engine.d.ts names ${missing.join(', ') || 'nothing'} that the module does not bind`);
    }
  }
  const declared = methods('Estimate');
  const unbound = Object.getOwnPropertyNames(Object.getPrototypeOf(e)).filter((n) => !declared.includes(n) && n !== 'constructor'
    && !['isAliasOf', 'clone', 'isDeleted', 'deleteLater'].includes(n));
  ++compared;
  if (unbound.length) {
    ++differences;
    console.log(`differs: the module binds ${unbound.join(', ')} that korvane-engine.d.ts does not declare`);
  }
  e.delete();
}

// A keystroke's own calls (wasm/keystroke.js writes the texts into the module's memory and reads
// the total back): texts beyond ASCII, a text longer than any before it and a short one after it
// in the same buffer, totals of 16 characters and longer (keystroke.js makes up to 16 at once) and
// a short one after them, and a symbol beyond ASCII in the total; the texts as the room keeps
// them, the total and the cells as the native program gives them.
{
  const book = path.join(work, 'euro.json');
  fs.writeFileSync(book, '{"name": "Euro", "symbol": "€", "labour": 0.4, "prices": {"39": 0.21}}');
  const e = new engine.Estimate();
  ++compared;
  if (e.totalText() !== '' || e.edit(18, true, '4', '3') !== false || e.edit(-1, true, '4', '3') !== false) {
    ++differences;
    console.log('differs: a new estimate has a total, or edit takes a k that is no room');
  }
  const edits = [[2, '４.５', '3.6'], [3, 'é4', '½'], [4, '1'.repeat(3000), '3'], [5, '2'.repeat(700) + '.5', '1e3'],
    [4, '4.5', '3'], [6, '😀', '2'], [2, '4.5', '3.6'], [3, '4', '3'], [5, '3', '3'], [6, '2', '2'], [7, '3e4', '1e5'],
    [7, '1e5', '1e5'], [7, '1e30', '1e30'], [7, '0', '0']];
  const args = [];
  for (const [k, length, width] of edits) {
    e.edit(k, true, length, width);
    args.push('--room', `${rooms[k].row}:${length}:${width}`);
    const kept = e.rooms()[k];
    same(`keystroke texts kept by room ${k}`, JSON.stringify([kept.lengthText, kept.widthText]), JSON.stringify([length, width]));
    for (const [what, ours] of [['total', e.totalText()], ['cells', e.cells()]])
      same(`keystroke ${what} after ${JSON.stringify([k, length.slice(0, 12), width])}`, utf8(ours), run(nativeCli, [...args, what]).out);
  }
  const refused = e.setPriceBook(fs.readFileSync(book, 'utf8'));
  same('keystroke euro book refused', refused, '');
  e.edit(2, true, '4.6', '3.6');
  args.push('--room', `${rooms[2].row}:4.6:3.6`);
  same('keystroke total in euro', utf8(e.totalText()), run(nativeCli, ['--prices', book, ...args, 'total']).out);
  e.delete();
  for (const call of [() => e.edit(2, true, '4', '3'), () => e.totalText()]) {
    ++compared;
    try {
      call();
      ++differences;
      console.log('differs: a deleted estimate still takes a keystroke');
    } catch { /* refused, as it should be */ }
  }
}

// The command line's other paths: errors, usage, price books, compare, explain's forms.
fs.writeFileSync(path.join(work, 'a.txt'), '4-3.5-true-0-0-false-3-3-true');
fs.writeFileSync(path.join(work, 'b.txt'), '5-3.5-true-0-0-false-3-3-false-2-2-true');
fs.writeFileSync(path.join(work, 'book.json'), '{"name": "Coastal", "date": "2026-12-01", "symbol": "R", "labour": 0.35, "prices": {"39": 0.19, "40": 61.5}}');
fs.writeFileSync(path.join(work, 'bad.json'), '{"prices": {"39": -1}}');
fs.writeFileSync(path.join(work, 'tiny.json'), '{"prices": {"39": 1e-400}}');
fs.mkdirSync(path.join(work, 'folder'));
const w = (f) => path.join(work, f);
const cases = [[], ['--help'], ['total', 'costs'], ['--room', 'nowhere:1:1', 'total'], ['--room', '20:4', 'total'],
  ['bill', '--second', '60'], ['--format', 'csv', 'total'], ['prices'], ['prices', '--format', 'csv'],
  ['--prices', w('book.json'), '--room', '20:4:3.5', 'costs'], ['--prices', w('book.json'), 'prices', '--format', 'csv'],
  ['--prices', w('bad.json'), 'total'], ['--prices', w('tiny.json'), 'total'], ['--prices', w('missing.json'), 'total'],
  ['--load', w('folder'), 'total'], ['compare', w('a.txt'), w('b.txt')], ['compare', w('a.txt'), w('b.txt'), '--format', 'csv'],
  ['--prices', w('book.json'), 'compare', w('a.txt'), w('b.txt')], ['--room', '20:4:3.5', 'explain', '39'],
  ['--room', '20:4:3.5', 'explain', 'D8'], ['explain', 'nothing at all'], ['--room', '20:-4:3.5', 'save'],
  ['boq', '--format', 'csv'], ['boq', '--format', 'pdf', '--output', '-'], ['--web-address', 'https://x.example', 'costs']];
for (const args of cases) {
  const n = run(nativeCli, args), m = run(wasmCli, args);
  same(`cli ${args.join(' ')} stdout`, m.out, n.out);
  same(`cli ${args.join(' ')} stderr`, m.err, n.err);
  same(`cli ${args.join(' ')} exit code`, String(m.code), String(n.code));
}
// A PDF or XLSX file is refused with its reason, and leaves nothing behind.
for (const format of ['pdf', 'xlsx']) {
  const target = w(`bill.${format}`);
  const m = run(wasmCli, ['--room', '20:4:3.5', 'boq', '--format', format, '--output', target]);
  ++compared;
  if (m.code !== 1 || !m.err.includes('CSV only') || fs.existsSync(target)) {
    ++differences;
    console.log(`differs: the wasm CLI's ${format}: exit ${m.code}, ${JSON.stringify(m.err)}`);
  }
}

fs.rmSync(work, { recursive: true, force: true });
console.log(`native vs wasm: ${houseCount} houses (${cliHouses} also through the wasm CLI) and ${cases.length} command lines, ${compared} outputs compared, ${differences} differences`);
process.exit(differences === 0 ? 0 : 1);
