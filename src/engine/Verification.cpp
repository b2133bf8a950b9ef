#include "engine/Verification.h"

#include <string>

#include "engine/Messages.h"

namespace orrinvale {

bool VerifyProgram(const Machine& machine, const TapeData& tape, RunLog& log, const Clock& clock) {
    using Msg::FormatMessage;
    log.Append(FormatMessage(Msg::BeginningOfVerification, {clock.Now()}));

    std::string undeclared;
    for (std::size_t c = 0; c < tape.Cells.size(); ++c) {
        const char symbol = tape.Cells[c];
        if (symbol != '\0' && machine.Alphabet().Contains(symbol)) continue;
        const std::string entry = std::to_string(c + 1) + " (" + (symbol == '\0' ? "" : std::string(1, symbol)) + ")";
        if (undeclared.empty()) {
            undeclared = FormatMessage(Msg::UndeclaredSymbols, {entry});
        } else {
            undeclared += ", ";
            undeclared += entry;
        }
    }
    if (!undeclared.empty()) log.Append(undeclared);

    if (!machine.HasFinalRule()) log.Append(Msg::NoFinalTransition);

    const bool passed = undeclared.empty() && machine.HasFinalRule();
    log.Append(FormatMessage(passed ? Msg::VerificationPassed : Msg::VerificationFailed, {clock.Now()}));
    return passed;
}

}  // namespace orrinvale
