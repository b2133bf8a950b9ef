// The state diagram of an action table: states as nodes, one edge for every pair of states that a
// rule leads from and to, labelled with all of that pair's rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "documents/AlgorithmFile.h"

namespace orrinvale {

struct StateGraph {
    struct Rule {
        std::int32_t State;
        std::size_t Column;  // in the table's column order
        char Read;
        char Write;
        char Shift;  // 'L', 'R' or 'N'
    };
    struct Edge {
        std::int32_t From;
        std::int32_t To;  // 0: the final state
        std::vector<Rule> Rules;
    };
    std::int32_t States = 0;  // nodes 1 .. States, and the final state 0
    std::vector<Edge> Edges;  // in the order of their first rules, state by state, column by column
};

// Undefined cells draw nothing.
StateGraph BuildStateGraph(const AlgorithmData& algorithm);

// A rule as an edge shows it: "read→write,shift".
std::string RuleLabel(const StateGraph::Rule& rule);

}  // namespace orrinvale
