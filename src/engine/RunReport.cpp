#include "engine/RunReport.h"

#include "engine/Messages.h"

namespace orrinvale {

std::string_view TrimSymbol(std::string_view text, char symbol) {
    const std::size_t first = text.find_first_not_of(symbol);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(symbol);
    return text.substr(first, last - first + 1);
}

std::string WithSpacedText(std::string line, std::string_view text) {
    // Built in place: a long tape's line is the largest thing a run makes, so it is made once.
    if (text.empty()) return line;
    const std::size_t start = line.size();
    line.resize(start + text.size() * 2 - 1, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) line[start + 2 * i] = text[i];
    return line;
}

void ReportResults(RunLog& log, std::string_view tapeText, char blankSymbol, std::size_t inputSize,
                   const std::vector<RuleUsage>& rules) {
    using Msg::FormatMessage;
    const std::string_view result = TrimSymbol(tapeText, blankSymbol);
    log.Append("");
    // Both texts stand at the end of their lines.
    log.Append(WithSpacedText(FormatMessage(Msg::ReportTape, {""}), tapeText));
    log.Append(WithSpacedText(FormatMessage(Msg::ReportResult, {""}), result));
    log.Append("");
    log.Append(FormatMessage(Msg::ReportInputSize, {std::to_string(inputSize)}));
    log.Append(FormatMessage(Msg::ReportUsedTape, {std::to_string(tapeText.size())}));
    log.Append(FormatMessage(Msg::ReportOutputSize, {std::to_string(result.size())}));
    log.Append("");
    log.Append(Msg::ReportRuleUsage);
    for (const RuleUsage& r : rules) {
        log.Append(FormatMessage(Msg::ReportRuleLine,
                                 {std::to_string(r.State), std::string_view(&r.Read, 1), std::to_string(r.NextState),
                                  std::string_view(&r.Write, 1), std::string(1, ShiftToChar(r.Shift)),
                                  std::to_string(r.Hits)}));
    }
}

}  // namespace orrinvale
