// Assembles the served folder of the browser build: the page (shell/), the app (lexibo.js and
// .wasm), the content pack without its MP4s (the page plays the WebM copies), the DejaVu font,
// and what the page loads at start in one file, pack.bin (everything but the clips), indexed by
// files.json. The service worker's cache is named after a digest of all of it.
//   node src/web/site.mjs APP_DIR PACK_DIR FONT OUT_DIR
import { createHash } from "node:crypto";
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync, copyFileSync } from "node:fs";
import { dirname, join, relative } from "node:path";
import { fileURLToPath } from "node:url";

const [appDir, packDir, font, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error("usage: node site.mjs APP_DIR PACK_DIR FONT OUT_DIR");
  process.exit(2);
}
const shell = join(dirname(fileURLToPath(import.meta.url)), "shell");

function walk(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    return entry.isDirectory() ? walk(path) : [path];
  });
}

rmSync(outDir, { recursive: true, force: true });
mkdirSync(outDir, { recursive: true });
cpSync(shell, outDir, { recursive: true });
const builds = ["lexibo.js", "lexibo.wasm", "lexibo-scripted.js", "lexibo-scripted.wasm"];
for (const name of builds) copyFileSync(join(appDir, name), join(outDir, name));
mkdirSync(join(outDir, "fonts"), { recursive: true });
copyFileSync(font, join(outDir, "fonts", "DejaVuSans.ttf"));

const files = [];
// The catalogue names the MP4s; the page keeps an empty file at each of their places and plays
// the WebM copy beside it.
const clips = [];
const digest = createHash("sha256");
for (const source of walk(packDir).sort()) {
  const path = relative(packDir, source).split("\\").join("/");
  // Build leftovers and the MP4s stay behind; the page fetches clips when first played.
  if (path.endsWith(".mp4")) clips.push("/content/" + path);
  if (path.endsWith(".stamp") || path.endsWith(".mp4") || path.startsWith("CMakeFiles/") || path === "cmake_install.cmake") continue;
  const target = join(outDir, "content", path);
  mkdirSync(dirname(target), { recursive: true });
  copyFileSync(source, target);
  digest.update(path).update(readFileSync(source));
  if (!path.endsWith(".webm")) files.push({ source, path: "/content/" + path });
}
files.push({ source: font, path: "/fonts/DejaVuSans.ttf" });
const parts = [];
let offset = 0;
for (const file of files) {
  const bytes = readFileSync(file.source);
  parts.push(bytes);
  delete file.source;
  Object.assign(file, { offset, size: bytes.length });
  offset += bytes.length;
}
writeFileSync(join(outDir, "pack.bin"), Buffer.concat(parts));
for (const name of builds) digest.update(readFileSync(join(outDir, name)));
for (const source of walk(shell)) digest.update(readFileSync(source));
const version = digest.digest("hex").slice(0, 16);
writeFileSync(join(outDir, "files.json"), JSON.stringify({ version, bundle: "pack.bin", bytes: offset, files, clips }, null, 1));
const worker = join(outDir, "sw.js");
writeFileSync(worker, readFileSync(worker, "utf8").replace("__LEXIBO_VERSION__", version));
console.log(`site ${outDir}: ${files.length} start-up files, version ${version}`);
