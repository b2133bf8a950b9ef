#include "exports/DiagramExport.h"

#include <cmath>
#include <cstdio>

#include "exports/TableExport.h"

namespace orrinvale {

namespace {

std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string SvgPoint(DiagramPoint p) { return Num(p.X + kDiagramMargin) + "," + Num(p.Y + kDiagramMargin); }

// TikZ's y grows upwards.
std::string TikzPoint(const DiagramLayout& layout, DiagramPoint p) {
    return "(" + Num(p.X) + "," + Num(layout.Height - p.Y) + ")";
}

std::string TikzLabelLine(const StateGraph::Rule& rule) {
    return LatexText(std::string(1, rule.Read)) + "$\\to$" + LatexText(std::string(1, rule.Write)) + "," + rule.Shift;
}

}  // namespace

Arrowhead ArrowheadOf(DiagramPoint from, DiagramPoint tip) {
    const double dx = tip.X - from.X;
    const double dy = tip.Y - from.Y;
    const double length = std::max(std::hypot(dx, dy), 1e-9);
    const double half = 0.35 * length;
    const double nx = -dy / length * half;
    const double ny = dx / length * half;
    return {tip, {from.X + nx, from.Y + ny}, {from.X - nx, from.Y - ny}};
}

double FirstLineY(const DiagramLayout::Edge& edge, double lineHeight) {
    return edge.LabelCentre.Y - (static_cast<double>(edge.LabelLines.size()) - 1) / 2 * lineHeight;
}

std::string DiagramSvg(const DiagramLayout& layout) {
    const double width = layout.Width + 2 * kDiagramMargin;
    const double height = layout.Height + 2 * kDiagramMargin;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Num(width) + "pt\" height=\"" + Num(height) + "pt\" viewBox=\"0 0 " + Num(width) + " " +
                      Num(height) + "\" font-family=\"Helvetica, Arial, sans-serif\">\n<rect width=\"100%\" " +
                      "height=\"100%\" fill=\"white\"/>\n";
    for (const DiagramLayout::Edge& edge : layout.Edges) {
        if (!edge.Curve.empty()) {
            out += "<path fill=\"none\" stroke=\"black\" d=\"M" + SvgPoint(edge.Curve[0]);
            for (std::size_t i = 1; i + 2 < edge.Curve.size(); i += 3)
                out += " C" + SvgPoint(edge.Curve[i]) + " " + SvgPoint(edge.Curve[i + 1]) + " " +
                       SvgPoint(edge.Curve[i + 2]);
            out += "\"/>\n";
            if (edge.Tip) {
                const Arrowhead head = ArrowheadOf(edge.Curve.back(), *edge.Tip);
                out += "<polygon fill=\"black\" points=\"" + SvgPoint(head.Tip) + " " + SvgPoint(head.Left) + " " +
                       SvgPoint(head.Right) + "\"/>\n";
            }
        }
        // A white halo, so that an edge running under a label does not hide a "_".
        out +=
            "<text font-size=\"11\" text-anchor=\"middle\" stroke=\"white\" stroke-width=\"3\" "
            "paint-order=\"stroke\">";
        double y = FirstLineY(edge, kLabelLineHeight) + 4;  // a baseline a third of the font below the centre
        for (const std::string& line : edge.LabelLines) {
            out += "<tspan x=\"" + Num(edge.LabelCentre.X + kDiagramMargin) + "\" y=\"" + Num(y + kDiagramMargin) +
                   "\">" + XmlText(line) + "</tspan>";
            y += kLabelLineHeight;
        }
        out += "</text>\n";
    }
    for (const DiagramLayout::Node& node : layout.Nodes) {
        const std::string centre =
            "cx=\"" + Num(node.Centre.X + kDiagramMargin) + "\" cy=\"" + Num(node.Centre.Y + kDiagramMargin) + "\"";
        out += "<ellipse " + centre + " rx=\"" + Num(node.Width / 2) + "\" ry=\"" + Num(node.Height / 2) +
               "\" fill=\"white\" stroke=\"black\"/>\n";
        if (node.State == 0)
            out += "<ellipse " + centre + " rx=\"" + Num(node.Width / 2 - 4) + "\" ry=\"" + Num(node.Height / 2 - 4) +
                   "\" fill=\"none\" stroke=\"black\"/>\n";
        out += "<text x=\"" + Num(node.Centre.X + kDiagramMargin) + "\" y=\"" +
               Num(node.Centre.Y + kDiagramMargin + 5) + "\" font-size=\"14\" text-anchor=\"middle\">" +
               std::to_string(node.State) + "</text>\n";
    }
    return out + "</svg>\n";
}

std::string DiagramTikz(const DiagramLayout& layout, const StateGraph& graph) {
    // Wider than a page's text: scaled down to it.
    const bool scaled = layout.Width > 340;
    std::string out =
        "\\documentclass{article}\n\\usepackage{graphicx}\n\\usepackage{tikz}\n\\usetikzlibrary{arrows.meta}\n"
        "\\pagestyle{empty}\n\\begin{document}\n\\noindent\n";
    if (scaled) out += "\\resizebox{\\linewidth}{!}{%\n";
    out += "\\begin{tikzpicture}[x=1pt,y=1pt]\n";
    for (const DiagramLayout::Edge& edge : layout.Edges) {
        if (edge.Curve.empty()) continue;
        out += "\\draw " + TikzPoint(layout, edge.Curve[0]);
        for (std::size_t i = 1; i + 2 < edge.Curve.size(); i += 3)
            out += " .. controls " + TikzPoint(layout, edge.Curve[i]) + " and " + TikzPoint(layout, edge.Curve[i + 1]) +
                   " .. " + TikzPoint(layout, edge.Curve[i + 2]);
        out += ";\n";
        if (edge.Tip)
            out += "\\draw[-{Stealth[length=" +
                   Num(std::hypot(edge.Tip->X - edge.Curve.back().X, edge.Tip->Y - edge.Curve.back().Y)) + "pt]}] " +
                   TikzPoint(layout, edge.Curve.back()) + " -- " + TikzPoint(layout, *edge.Tip) + ";\n";
        std::string label;
        for (const StateGraph::Rule& rule : graph.Edges[edge.Index].Rules)
            label += (label.empty() ? "" : "\\\\ ") + TikzLabelLine(rule);
        out += "\\node[font=\\small,align=center,inner sep=1pt,fill=white] at " + TikzPoint(layout, edge.LabelCentre) +
               " {" + label + "};\n";
    }
    for (const DiagramLayout::Node& node : layout.Nodes)
        out += "\\node[draw,circle,fill=white,inner sep=0pt,minimum size=" + Num(node.Width) + "pt" +
               (node.State == 0 ? ",double,double distance=2pt" : "") + "] at " + TikzPoint(layout, node.Centre) +
               " {" + std::to_string(node.State) + "};\n";
    out += "\\end{tikzpicture}";
    if (scaled) out += "}";
    return out + "\n\\end{document}\n";
}

}  // namespace orrinvale
