// The Test Set panel: the rows of a set in an ARIA grid, their file, Run All a row a call (so Cancel
// stops between rows), the verdicts and the summary, all as the engine's test set says.
import { Grid } from './grid';
import type { View } from './protocol';

export interface TestSetActions {
  call(op: string, ...args: unknown[]): Promise<{ result: unknown; view: View }>;
  open(): Promise<void>;
  // Stops the row under way.
  cancel(): void;
}

// As the desktop sorts a column: numbers as numbers and before words, words as text.
function compareCells(a: string, b: string): number {
  const number = (text: string) => (/^\d+$/.test(text) ? BigInt(text) : null);
  const [x, y] = [number(a), number(b)];
  if (x !== null && y !== null) return x < y ? -1 : x > y ? 1 : 0;
  if ((x === null) !== (y === null)) return x !== null ? -1 : 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

export class TestSetPanel {
  readonly grid: Grid;
  private selection: [number, number, number, number] = [1, 1, 1, 1];
  private view: View['testSet'] | null = null;
  // The rows as shown: the set's row of each line of the grid, and the column they are sorted by (0: the
  // file's order).
  private order: number[] = [];
  private sortColumn = 0;
  private ascending = true;
  private cancelled = false;
  private running = false;

  constructor(
    private readonly root: HTMLElement,
    private readonly actions: TestSetActions,
  ) {
    this.grid = new Grid('Test set', true, {
      select: (l, t, r, b) => {
        this.selection = [l, t, r, b];
        this.render();
        return Promise.resolve();
      },
      store: async (c, r, text) => (await actions.call('testSetField', this.rowOf(r), c - 1, text)).result === true,
      describe: (c, r, text) => `row ${this.rowOf(r) + 1}, ${this.view?.headers[c - 1] ?? ''}: ${text || 'empty'}`,
      readOnly: (c) => c > (this.view?.inputs ?? 0),
      // Verdicts coloured as on the desktop.
      cellClass: (c, _r, text) => (c === (this.view?.inputs ?? 0) + 1 && text ? `verdict-${text.replace(/ /g, '-')}` : undefined),
      headerClicked: (c) => this.sortBy(c),
    }, 'test-grid');
    root.querySelector('.testset-grid')!.append(this.grid.element);
    const buttons: Record<string, () => void> = {
      'ts-new': () => void actions.call('testSetCommand', 'New'),
      'ts-open': () => void actions.open(),
      'ts-save': () => void actions.call('testSetCommand', 'Save'),
      'ts-save-as': () => void actions.call('testSetCommand', 'SaveAs'),
      'ts-add-row': () => void actions.call('testSetCommand', 'AddRow'),
      'ts-delete-row': () => void actions.call('testSetDeleteRow', this.rowOf(this.selection[1])),
      'ts-run-all': () => void this.runAll(),
      'ts-cancel': () => {
        this.cancelled = true;
        actions.cancel();
      },
      'ts-export': () => void actions.call('testSetCommand', 'ExportResults'),
      'ts-load-tape': () => void actions.call('testSetLoadTape', this.rowOf(this.selection[1])),
    };
    for (const [id, action] of Object.entries(buttons)) root.querySelector(`#${id}`)!.addEventListener('click', action);
  }

  show(view: View['testSet']): void {
    this.view = view;
    this.root.querySelector('.testset-title')!.textContent = view.title;
    this.root.querySelector('.testset-summary')!.textContent = view.summary;
    for (const button of this.root.querySelectorAll<HTMLButtonElement>('button'))
      button.disabled = button.id === 'ts-cancel' ? !this.running : this.running;
    this.render();
  }

  // The set's row shown on the grid's row (from 1, below the headers).
  private rowOf(gridRow: number): number {
    return this.order[gridRow - 1] ?? gridRow - 1;
  }

  // A second click on the same header sorts the other way.
  private sortBy(col: number): void {
    this.ascending = col === this.sortColumn ? !this.ascending : true;
    this.sortColumn = col;
    this.render();
  }

  private render(): void {
    if (!this.view) return;
    const width = this.view.headers.length;
    const all = this.view.rows.map((cells, i) => [String(i + 1), ...cells, ...Array(width - cells.length).fill('')]);
    // The selection stays with its row wherever a sort takes it, as on the desktop.
    const [l, shown] = this.selection;
    const picked = this.order[shown - 1];
    this.order = all.map((_, i) => i);
    const key = this.sortColumn;
    if (key > 0) this.order.sort((a, b) => (this.ascending ? 1 : -1) * compareCells(all[a][key], all[b][key]) || a - b);
    const rows = this.order.map((i) => all[i]);
    const last = Math.max(1, rows.length);
    const t = picked !== undefined && this.order.includes(picked) ? this.order.indexOf(picked) + 1 : shown;
    this.selection = [Math.min(l, width), Math.min(t, last), Math.min(l, width), Math.min(t, last)];
    this.grid.show({ cells: [['', ...this.view.headers], ...rows], marks: [], selection: this.selection }, !this.running);
  }

  private async runAll(): Promise<void> {
    this.running = true;
    this.cancelled = false;
    try {
      const count = (await this.actions.call('testSetStart')).result as number;
      for (let row = 0; row < count && !this.cancelled; ++row) await this.actions.call('testSetJudge', row);
    } finally {
      this.running = false;
      await this.actions.call('testSetCommand', 'Finish');
    }
  }
}
