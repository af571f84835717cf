// One keystroke's recalculation as WebAssembly, in node and in headless Chromium (Debian's), as
// nanoseconds per keystroke, the median of several rounds: the keystroke as the web app makes it,
// edit and totalText through the browser module (typing.mjs), and the engine's alone, timed by
// the bench module inside WebAssembly. Prints {native, node, chromium}: native the totals that
// NATIVE_CLI gives for the house and the lengths typed, node and chromium each null where it cannot
// run.
//   node bench/wasm/keystroke.mjs WASM_DIR NATIVE_CLI [CHROMIUM]
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { house, lengths, mainBedroomRow, typeKeystrokes, width } from './typing.mjs';

const [dir, nativeCli, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const rounds = 7, count = 200000;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const bytes = (name) => fs.readFileSync(path.join(dir, name));

async function inNode() {
  const { default: createKorvaneEngine } = await import(path.resolve(dir, 'korvane-engine.mjs'));
  const typed = typeKeystrokes(await createKorvaneEngine({ wasmBinary: bytes('korvane-engine.wasm') }), rounds, count);
  const { default: createKeystrokeBench } = await import(path.resolve(dir, 'bench/korvane-keystroke-bench.mjs'));
  const bench = await createKeystrokeBench({ wasmBinary: bytes('bench/korvane-keystroke-bench.wasm') });
  const engine = median(Array.from({ length: rounds }, () => bench._keystrokeNanoseconds(count)));
  return { ...typed, engine };
}

// The page loads both modules over HTTP, as a phone would, and posts its figures back.
const page = `<!doctype html><meta charset="utf-8"><script type="module">
import createKorvaneEngine from './korvane-engine.mjs';
import createKeystrokeBench from './korvane-keystroke-bench.mjs';
import { house, lengths, mainBedroomRow, typeKeystrokes, width } from './typing.mjs';
const typed = typeKeystrokes(await createKorvaneEngine(), ${rounds}, ${count});
const bench = await createKeystrokeBench();
const engine = Array.from({ length: ${rounds} }, () => bench._keystrokeNanoseconds(${count})).sort((a, b) => a - b)[${Math.floor(rounds / 2)}];
fetch('/result', { method: 'POST', body: JSON.stringify({ ...typed, engine }) });
</script>`;
const types = { '.mjs': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html' };
// What the page may fetch, by name.
const files = {
  'korvane-engine.mjs': path.join(dir, 'korvane-engine.mjs'),
  'korvane-engine.wasm': path.join(dir, 'korvane-engine.wasm'),
  'korvane-keystroke-bench.mjs': path.join(dir, 'bench/korvane-keystroke-bench.mjs'),
  'korvane-keystroke-bench.wasm': path.join(dir, 'bench/korvane-keystroke-bench.wasm'),
  'typing.mjs': new URL('./typing.mjs', import.meta.url).pathname,
};

// Chromium's helper processes may still be writing the profile as the browser exits: try again a
// little later rather than fail the benchmark over a temporary folder.
function removeProfile(profile, triesLeft) {
  try {
    fs.rmSync(profile, { recursive: true, force: true });
  } catch (e) {
    if (triesLeft > 0) setTimeout(() => removeProfile(profile, triesLeft - 1), 250);
    else console.error(`bench: could not remove ${profile}: ${e.message}`);
  }
}

function inChromium() {
  if (!fs.existsSync(chromium)) return Promise.resolve(null);
  return new Promise((resolve) => {
    let browser, timer;
    const server = http.createServer((req, res) => {
      if (req.method === 'POST') {
        let body = '';
        req.on('data', (d) => (body += d));
        req.on('end', () => {
          res.end();
          clearTimeout(timer);
          browser.kill();
          server.close();
          resolve(JSON.parse(body));
        });
        return;
      }
      const name = req.url === '/' ? null : path.basename(req.url);
      if (name && !files[name]) {
        res.statusCode = 404;
        res.end();
        return;
      }
      res.setHeader('Content-Type', types[name ? path.extname(name) : '.html'] || 'application/octet-stream');
      res.end(name ? fs.readFileSync(files[name]) : page);
    });
    server.listen(0, '127.0.0.1', () => {
      const profile = fs.mkdtempSync('/tmp/korvane-chromium-');
      browser = spawn(chromium, ['--headless', '--no-sandbox', '--disable-gpu', `--user-data-dir=${profile}`,
        `http://127.0.0.1:${server.address().port}/`], { stdio: 'ignore' });
      browser.on('exit', () => removeProfile(profile, 20));
      timer = setTimeout(() => { browser.kill(); server.close(); resolve(null); }, 120000);
    });
  });
}

const rooms = house.filter(([row]) => row !== mainBedroomRow).flatMap(([row, l, w]) => ['--room', `${row}:${l}:${w}`]);
const native = lengths.map((length) =>
  spawnSync(nativeCli, [...rooms, '--room', `${mainBedroomRow}:${length}:${width}`, 'total'], { encoding: 'utf8' }).stdout.trim());
const node = await inNode();
const browser = await inChromium();
console.log(JSON.stringify({ native, node, chromium: browser }));
