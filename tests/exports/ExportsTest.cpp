#include <gtest/gtest.h>

#include <graphviz/cgraph.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <memory>

#include "exports/DiagramExport.h"
#include "exports/TableExport.h"
#include "support/TempDir.h"

namespace orrinvale {
namespace {

// Columns 0, 1, _; state 1 has two rules to itself and one to 2; state 2 has one rule to 0 and an
// undefined cell; state 3 has none.
AlgorithmData Machine() {
    AlgorithmData algorithm;
    algorithm.Symbols = "01_";
    algorithm.Blank = '_';
    algorithm.States = 3;
    algorithm.Cells = {{false, '1', sdRight, 1}, {false, '0', sdLeft, 2}, {false, '#', sdRight, 1},
                       {false, '_', sdNone, 0},  {},                       {},
                       {},                       {},                       {}};
    return algorithm;
}

TEST(StateGraph, MergesTheRulesOfAPairOfStatesAndDrawsNoUndefinedCell) {
    const StateGraph graph = BuildStateGraph(Machine());
    EXPECT_EQ(graph.States, 3);
    ASSERT_EQ(graph.Edges.size(), 3u);
    EXPECT_EQ(graph.Edges[0].From, 1);
    EXPECT_EQ(graph.Edges[0].To, 1);
    ASSERT_EQ(graph.Edges[0].Rules.size(), 2u);
    EXPECT_EQ(RuleLabel(graph.Edges[0].Rules[0]), "0\u21921,R");
    EXPECT_EQ(RuleLabel(graph.Edges[0].Rules[1]), "_\u2192#,R");
    EXPECT_EQ(graph.Edges[0].Rules[1].Column, 2u);
    EXPECT_EQ(graph.Edges[1].To, 2);
    EXPECT_EQ(graph.Edges[2].From, 2);
    EXPECT_EQ(graph.Edges[2].To, 0);
}

TEST(DiagramExport, GraphvizReadsTheDotAndEveryStateAndEdgeIsLaidOut) {
    const StateGraph graph = BuildStateGraph(Machine());
    const std::string dot = DotText(graph);
    const std::unique_ptr<Agraph_t, int (*)(Agraph_t*)> parsed(agmemread(dot.c_str()), agclose);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(agnnodes(parsed.get()), 4);  // 1, 2, 3 and the final state 0
    EXPECT_EQ(agnedges(parsed.get()), 3);
    Agnode_t* one = agnode(parsed.get(), const_cast<char*>("1"), 0);
    ASSERT_NE(one, nullptr);
    Agedge_t* loop = agedge(parsed.get(), one, one, nullptr, 0);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(std::string(agget(loop, const_cast<char*>("label"))), "0\u21921,R\\n_\u2192#,R");

    const DiagramLayout layout = LayOut(graph);
    EXPECT_EQ(layout.Nodes.size(), 4u);
    ASSERT_EQ(layout.Edges.size(), 3u);
    for (const auto& edge : layout.Edges) {
        EXPECT_GE(edge.Curve.size(), 4u);
        EXPECT_EQ((edge.Curve.size() - 1) % 3, 0u);
        EXPECT_TRUE(edge.Tip.has_value());
    }
    for (const auto& node : layout.Nodes) {
        EXPECT_GT(node.Centre.X, 0);
        EXPECT_LT(node.Centre.X, layout.Width);
        EXPECT_GT(node.Centre.Y, 0);
        EXPECT_LT(node.Centre.Y, layout.Height);
    }
}

TEST(DiagramExport, AGraphTooLargeToLayOutIsRefusedWithTheReason) {
    StateGraph graph;
    graph.States = 1001;
    for (std::int32_t s = 1; s <= graph.States; ++s)
        graph.Edges.push_back({s, s % graph.States + 1, {{s, 0, '_', '_', 'R'}}});
    try {
        LayOut(graph);
        ADD_FAILURE() << "laid out";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The state diagram has 1001 edges and 1001 states, more than the 1000 that can be laid out in a few "
                  "seconds. The action table and the DOT text can still be exported.");
    }
}

TEST(DiagramExport, TheSvgIsXmlWithACircleForEveryStateTwoForTheFinalOne) {
    const StateGraph graph = BuildStateGraph(Machine());
    const std::string svg = DiagramSvg(LayOut(graph));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(svg.c_str())) << svg;
    const pugi::xml_node root = document.child("svg");
    ASSERT_TRUE(root);
    EXPECT_EQ(root.select_nodes("ellipse").size(), 5u);
    EXPECT_EQ(root.select_nodes("path").size(), 3u);
    EXPECT_EQ(root.select_nodes("polygon").size(), 3u);
    std::vector<std::string> lines;
    for (const auto& span : root.select_nodes("text/tspan")) lines.emplace_back(span.node().text().get());
    EXPECT_EQ(lines, (std::vector<std::string>{"0\u21921,R", "_\u2192#,R", "1\u21920,L", "0\u2192_,N"}));
}

TEST(TableExport, EveryFormatHoldsTheTableAsTheWindowShowsIt) {
    const AlgorithmData algorithm = Machine();
    EXPECT_EQ(ExportTable(algorithm, TableFormat::Csv),
              ",0,1,_\r\n1,1 R 1,0 L 2,# R 1\r\n2,_ N 0,,\r\n3,,,\r\n");
    EXPECT_EQ(ExportTable(algorithm, TableFormat::Markdown),
              "|  | 0 | 1 | \\_ |\n| :---: | :---: | :---: | :---: |\n| **1** | 1 R 1 | 0 L 2 | \\# R 1 |\n"
              "| **2** | \\_ N 0 |  |  |\n| **3** |  |  |  |\n");

    pugi::xml_document html;
    ASSERT_TRUE(html.load_string(ExportTable(algorithm, TableFormat::Html).c_str()));
    const auto rows = html.select_nodes("/html/body/table/tr");
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> second;
    for (pugi::xml_node cell : rows[1].node().children()) second.emplace_back(cell.text().get());
    EXPECT_EQ(second, (std::vector<std::string>{"1", "1 R 1", "0 L 2", "# R 1"}));

    const std::string latex = ExportTable(algorithm, TableFormat::Latex);
    EXPECT_NE(latex.find("\\begin{tabular}{|c|c|c|c|}"), std::string::npos);
    EXPECT_NE(latex.find("\\texttt{\\# R 1}"), std::string::npos);

    EXPECT_EQ(TableFormatOfPath("a/b.TeX"), TableFormat::Latex);
    EXPECT_EQ(TableFormatOfPath("t.htm"), TableFormat::Html);
    EXPECT_EQ(TableFormatOfPath("t.txt"), std::nullopt);
}

// pdflatex is far too large to install for the tests: where it is, it checks both LaTeX exports.
TEST(LatexExports, CompileWithPdflatex) {
    if (std::system("command -v pdflatex > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdflatex is not installed: the LaTeX and TikZ exports are not compiled";
    const test::TempDir dir;
    const AlgorithmData algorithm = Machine();
    const StateGraph graph = BuildStateGraph(algorithm);
    dir.Write("table.tex", ExportTable(algorithm, TableFormat::Latex));
    dir.Write("diagram.tex", DiagramTikz(LayOut(graph), graph));
    for (const char* name : {"table", "diagram"}) {
        const std::string command = "cd '" + dir.Path().string() + "' && pdflatex -interaction=nonstopmode " +
                                    "-halt-on-error " + name + ".tex > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
        EXPECT_TRUE(test::ReadAll(dir / (std::string(name) + ".pdf")).starts_with("%PDF")) << name;
    }
}

}  // namespace
}  // namespace orrinvale
