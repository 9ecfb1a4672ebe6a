// Writes tests/data/bazi/pillar_sample.tsv: the four pillars of random moments
// 1900-2050 (Beijing time) by an independent calendar library, lunar-javascript
// 1.7.7 (npm), for the Bazi engine's test to compare against.
// Run:  cd "$(mktemp -d)" && npm install lunar-javascript@1.7.7 &&
//       NODE_PATH=$PWD/node_modules node /path/to/tools/make_bazi_pillar_sample.js /path/to/repo
// lunar-javascript's sect 1 moves the day pillar at 23:00 (zishi 0); sect 2
// keeps the day and takes the next day's 子 hour stem (zishi 1).
'use strict';
const fs = require('fs');
const path = require('path');
const { Solar } = require('lunar-javascript');

const repo = process.argv[2] || path.join(__dirname, '..');
const count = 400;
// Moments this close to a 节 are left out: the two calendars time the terms
// to different precisions (the library to the second).
const marginMinutes = 3;

// mulberry32: a fixed seed keeps the sample reproducible.
let seed = 20260512;
function random() {
  seed = (seed + 0x6d2b79f5) | 0;
  let t = seed;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const first = Date.UTC(1900, 0, 1);
const last = Date.UTC(2050, 11, 31, 23, 59);
const minuteMs = 60000;
const rows = [];
let skipped = 0;
while (rows.length < count) {
  const t = new Date(first + Math.floor(random() * ((last - first) / minuteMs)) * minuteMs);
  // Every fourth moment falls in the 23:00 hour, where the two 子 rules differ.
  const hour = rows.length % 4 === 0 ? 23 : t.getUTCHours();
  const solar = Solar.fromYmdHms(t.getUTCFullYear(), t.getUTCMonth() + 1, t.getUTCDate(), hour,
                                 t.getUTCMinutes(), 0);
  const lunar = solar.getLunar();
  const near = [lunar.getPrevJie(true), lunar.getNextJie(true)].some((jq) =>
    Math.abs(jq.getSolar().subtractMinute(solar)) < marginMinutes);
  if (near) {
    ++skipped;
    continue;
  }
  const lateZi = Math.floor(random() * 2);
  const ec = lunar.getEightChar();
  ec.setSect(lateZi === 1 ? 2 : 1);
  rows.push([solar.getYear(), solar.getMonth(), solar.getDay(), solar.getHour(), solar.getMinute(),
             lateZi, ec.getYear(), ec.getMonth(), ec.getDay(), ec.getTime()].join('\t'));
}

const out = path.join(repo, 'tests', 'data', 'bazi', 'pillar_sample.tsv');
fs.mkdirSync(path.dirname(out), { recursive: true });
fs.writeFileSync(out,
  '# Four pillars by lunar-javascript 1.7.7 (tools/make_bazi_pillar_sample.js)\n' +
  'year\tmonth\tday\thour\tminute\tzishi\tyear_pillar\tmonth_pillar\tday_pillar\thour_pillar\n' +
  rows.join('\n') + '\n');
console.log(`wrote ${rows.length} moments to ${out} (${skipped} near a 节 left out)`);
