// The page's table documents and DOT text are the runner's, byte for byte; its diagram documents are drawn
// alike from another Graphviz's layout, so they are the runner's but for the numbers.
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { Graphviz } from '@hpcc-js/wasm-graphviz';
import { beforeAll, expect, it } from 'vitest';
import { layoutOf } from '../../src/diagramLayout';
import { loadEngine, sampleBytes, samplesFolder, type NodeEngine } from './nodeEngine';

const runner = process.env.ORRINVALE_RUN ?? join(samplesFolder, '../../build/orrinvale-run');
const algorithms = readdirSync(samplesFolder).filter((name) => name.endsWith('.alg'));

let engine: NodeEngine;
let graphviz: Graphviz;
beforeAll(async () => {
  engine = await loadEngine(() => 'OK');
  graphviz = await Graphviz.load();
  for (const name of readdirSync(samplesFolder)) engine.FS.writeFile(`/Samples/${name}`, sampleBytes(name));
});

// What a diagram document draws, in any order, without its numbers; of a curve only that it is drawn, since
// two versions of Graphviz may make the same edge of different pieces.
function drawn(document: string): string[] {
  return document
    .split('\n')
    .map((line) => line.replace(/^(<path|\\draw \().*/, '$1').replace(/-?\d+(\.\d+)?/g, '#'))
    .sort();
}

it.each(algorithms)('%s exports as the runner does', (algorithm) => {
  const session = new engine.PageSession('/Samples');
  try {
    session.open('drop', `/Samples/${algorithm}`);
    for (const format of ['latex', 'markdown', 'html', 'csv', 'dot']) {
      const expected = execFileSync(runner, ['--export', format, join(samplesFolder, algorithm)], { encoding: 'utf8' });
      const page = format === 'dot' ? session.dot() : session.exportTable(format);
      expect(page, format).toBe(expected);
    }
    const layout = layoutOf(JSON.parse(graphviz.layout(session.dot() as string, 'json', 'dot')));
    for (const format of ['svg', 'tikz']) {
      const expected = execFileSync(runner, ['--export', format, join(samplesFolder, algorithm)], { encoding: 'utf8' });
      expect(drawn(session.exportDiagram(format, layout) as string), format).toEqual(drawn(expected));
    }
  } finally {
    session.delete();
  }
});
