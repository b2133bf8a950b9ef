// The state diagram as documents take it: SVG, and a LaTeX document with a TikZ picture, both drawn
// from the layout so that they look like the window.
#pragma once

#include <string>

#include "exports/DiagramLayout.h"

namespace orrinvale {

std::string DiagramSvg(const DiagramLayout& layout);
std::string DiagramTikz(const DiagramLayout& layout, const StateGraph& graph);

// The arrowhead of an edge: its tip and the two corners of its base.
struct Arrowhead {
    DiagramPoint Tip, Left, Right;
};
Arrowhead ArrowheadOf(DiagramPoint from, DiagramPoint tip);

// The baseline-centred places of a label's lines, at lineHeight apart around centre.
double FirstLineY(const DiagramLayout::Edge& edge, double lineHeight);

}  // namespace orrinvale
