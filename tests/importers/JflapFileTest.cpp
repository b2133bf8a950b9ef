#include <gtest/gtest.h>

#include <string>

#include "documents/AlgorithmFile.h"
#include "documents/FileIO.h"
#include "importers/JflapFile.h"
#include "importers/SameMachine.h"

namespace orrinvale {
namespace {

std::string Jff(std::string_view states, std::string_view transitions, std::string_view extra = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><!--Created with JFLAP 7.1.-->"
           "<structure>&#13;\n\t<type>turing</type>" + std::string(extra) + "<automaton>" + std::string(states) +
           std::string(transitions) + "</automaton></structure>";
}

std::string Transition(std::string_view from, std::string_view to, std::string_view read, std::string_view write,
                       std::string_view move) {
    const auto element = [](std::string_view name, std::string_view value) {
        return value.empty() ? "<" + std::string(name) + "/>"
                             : "<" + std::string(name) + ">" + std::string(value) + "</" + std::string(name) + ">";
    };
    return "<transition>" + element("from", from) + element("to", to) + element("read", read) +
           element("write", write) + element("move", move) + "</transition>";
}

constexpr std::string_view kStates =
    "<state id=\"0\" name=\"q0\"><x>50</x><y>50</y><initial/></state>"
    "<state id=\"1\" name=\"q1\"><x>150</x><y>50</y></state>"
    "<state id=\"2\" name=\"q2\"><x>250</x><y>50</y><final/></state>";

TEST(Jflap, BlanksWildcardsFinalStatesAndTheReport) {
    // q0 walks right over anything but the blank, writing what it read; at the blank it goes to q1, which
    // writes x and halts in the final q2; a transition out of q2 is dropped.
    const std::string text = Jff(kStates, Transition("0", "0", "~", "~", "R") + Transition("0", "1", "", "", "L") +
                                              Transition("0", "0", "a", "b", "R") + Transition("1", "2", "!b", "x", "S") +
                                              Transition("2", "0", "a", "a", "R"));
    const ImportRead read = ReadJflap(text, {});
    ASSERT_TRUE(read.Machine) << read.Error;
    const AlgorithmData& m = read.Machine->Algorithm;
    EXPECT_EQ(m.Symbols, "_abx");
    EXPECT_EQ(m.Blank, '_');
    EXPECT_EQ(m.States, 2);
    EXPECT_EQ(m.Cell(1, 0), (TInstruction{false, '_', sdLeft, 2}));  // the explicit blank, not "~"
    EXPECT_EQ(m.Cell(1, 1), (TInstruction{false, 'b', sdRight, 1}));  // explicit a before "~"
    EXPECT_EQ(m.Cell(1, 3), (TInstruction{false, 'x', sdRight, 1}));  // "~" writes what it read
    EXPECT_TRUE(m.Cell(2, 2).Undefined);                               // "!b"
    EXPECT_EQ(m.Cell(2, 1), (TInstruction{false, 'x', sdNone, 0}));
    EXPECT_EQ(read.Machine->Report,
              (std::vector<std::string>{"state q2 (2) -> 0: it halts the machine (accepts)", "state q0 (0) -> 1", "state q1 (1) -> 2", "symbol \"\" -> _",
                                        "1 transitions out of final states dropped: a final state halts"}));

    // Written and read again: the same table.
    const ForeignText written = WriteJflap(m);
    ASSERT_TRUE(written.Text);
    const ImportRead again = ReadJflap(*written.Text, {});
    ASSERT_TRUE(again.Machine) << again.Error;
    EXPECT_EQ(again.Machine->Algorithm, m);

    // A tape's symbol the file never names joins, and "~" covers it; our blank stands for JFLAP's.
    const ImportRead joined = ReadJflap(text, {.TapeSymbols = "_c_"});
    ASSERT_TRUE(joined.Machine) << joined.Error;
    EXPECT_EQ(joined.Machine->Algorithm.Symbols, "_abxc");
    EXPECT_EQ(joined.Machine->Algorithm.Cell(1, 4), (TInstruction{false, 'c', sdRight, 1}));
}

TEST(Jflap, RefusesWhatIsNoOneTapeDeterministicMachine) {
    const std::string rule = Transition("0", "2", "1", "1", "R");
    const std::pair<std::string, std::string_view> refused[] = {
        {"<structure><type>fa</type></structure>", "Cannot import: not a JFLAP Turing machine (<type>turing</type>)."},
        {"<structure><type>turing", "Cannot import: not an XML file: Start-end tags mismatch."},
        {Jff(kStates, rule, "<tapes>2</tapes>"), "Cannot import: a machine of 2 tapes; Orrinvale has one."},
        {Jff(kStates, rule + Transition("0", "1", "1", "0", "L")),
         "Cannot import: the machine is nondeterministic: state q0 has two transitions reading 1."},
        {Jff(kStates, Transition("0", "2", "~", "1", "R") + Transition("0", "1", "~", "0", "L")),
         "Cannot import: the machine is nondeterministic: state q0 has two transitions reading the blank."},
        {Jff("<state id=\"0\"/><state id=\"2\"><final/></state>", rule),
         "Cannot import: the machine has no initial state."},
        {Jff("<state id=\"0\"><initial/></state><state id=\"1\"><initial/></state><state id=\"2\"><final/></state>",
             rule),
         "Cannot import: the machine has two initial states, q0 and q1."},
        {Jff(kStates, Transition("0", "2", "&#0;", "1", "R")),
         "Cannot import: a transition holds the character 0 (&#0;), which is no symbol."},
        {Jff(kStates, Transition("0", "2", "1", "&#x000;", "R")),
         "Cannot import: a transition holds the character 0 (&#0;), which is no symbol."},
        {Jff("<state id=\"0\"><initial/><final/></state><state id=\"2\"/>", rule),
         "Cannot import: the machine halts in its start state before its first step; Orrinvale's start state is "
         "not final."},
        {Jff(kStates, Transition("0", "7", "1", "1", "R")),
         "Cannot import: a transition names the state id \"7\", which is not there."},
        {Jff(kStates, Transition("0", "2", "a}w", "1", "R")),
         "Cannot import: \"a}w\" is not one symbol (variables and symbol lists are not imported)."},
        {Jff(kStates, Transition("0", "2", "1", "1", "U")), "Cannot import: \"U\" is not a move (L, R or S)."},
        {Jff("<block id=\"0\" name=\"q0\"><tag>Machine0</tag><initial/></block>", rule),
         "Cannot import: the machine is made of building blocks."},
    };
    for (const auto& [text, message] : refused) EXPECT_EQ(ReadJflap(text, {}).Error, message) << text;

    // "!x" is tried after "~"; a bare "!" reads anything but the blank.
    const ImportRead last = ReadJflap(
        Jff(kStates, Transition("0", "2", "~", "1", "R") + Transition("0", "1", "!1", "0", "L") +
                         Transition("1", "2", "!", "~", "S") + Transition("1", "2", "a", "a", "R")),
        {});
    ASSERT_TRUE(last.Machine) << last.Error;
    const AlgorithmData& l = last.Machine->Algorithm;
    ASSERT_EQ(l.Symbols, "_10a");
    EXPECT_EQ(l.Cell(1, 0), (TInstruction{false, '1', sdRight, 0}));  // "~", not "!1"
    EXPECT_EQ(l.Cell(2, 2), (TInstruction{false, '0', sdNone, 0}));   // "!"
    EXPECT_TRUE(l.Cell(2, 0).Undefined);
    EXPECT_EQ(l.Cell(2, 3), (TInstruction{false, 'a', sdRight, 0}));  // explicit before "!"
    EXPECT_EQ(ReadJflap("<structure><type>turingbb</type></structure>", {}).Error,
              "Cannot import: the machine is made of building blocks.");

    // JFLAP 6 writes plain states as blocks.
    const ImportRead blocks =
        ReadJflap(Jff("<block id=\"0\" name=\"q0\"><initial/></block><block id=\"2\"><final/></block>", rule), {});
    ASSERT_TRUE(blocks.Machine) << blocks.Error;
}

TEST(Jflap, AnEntityBombIsPlainTextAndTheSamplesGoThroughUnchanged) {
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int i = 1; i < 10; ++i)
        bomb += "<!ENTITY lol" + std::to_string(i) + " \"" + std::string(10, '&') + "\">";
    bomb += "]><structure><type>&lol9;</type></structure>";
    EXPECT_EQ(ReadJflap(bomb, {}).Error, "Cannot import: not a JFLAP Turing machine (<type>turing</type>).");

    for (const char* sample : {"Math Addition.alg", "Binary Increment.alg", "Busy Beaver 4.alg"}) {
        const AlgorithmData algorithm =
            ParseAlgorithm(ReadFileBytes(std::string(ORRINVALE_SAMPLES) + "/" + sample).Value()).Value();
        const ImportRead back = ReadJflap(*WriteJflap(algorithm).Text, {});
        ASSERT_TRUE(back.Machine) << sample << ": " << back.Error;
        EXPECT_TRUE(test::SameMachine(algorithm, back.Machine->Algorithm)) << sample;
    }
}

}  // namespace
}  // namespace orrinvale
