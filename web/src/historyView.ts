// The Tape History panel: the space-time picture of the last run as the engine draws it at the desktop
// export's scale (a row of cells a row of the history, the head's cell framed in red), with its caption
// and legend, and a PNG of it.
import { pngOf } from './png';

export interface HistoryPicture {
  width: number;
  height: number;
  pixels: Uint32Array;
  title: string;
  caption: string;
  legend: { symbol: string; colour: number }[];
  words: string;
  headColour: number;
}

function css(colour: number): string {
  return `#${colour.toString(16).padStart(6, '0')}`;
}

export class HistoryView {
  private picture: HistoryPicture | null = null;
  private readonly canvas: HTMLCanvasElement;

  constructor(private readonly root: HTMLElement) {
    this.canvas = root.querySelector('canvas')!;
  }

  show(picture: HistoryPicture): void {
    this.picture = picture;
    this.root.querySelector('.history-caption')!.textContent = picture.height === 0 ? 'No run yet.' : picture.caption;
    this.canvas.setAttribute('aria-label', `${picture.caption} ${picture.words}`);
    const legend = this.root.querySelector('.history-legend')!;
    legend.replaceChildren(
      ...[...picture.legend, { symbol: 'head', colour: picture.headColour }].map((key) => {
        const item = document.createElement('li');
        const swatch = document.createElement('span');
        swatch.className = 'swatch';
        swatch.style.background = css(key.colour);
        item.append(swatch, key.symbol);
        return item;
      }),
    );
    this.canvas.width = Math.max(1, picture.width);
    this.canvas.height = Math.max(1, picture.height);
    if (picture.height === 0) return;
    const image = new ImageData(picture.width, picture.height);
    const bytes = image.data;
    picture.pixels.forEach((colour, i) => {
      bytes[4 * i] = colour >> 16;
      bytes[4 * i + 1] = (colour >> 8) & 255;
      bytes[4 * i + 2] = colour & 255;
      bytes[4 * i + 3] = 255;
    });
    this.canvas.getContext('2d')!.putImageData(image, 0, 0);
  }

  // The picture as a PNG file; null before a run.
  png(): Promise<Uint8Array | null> {
    if (!this.picture || this.picture.height === 0) return Promise.resolve(null);
    return pngOf(this.canvas);
  }
}
