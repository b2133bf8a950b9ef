#include "exports/StateGraph.h"

#include <map>
#include <utility>

#include "engine/ShiftDirection.h"

namespace orrinvale {

StateGraph BuildStateGraph(const AlgorithmData& algorithm) {
    StateGraph graph;
    graph.States = algorithm.States;
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> edgeOf;
    for (std::int32_t state = 1; state <= algorithm.States; ++state) {
        for (std::size_t column = 0; column < algorithm.Symbols.size(); ++column) {
            const TInstruction& cell = algorithm.Cell(state, column);
            if (cell.Undefined) continue;
            const auto [at, added] = edgeOf.try_emplace({state, cell.NextState}, graph.Edges.size());
            if (added) graph.Edges.push_back({state, cell.NextState, {}});
            graph.Edges[at->second].Rules.push_back(
                {state, column, algorithm.Symbols[column], cell.Symbol, ShiftToChar(cell.Shift)});
        }
    }
    return graph;
}

std::string RuleLabel(const StateGraph::Rule& rule) {
    return std::string(1, rule.Read) + "\u2192" + rule.Write + "," + rule.Shift;
}

}  // namespace orrinvale
