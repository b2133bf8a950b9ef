// Where the state diagram's nodes, edges and labels go: Graphviz's dot layout of the state graph, in
// points, with y growing downwards. The window, the SVG and the TikZ picture all draw this geometry;
// the page takes it from Graphviz compiled to WebAssembly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exports/DotText.h"
#include "exports/StateGraph.h"

namespace orrinvale {

struct DiagramPoint {
    double X = 0;
    double Y = 0;
};

struct DiagramLayout {
    struct Node {
        std::int32_t State;
        DiagramPoint Centre;
        double Width;
        double Height;
    };
    struct Edge {
        std::size_t Index;                // of the graph's edge
        std::vector<DiagramPoint> Curve;  // a start point, then three points for each cubic Bézier piece
        std::optional<DiagramPoint> Tip;  // the arrowhead runs from the curve's end to here
        DiagramPoint LabelCentre;
        std::vector<std::string> LabelLines;
    };
    double Width = 0;
    double Height = 0;
    std::vector<Node> Nodes;
    std::vector<Edge> Edges;
};

// A label's lines are drawn this far apart, and the picture has this margin around the layout.
inline constexpr double kLabelLineHeight = 13;
inline constexpr double kDiagramMargin = 4;

// Graphviz sets a label's box against its edge; drawn, a "_" would touch the line. Moves the label off the curve,
// away from where it crosses the label's width.
void ClearOfCurve(DiagramLayout::Edge& edge, double width);

// Throws std::runtime_error, whose text says why, when Graphviz fails or the graph is too large for it.
DiagramLayout LayOut(const StateGraph& graph);

}  // namespace orrinvale
