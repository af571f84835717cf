// Builds the web app into one folder that `korvane-enquiry-server --web DIR` serves:
//   index.html, sw.js, manifest.webmanifest, settings.json   asked after on every use
//   assets/NAME-HASH.(js|css|wasm|svg)                      never change, kept for a year
// and a gzipped copy beside every file that gains from one, so the server never compresses.
//
//   node build.mjs --engine DIR --out DIR
// DIR of --engine holds the engine's browser module (korvane-engine.mjs and .wasm, from make wasm).
import { build } from 'esbuild';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, relative, resolve } from 'node:path';
import { gzipSync, constants } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, arg, i, all) =>
  arg.startsWith('--') ? [...pairs, [arg.slice(2), all[i + 1]]] : pairs, []));
const engineDir = resolve(args.engine ?? join(here, '..', 'build-wasm'));
const out = resolve(args.out ?? join(here, '..', 'build', 'web'));
const engineModule = join(engineDir, 'korvane-engine.mjs');
const engineWasm = join(engineDir, 'korvane-engine.wasm');
for (const needed of [engineModule, engineWasm]) {
  if (!existsSync(needed)) {
    console.error(`web build: ${needed} is missing; build the engine's browser module first (make wasm)`);
    process.exit(1);
  }
}

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 10);
rmSync(out, { recursive: true, force: true });
mkdirSync(join(out, 'assets'), { recursive: true });

// An asset named by its content: NAME-HASH.EXT under assets/.
function asset(name, bytes) {
  const dot = name.lastIndexOf('.');
  const file = `assets/${name.slice(0, dot)}-${hashOf(bytes)}${name.slice(dot)}`;
  writeFileSync(join(out, file), bytes);
  return file;
}

const wasmFile = asset('korvane-engine.wasm', readFileSync(engineWasm));
const iconFiles = Object.fromEntries(readdirSync(join(here, 'icons')).map((name) =>
  [name, asset(name, readFileSync(join(here, 'icons', name)))]));

const bundled = await build({
  entryPoints: { app: join(here, 'src', 'main.ts'), style: join(here, 'src', 'style.css') },
  bundle: true, format: 'esm', target: 'es2022', minify: true, sourcemap: false,
  write: false, outdir: join(out, 'assets'), legalComments: 'none',
  alias: { 'korvane-engine': engineModule },
  // The engine's loader has branches for node; the browser never takes them.
  external: ['fs', 'path', 'crypto', 'url', 'module', 'node:*'],
  define: { KORVANE_WASM_URL: JSON.stringify('/' + wasmFile) },
  logLevel: 'warning',
});
const files = {};
for (const file of bundled.outputFiles) files[basename(file.path)] = asset(basename(file.path), file.contents);

const shell = readFileSync(join(here, 'src', 'index.html'), 'utf8')
  .replace('{{script}}', '/' + files['app.js'])
  .replace('{{style}}', '/' + files['style.css'])
  .replace('{{wasm}}', '/' + wasmFile)
  .replaceAll('{{icon}}', '/' + iconFiles['icon.svg']);
writeFileSync(join(out, 'index.html'), shell);

const manifest = {
  name: 'Korvane Estimator', short_name: 'Korvane', start_url: '/', scope: '/', display: 'standalone',
  background_color: '#f4f1ea', theme_color: '#8a3b12',
  description: 'Materials and cost of a single-storey brick house',
  icons: [
    { src: '/' + iconFiles['icon.svg'], sizes: 'any', type: 'image/svg+xml', purpose: 'any' },
    { src: '/' + iconFiles['icon-maskable.svg'], sizes: 'any', type: 'image/svg+xml', purpose: 'maskable' },
  ],
};
writeFileSync(join(out, 'manifest.webmanifest'), JSON.stringify(manifest, null, 1));

// The maker's addresses, as the app's settings name them; the environment overrides each.
const settings = JSON.parse(readFileSync(join(here, 'settings.json'), 'utf8'));
for (const key of Object.keys(settings)) {
  const variable = 'KORVANE_' + key.replace(/[A-Z]/g, (c) => '_' + c).toUpperCase();
  if (process.env[variable]) settings[key] = process.env[variable];
}
writeFileSync(join(out, 'settings.json'), JSON.stringify(settings, null, 1));

// The service worker caches the shell and every asset under one version: the digest of them all.
const cached = ['/', '/manifest.webmanifest', '/settings.json', ...Object.values(files), wasmFile,
  ...Object.values(iconFiles)].map((f) => f.startsWith('/') ? f : '/' + f);
const version = hashOf(cached.map((f) => f === '/' ? shell : f).join('\n') + JSON.stringify(settings));
const worker = await build({
  entryPoints: [join(here, 'src', 'sw.ts')], bundle: true, format: 'iife', target: 'es2022', minify: true,
  write: false, define: { KORVANE_CACHE_VERSION: JSON.stringify(version), KORVANE_CACHED: JSON.stringify(cached) },
  logLevel: 'warning',
});
writeFileSync(join(out, 'sw.js'), worker.outputFiles[0].contents);

// Gzip at the highest level, once, here; only where it saves bytes.
let total = 0;
const walk = (dir) => readdirSync(dir).flatMap((name) => {
  const path = join(dir, name);
  return statSync(path).isDirectory() ? walk(path) : [path];
});
for (const path of walk(out)) {
  const bytes = readFileSync(path);
  if (/\.(png|ico)$/.test(path)) continue;
  const gz = gzipSync(bytes, { level: constants.Z_BEST_COMPRESSION });
  if (gz.length < bytes.length) writeFileSync(path + '.gz', gz);
  total += Math.min(gz.length, bytes.length);
}
console.log(`web build: ${relative(process.cwd(), out) || '.'} (${walk(out).length} files, ${(total / 1024).toFixed(1)} KiB gzipped), cache ${version}`);
