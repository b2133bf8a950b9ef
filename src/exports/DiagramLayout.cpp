#include "exports/DiagramLayout.h"

#include <graphviz/gvc.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/Messages.h"

namespace orrinvale {

namespace {

// Graphviz's time and memory grow steeply past this many edges or states: a random table of 954 edges
// takes 6 s, one of 1,460 edges 35 s, one of 2,250 edges some 100 s and a gigabyte.
constexpr std::size_t kMostLaidOut = 1000;

}  // namespace

DiagramLayout LayOut(const StateGraph& graph) {
    const std::size_t size = std::max(graph.Edges.size(), static_cast<std::size_t>(graph.States));
    if (size > kMostLaidOut)
        throw std::runtime_error(Msg::FormatMessage(
            Msg::DiagramTooLarge, {std::to_string(graph.Edges.size()), std::to_string(graph.States),
                                   std::to_string(kMostLaidOut)}));
    // Warnings would go to standard error; a failure is reported by the result.
    agseterr(AGERR);
    const std::unique_ptr<GVC_t, int (*)(GVC_t*)> context(gvContext(), gvFreeContext);
    const std::string dot = DotText(graph);
    const std::unique_ptr<Agraph_t, int (*)(Agraph_t*)> g(agmemread(dot.c_str()), agclose);
    if (context == nullptr || g == nullptr) throw std::runtime_error("Graphviz could not read the graph");
    if (gvLayout(context.get(), g.get(), "dot") != 0) throw std::runtime_error("Graphviz could not lay out the graph");

    DiagramLayout layout;
    const boxf box = GD_bb(g.get());
    layout.Width = box.UR.x - box.LL.x;
    layout.Height = box.UR.y - box.LL.y;
    const auto at = [&](pointf p) { return DiagramPoint{p.x - box.LL.x, box.UR.y - p.y}; };
    for (Agnode_t* n = agfstnode(g.get()); n != nullptr; n = agnxtnode(g.get(), n)) {
        layout.Nodes.push_back({std::stoi(agnameof(n)), at(ND_coord(n)), ND_width(n) * 72, ND_height(n) * 72});
        for (Agedge_t* e = agfstout(g.get(), n); e != nullptr; e = agnxtout(g.get(), e)) {
            DiagramLayout::Edge edge;
            edge.Index = std::stoul(std::string(agget(e, const_cast<char*>("id"))).substr(1));
            if (ED_spl(e) != nullptr && ED_spl(e)->size > 0) {
                const bezier& curve = ED_spl(e)->list[0];
                for (int i = 0; i < curve.size; ++i) edge.Curve.push_back(at(curve.list[i]));
                if (curve.eflag != 0) edge.Tip = at(curve.ep);
            }
            edge.LabelLines = RuleLabels(graph.Edges[edge.Index]);
            if (ED_label(e) != nullptr) {
                edge.LabelCentre = at(ED_label(e)->pos);
                ClearOfCurve(edge, ED_label(e)->dimen.x);
            }
            layout.Edges.push_back(std::move(edge));
        }
    }
    gvFreeLayout(context.get(), g.get());
    return layout;
}

}  // namespace orrinvale
