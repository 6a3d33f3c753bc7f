// Times `vexbook build --require-all` beside the npm package @blex41/word-search, in one run,
// on the same word lists and grid sizes: 15 x 15 with 20 words, 20 x 20 with 30, 25 x 25
// with 40. Rounds alternate the programs, so a machine whose load changes treats them alike;
// the figures are the medians of the rounds.
//
// Every puzzle must hold every word. vexbook places a puzzle again, up to 200 times, until
// all words are in (--require-all); the package is given the same 200 tries, each a new
// puzzle. A puzzle that still lacks a word counts as incomplete for either program.
//
// The package's time is measured inside this script, around its loop alone; vexbook's is the
// whole run of the program, its start and the writing of the book included, so the
// comparison leans towards the package.
//
// usage: node wordsearch.js PACKAGE_FOLDER VEXBOOK [VEXBOOK...]
//   ROUNDS (default 5), PACKAGE_PUZZLES (default 300) and VEXBOOK_PUZZLES (default 10000)
//   in the environment change the amounts.
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [packageFolder, ...vexbooks] = process.argv.slice(2);
if (!packageFolder || vexbooks.length === 0) {
  console.error('usage: node wordsearch.js PACKAGE_FOLDER VEXBOOK [VEXBOOK...]');
  process.exit(2);
}
const WordSearch = require(path.join(packageFolder, 'node_modules', '@blex41', 'word-search'));

const rounds = Number(process.env.ROUNDS || 5);
const packagePuzzles = Number(process.env.PACKAGE_PUZZLES || 300);
const vexbookPuzzles = Number(process.env.VEXBOOK_PUZZLES || 10000);
const tries = 200;

// Everyday words of four to eight letters, the first 20, 30 or 40 of them.
const words = [
  'APPLE', 'BREAD', 'CHAIR', 'DANCE', 'EARTH', 'FLOWER', 'GARDEN', 'HOUSE', 'ISLAND', 'JUNGLE',
  'KITTEN', 'LEMON', 'MUSIC', 'NIGHT', 'OCEAN', 'PENCIL', 'QUEEN', 'RIVER', 'SUMMER', 'TIGER',
  'UMBRELLA', 'VALLEY', 'WINDOW', 'YELLOW', 'ZIPPER', 'BASKET', 'CANDLE', 'DRAGON', 'FOREST',
  'GUITAR', 'HONEY', 'LADDER', 'MIRROR', 'PLANET', 'ROCKET', 'SILVER', 'TEACUP', 'VIOLIN',
  'WAGON', 'BUTTER',
];
const sizes = [
  { side: 15, words: 20 },
  { side: 20, words: 30 },
  { side: 25, words: 40 },
];

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-'));
process.on('exit', () => fs.rmSync(work, { recursive: true, force: true }));

function cpuMs(usage) {
  return (usage.user + usage.system) / 1000;
}

function runPackage(size) {
  const list = words.slice(0, size.words);
  let incomplete = 0;
  const cpu = process.cpuUsage();
  const start = process.hrtime.bigint();
  for (let i = 0; i < packagePuzzles; ++i) {
    let complete = false;
    for (let t = 0; t < tries && !complete; ++t) {
      const puzzle = new WordSearch({
        cols: size.side,
        rows: size.side,
        dictionary: list,
        maxWords: list.length,
      });
      complete = puzzle.words.length === list.length;
    }
    if (!complete) ++incomplete;
  }
  const wall = Number(process.hrtime.bigint() - start) / 1e6;
  return { wall: wall / packagePuzzles, cpu: cpuMs(process.cpuUsage(cpu)) / packagePuzzles,
           incomplete };
}

// bash's `times` gives the processor time of the program it ran.
function runVexbook(vexbook, size, round) {
  const wordFile = path.join(work, `words${size.words}.txt`);
  fs.writeFileSync(wordFile, words.slice(0, size.words).join('\n') + '\n');
  const book = path.join(work, 'book.pbk');
  fs.rmSync(book, { force: true });
  const args = ['build', book, '--words', wordFile, '--count', String(vexbookPuzzles),
                '--width', String(size.side), '--height', String(size.side), '--require-all',
                '--seed', String(round + 1)];
  const start = process.hrtime.bigint();
  const run = spawnSync('bash', ['-c', '"$@" >/dev/null 2>"$0.err"; s=$?; times; exit $s',
                                 book, vexbook, ...args], { encoding: 'utf8' });
  const wall = Number(process.hrtime.bigint() - start) / 1e6;
  const child = run.stdout.trim().split('\n')[1].split(/\s+/).map((t) => {
    const m = /^(\d+)m([\d.]+)s$/.exec(t);
    return (Number(m[1]) * 60 + Number(m[2])) * 1000;
  });
  // --require-all stops at the first puzzle that cannot hold every word.
  const incomplete = run.status === 0 ? 0 : 1;
  if (run.status !== 0)
    console.error(`${vexbook}: ${fs.readFileSync(book + '.err', 'utf8').trim()}`);
  fs.rmSync(book, { force: true });
  return { wall: wall / vexbookPuzzles, cpu: (child[0] + child[1]) / vexbookPuzzles, incomplete };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

const loadBefore = os.loadavg()[0];
const results = sizes.map(() => ({ package: [], vexbooks: vexbooks.map(() => []) }));
for (let round = 0; round < rounds; ++round) {
  sizes.forEach((size, s) => {
    results[s].package.push(runPackage(size));
    vexbooks.forEach((vexbook, v) => results[s].vexbooks[v].push(runVexbook(vexbook, size, round)));
  });
}
const loadAfter = os.loadavg()[0];

const fmt = (x) => x.toFixed(4);
console.log(`${rounds} rounds; ${packagePuzzles} puzzles of the package and ${vexbookPuzzles} ` +
            `of vexbook a round; load average ${loadBefore.toFixed(1)} before, ` +
            `${loadAfter.toFixed(1)} after, on ${os.cpus().length} processors`);
sizes.forEach((size, s) => {
  const pkg = results[s].package;
  const pWall = median(pkg.map((r) => r.wall));
  const pCpu = median(pkg.map((r) => r.cpu));
  const pIncomplete = pkg.reduce((n, r) => n + r.incomplete, 0);
  console.log(`${size.side} x ${size.side}, ${size.words} words:`);
  console.log(`  @blex41/word-search: ${fmt(pWall)} ms a puzzle (processor ${fmt(pCpu)} ms), ` +
              `${pIncomplete} of ${rounds * packagePuzzles} incomplete`);
  vexbooks.forEach((vexbook, v) => {
    const runs = results[s].vexbooks[v];
    const wall = median(runs.map((r) => r.wall));
    const cpu = median(runs.map((r) => r.cpu));
    const failed = runs.reduce((n, r) => n + r.incomplete, 0);
    console.log(`  ${vexbook}: ${fmt(wall)} ms a puzzle (processor ${fmt(cpu)} ms), ` +
                `${failed} of ${rounds} runs stopped by an incomplete puzzle; ` +
                `${(pWall / wall).toFixed(1)}x faster (processor ${(pCpu / cpu).toFixed(1)}x)`);
  });
});
