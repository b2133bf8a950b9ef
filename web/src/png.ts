// Pictures as PNG files, encoded by the browser.

// A canvas's pixels as a PNG file; null when the browser cannot encode it.
export function pngOf(canvas: HTMLCanvasElement): Promise<Uint8Array | null> {
  return new Promise((resolve) =>
    canvas.toBlob(async (blob) => resolve(blob ? new Uint8Array(await blob.arrayBuffer()) : null), 'image/png'),
  );
}

// An SVG document drawn on white at `scale` pixels a point of its view box, as a PNG file.
export async function svgAsPng(svg: string, scale: number): Promise<Uint8Array | null> {
  const box = (svg.match(/viewBox="([^"]*)"/)?.[1] ?? '').split(/\s+/).map(Number);
  const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, Math.ceil((box[2] || image.width) * scale));
    canvas.height = Math.max(1, Math.ceil((box[3] || image.height) * scale));
    const context = canvas.getContext('2d')!;
    context.fillStyle = 'white';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    return await pngOf(canvas);
  } finally {
    URL.revokeObjectURL(url);
  }
}
