// The engine's thread: one session of the C++ core, whose dialogs wait here for the page's answers.
import createOrrinvale from './generated/orrinvale.mjs';
import wasmUrl from './generated/orrinvale.wasm?url';
import { awaitAnswer, cancelRequested, clearCancel, type Channel } from './answerChannel';
import type { Download, Question, Reply, Request } from './protocol';

type Session = Record<string, (...args: unknown[]) => unknown> & { delete(): void };
interface Engine {
  FS: {
    mkdir(path: string): void;
    writeFile(path: string, data: Uint8Array | string): void;
    readFile(path: string): Uint8Array;
    readdir(path: string): string[];
    stat(path: string): { mtime: Date; size: number };
  };
  PageSession: new (samplesFolder: string) => Session;
  commandTable(): unknown;
}

const kFiles = '/files';
const kSamples = '/Samples';
// What a call writes in these folders goes to the page as a download: a save of a sample too.
const kWatched = [kFiles, kSamples];

let channel: Channel;
let engine: Engine;
let session: Session;
let timer: ReturnType<typeof setTimeout> | undefined;

function post(reply: Reply, transfer: Transferable[] = []): void {
  (self as unknown as Worker).postMessage(reply, transfer);
}

function ask(question: Question): unknown {
  post({ type: 'ask', question });
  return awaitAnswer(channel);
}

// What the C++ side calls (web/bindings/PageBridge).
(globalThis as Record<string, unknown>).orrinvaleBridge = {
  ask,
  schedule(ms: number) {
    clearTimeout(timer);
    timer = setTimeout(() => {
      timer = undefined;
      try {
        session.onTimer();
        post({ type: 'update', view: session.view() as never, contents: session.contents() as never });
      } catch (error) {
        post({ type: 'failed', id: 0, error: String(error) });
      }
    }, ms);
  },
  cancelSchedule() {
    clearTimeout(timer);
    timer = undefined;
  },
  progress(text: string) {
    post({ type: 'progress', text });
    return !cancelRequested(channel);
  },
  cancelRequested: () => cancelRequested(channel),
  endProgress() {
    post({ type: 'end-progress' });
  },
};

function fileTimes(): Map<string, number> {
  const times = new Map<string, number>();
  for (const folder of kWatched)
    for (const name of engine.FS.readdir(folder))
      if (name !== '.' && name !== '..') times.set(`${folder}/${name}`, engine.FS.stat(`${folder}/${name}`).mtime.getTime());
  return times;
}

// The files a call wrote are the page's downloads.
function written(before: Map<string, number>): Download[] {
  const downloads: Download[] = [];
  for (const [path, time] of fileTimes())
    if (before.get(path) !== time) downloads.push({ name: path.slice(path.lastIndexOf('/') + 1), bytes: engine.FS.readFile(path) });
  return downloads;
}

// Calls the page makes besides the session's own methods.
const extra: Record<string, (...args: never[]) => unknown> = {
  // A file the user picked or dropped, put where the session's commands read it; null for a name that
  // is no file's (the browser gives names without folders, but a page's caller might not).
  putFile(name: string, bytes: Uint8Array) {
    if (name === '' || name === '.' || name === '..' || name.includes('/')) return null;
    const path = `${kFiles}/${name}`;
    engine.FS.writeFile(path, bytes);
    return path;
  },
};

async function start(samplesBase: string): Promise<void> {
  const [wasm, index] = await Promise.all([
    fetch(wasmUrl).then((r) => r.arrayBuffer()),
    fetch(`${samplesBase}index.json`).then((r) => r.json() as Promise<string[]>),
  ]);
  engine = (await createOrrinvale({ wasmBinary: wasm })) as Engine;
  engine.FS.mkdir(kFiles);
  engine.FS.mkdir(kSamples);
  await Promise.all(
    index.map(async (name) => {
      const bytes = new Uint8Array(await (await fetch(samplesBase + encodeURIComponent(name))).arrayBuffer());
      engine.FS.writeFile(`${kSamples}/${name}`, bytes);
    }),
  );
  session = new engine.PageSession(kSamples);
  post({ type: 'ready', commandTable: engine.commandTable() as never });
}

self.onmessage = (event: MessageEvent) => {
  const data = event.data as { type: 'init'; channel: Channel; samplesBase: string } | Request;
  if ('type' in data) {
    channel = data.channel;
    start(data.samplesBase).catch((error: unknown) => post({ type: 'failed', id: -1, error: String(error) }));
    return;
  }
  const { id, op, args } = data;
  try {
    clearCancel(channel);
    const before = fileTimes();
    const call = extra[op] ?? session[op];
    if (typeof call !== 'function') throw new Error(`no call named ${op}`);
    const result = (call as (...a: unknown[]) => unknown).apply(extra[op] ? extra : session, args);
    // Only the session's saves are downloads: a file the page hands over is not written back to the user.
    const downloads = extra[op] ? [] : written(before);
    post(
      { type: 'done', id, result, view: session.view() as never, contents: session.contents() as never, downloads },
      downloads.map((d) => d.bytes.buffer),
    );
  } catch (error) {
    post({ type: 'failed', id, error: String(error) });
  }
};
