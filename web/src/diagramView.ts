// The state diagram, laid out by Graphviz compiled to WebAssembly from the engine's DOT text.
import type { Graphviz } from '@hpcc-js/wasm-graphviz';
import { layoutOf, type DiagramLayout } from './diagramLayout';

export class DiagramView {
  readonly element: HTMLDivElement;
  private shown = '';
  private graphviz: Promise<Graphviz> | null = null;

  constructor() {
    this.element = document.createElement('div');
    this.element.className = 'diagram';
    this.element.setAttribute('role', 'img');
    this.element.setAttribute('aria-label', 'State diagram');
  }

  // The layout of a diagram's DOT text, for the engine to draw as a document.
  async layout(dot: string): Promise<DiagramLayout> {
    const graphviz = await this.load();
    return layoutOf(JSON.parse(graphviz.layout(dot, 'json', 'dot')));
  }

  // Loaded on first use: the page is interactive before Graphviz's megabyte has arrived.
  private load(): Promise<Graphviz> {
    this.graphviz ??= import('@hpcc-js/wasm-graphviz').then(({ Graphviz }) => Graphviz.load());
    return this.graphviz;
  }

  private lit: { state: number; edge: number } = { state: -1, edge: -1 };

  // A run's state and the edge of its last rule stand out; -1 for none.
  highlight(state: number, edge: number): void {
    this.lit = { state, edge };
    for (const element of this.element.querySelectorAll('.lit')) element.classList.remove('lit');
    for (const node of this.element.querySelectorAll('g.node'))
      if (node.querySelector('title')?.textContent === String(state)) node.classList.add('lit');
    this.element.querySelector(`g.edge[id="e${edge}"]`)?.classList.add('lit');
  }

  show(dot: string): void {
    if (dot === this.shown) return;
    this.shown = dot;
    void this.load().then((graphviz) => {
      if (this.shown !== dot) return;
      try {
        this.element.innerHTML = graphviz.dot(dot);
        this.highlight(this.lit.state, this.lit.edge);
      } catch (error) {
        this.element.textContent = String(error);
      }
    });
  }
}
