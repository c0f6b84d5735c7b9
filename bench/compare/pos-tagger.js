// The tagger of npm's general-purpose "pos" package (a Brill-style part-of-speech tagger) on the
// same varied titles as the program's benchmarks, for comparison with the program's tagging.
// Usage: node pos-tagger.js TITLES_FILE [ROUNDS]   (run by scripts/bench-pos-tagger.sh, which
// installs the package in a folder of its own and sets NODE_PATH)
'use strict';

const fs = require('fs');
const pos = require('pos');

const file = process.argv[2];
const rounds = Number(process.argv[3] || 3);
if (!file || !(rounds >= 1)) {
  console.error('usage: node pos-tagger.js TITLES_FILE [ROUNDS]');
  process.exit(2);
}
const titles = fs.readFileSync(file, 'latin1').split(/\r?\n/).filter((t) => t.length > 0);
if (titles.length === 0) {
  console.error('pos-tagger.js: no titles in ' + file);
  process.exit(1);
}

const lexer = new pos.Lexer();
const tagger = new pos.Tagger();
let sink = 0;

function microsPerTitle(step) {
  const start = process.hrtime.bigint();
  for (let i = 0; i < titles.length; ++i)
    sink += step(i);
  return Number(process.hrtime.bigint() - start) / 1000 / titles.length;
}

const lexed = titles.map((t) => lexer.lex(t));
// A first pass over a part of the titles lets the engine compile the hot paths.
for (let i = 0; i < Math.min(titles.length, 2000); ++i)
  sink += tagger.tag(lexed[i]).length;

let both = Infinity;
let tagOnly = Infinity;
for (let r = 0; r < rounds; ++r) {
  both = Math.min(both, microsPerTitle((i) => tagger.tag(lexer.lex(titles[i])).length));
  tagOnly = Math.min(tagOnly, microsPerTitle((i) => tagger.tag(lexed[i]).length));
}
const version = require('pos/package.json').version;
console.log(`pos ${version} on ${titles.length} titles, node ${process.version}, best of ${rounds} rounds`);
console.log(`  tagging alone (words split beforehand): ${tagOnly.toFixed(2)} us per title`);
console.log(`  splitting and tagging:                  ${both.toFixed(2)} us per title`);
if (sink < 0)
  console.log(sink);
