// One keystroke's recalculation as WebAssembly, in node and in headless Chromium (Debian's), as
// nanoseconds per keystroke: the median of several rounds.
//   node bench/wasm/keystroke.mjs WASM_BENCH_DIR [CHROMIUM]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const [dir, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const rounds = 7, count = 200000;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function inNode() {
  const { default: create } = await import(path.resolve(dir, 'korvane-keystroke-bench.mjs'));
  const m = await create({ wasmBinary: fs.readFileSync(path.join(dir, 'korvane-keystroke-bench.wasm')) });
  const times = [];
  for (let i = 0; i < rounds; ++i) times.push(m._keystrokeNanoseconds(count));
  return median(times);
}

// The page loads the module over HTTP, as a phone would, and posts its figure back.
const page = `<!doctype html><meta charset="utf-8"><script type="module">
import create from './korvane-keystroke-bench.mjs';
const m = await create();
const times = [];
for (let i = 0; i < ${rounds}; ++i) times.push(m._keystrokeNanoseconds(${count}));
times.sort((a, b) => a - b);
fetch('/result', { method: 'POST', body: String(times[${Math.floor(rounds / 2)}]) });
</script>`;
const types = { '.mjs': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html' };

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
    let browser;
    const server = http.createServer((req, res) => {
      if (req.method === 'POST') {
        let body = '';
        req.on('data', (d) => (body += d));
        req.on('end', () => {
          res.end();
          browser.kill();
          server.close();
          resolve(Number(body));
        });
        return;
      }
      const name = req.url === '/' ? null : path.basename(req.url);
      if (name && !fs.existsSync(path.join(dir, name))) {
        res.statusCode = 404;
        res.end();
        return;
      }
      res.setHeader('Content-Type', types[name ? path.extname(name) : '.html'] || 'application/octet-stream');
      res.end(name ? fs.readFileSync(path.join(dir, name)) : page);
    });
    server.listen(0, '127.0.0.1', () => {
      const profile = fs.mkdtempSync('/tmp/korvane-chromium-');
      browser = spawn(chromium, ['--headless', '--no-sandbox', '--disable-gpu', `--user-data-dir=${profile}`,
        `http://127.0.0.1:${server.address().port}/`], { stdio: 'ignore' });
      browser.on('exit', () => removeProfile(profile, 20));
      setTimeout(() => { browser.kill(); server.close(); resolve(null); }, 120000);
    });
  });
}

const node = await inNode();
const browser = await inChromium();
console.log(JSON.stringify({ node, chromium: browser }));
