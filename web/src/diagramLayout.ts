// Graphviz's JSON layout of the engine's DOT text as the engine's diagram documents take it: points with
// y growing downwards from the drawing's top left corner.

export interface DiagramLayout {
  width: number;
  height: number;
  nodes: { state: number; x: number; y: number; width: number; height: number }[];
  edges: { index: number; curve: number[]; tip: [number, number] | null; label: [number, number]; labelWidth: number }[];
}

interface GraphvizJson {
  bb: string;
  objects?: { name: string; pos: string; width: string; height: string }[];
  edges?: { id: string; pos: string; lp: string; _ldraw_?: { op: string; width?: number }[] }[];
}

const kPointsPerInch = 72;
// Graphviz's edge labels have this much room beside their text.
const kLabelPadding = 8;

function numbers(text: string): number[] {
  return text.split(',').map(Number);
}

export function layoutOf(json: GraphvizJson): DiagramLayout {
  const [left, bottom, right, top] = numbers(json.bb);
  const at = (x: number, y: number): [number, number] => [x - left, top - y];
  const nodes = (json.objects ?? []).map((node) => {
    const [x, y] = at(...(numbers(node.pos) as [number, number]));
    return {
      state: Number(node.name),
      x,
      y,
      width: Number(node.width) * kPointsPerInch,
      height: Number(node.height) * kPointsPerInch,
    };
  });
  const edges = (json.edges ?? []).map((edge) => {
    let tip: [number, number] | null = null;
    const curve: number[] = [];
    for (const part of edge.pos.trim().split(/\s+/)) {
      if (part.startsWith('s,')) continue;
      if (part.startsWith('e,')) tip = at(...(numbers(part.slice(2)) as [number, number]));
      else curve.push(...at(...(numbers(part) as [number, number])));
    }
    const texts = (edge._ldraw_ ?? []).filter((op) => op.op === 'T').map((op) => op.width ?? 0);
    return {
      index: Number(edge.id.slice(1)),
      curve,
      tip,
      label: at(...(numbers(edge.lp) as [number, number])),
      labelWidth: Math.max(0, ...texts) + kLabelPadding,
    };
  });
  return { width: right - left, height: top - bottom, nodes, edges };
}
