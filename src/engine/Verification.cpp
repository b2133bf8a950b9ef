#include "engine/Verification.h"

#include "engine/Instruction.h"
#include "engine/Messages.h"

namespace orrinvale {

namespace {

bool HasFinalTransition(const CellGrid& algorithmGrid, const SymbolSet& alphabet) {
    const int states = algorithmGrid.RowCount() - 1;
    for (int r = 1; r <= states; ++r) {
        for (int c = 1; c < algorithmGrid.ColCount(); ++c) {
            const std::string text = algorithmGrid.Cell(c, r);
            if (text.empty()) continue;
            const auto rule = ParseInstruction(text, alphabet, states);
            if (rule && rule->NextState == 0) return true;
        }
    }
    return false;
}

}  // namespace

bool VerifyProgram(const CellGrid& algorithmGrid, const CellGrid& tapeGrid, const SymbolSet& alphabet, RunLog& log,
                   const Clock& clock) {
    using Msg::FormatMessage;
    log.Append(FormatMessage(Msg::BeginningOfVerification, {clock.Now()}));

    std::string undeclared;
    for (int c = 0; c < tapeGrid.ColCount(); ++c) {
        const std::string text = tapeGrid.Cell(c, 0);
        if (!text.empty() && alphabet.Contains(text[0])) continue;
        const std::string entry = std::to_string(c + 1) + " (" + text + ")";
        if (undeclared.empty()) {
            undeclared = FormatMessage(Msg::UndeclaredSymbols, {entry});
        } else {
            undeclared += ", ";
            undeclared += entry;
        }
    }
    if (!undeclared.empty()) log.Append(undeclared);

    const bool hasFinal = HasFinalTransition(algorithmGrid, alphabet);
    if (!hasFinal) log.Append(Msg::NoFinalTransition);

    const bool passed = undeclared.empty() && hasFinal;
    log.Append(FormatMessage(passed ? Msg::VerificationPassed : Msg::VerificationFailed, {clock.Now()}));
    return passed;
}

}  // namespace orrinvale
