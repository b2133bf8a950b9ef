#include "importers/BusyBeaverNotation.h"

#include <algorithm>

#include "engine/Messages.h"
#include "importers/MachineBuilder.h"

namespace orrinvale {

namespace {

constexpr std::size_t kMaxSymbols = 10;  // digits
constexpr std::int32_t kMaxStates = 25;  // letters, one left for halting

}  // namespace

std::vector<std::string_view> BusyBeaverMachines(std::string_view text) {
    std::vector<std::string_view> machines;
    for (const std::string_view line : TextLines(text)) {
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed.starts_with('#')) continue;
        machines.push_back(trimmed.substr(0, trimmed.find_first_of(" \t")));
    }
    return machines;
}

ImportRead ReadBusyBeaver(std::string_view text, const ImportOptions& options) {
    const std::vector<std::string_view> machines = BusyBeaverMachines(text);
    if (machines.empty()) return ImportRefused(Msg::ImportBbEmpty);
    if (options.Line == 0 && machines.size() > 1)
        return ImportRefused(Msg::FormatMessage(Msg::ImportBbChooseLine, {std::to_string(machines.size())}));
    if (options.Line > machines.size())
        return ImportRefused(Msg::FormatMessage(Msg::ImportBbNoLine, {std::to_string(options.Line),
                                                                std::to_string(machines.size())}));
    const std::string_view machine = machines[options.Line == 0 ? 0 : options.Line - 1];

    std::vector<std::string_view> groups;
    for (std::size_t start = 0;;) {
        const std::size_t end = machine.find('_', start);
        groups.push_back(machine.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::size_t symbols = groups[0].size() / 3;
    if (groups.size() > static_cast<std::size_t>(kMaxStates))
        return ImportRefused(Msg::FormatMessage(Msg::ImportBbTooManyStates, {std::to_string(groups.size())}));
    if (symbols < 2 || symbols > kMaxSymbols)
        return ImportRefused(Msg::FormatMessage(Msg::ImportBbSymbolCount, {std::string(groups[0])}));
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g].size() != symbols * 3)
            return ImportRefused(Msg::FormatMessage(Msg::ImportBbGroupLength,
                                              {std::string(1, static_cast<char>('A' + g)), std::string(groups[g]),
                                               std::to_string(symbols * 3)}));

    MachineBuilder builder("0");
    for (std::size_t d = 1; d < symbols; ++d) builder.NameSymbol(std::string(1, static_cast<char>('0' + d)));
    builder.JoinTapeSymbols(options.TapeSymbols);
    if (!builder.MapSymbols()) return ImportRefused(Msg::ImportTooManySymbols);
    const auto states = static_cast<std::int32_t>(groups.size());
    for (std::int32_t s = 0; s < states; ++s) builder.State(std::string(1, static_cast<char>('A' + s)));
    std::vector<std::string> report;
    std::size_t undefined = 0;
    for (std::int32_t s = 0; s < states; ++s)
        for (std::size_t d = 0; d < symbols; ++d) {
            const std::string_view triple = groups[static_cast<std::size_t>(s)].substr(d * 3, 3);
            const std::string symbol(1, static_cast<char>('0' + d));
            if (triple == "---") {
                ++undefined;
                if (options.UndefinedWritesOne) builder.SetRule(s + 1, symbol, {false, '1', sdRight, 0});
                continue;
            }
            const char write = triple[0];
            const char move = triple[1];
            const char next = triple[2];
            if (write < '0' || write >= static_cast<char>('0' + symbols) || (move != 'L' && move != 'R') ||
                next < 'A' || next > 'Z')
                return ImportRefused(Msg::FormatMessage(Msg::ImportBbBadTriple, {std::string(1, static_cast<char>('A' + s)),
                                                                            symbol, std::string(triple)}));
            const std::int32_t target = next - 'A' < states ? next - 'A' + 1 : 0;
            builder.SetRule(s + 1, symbol, {false, write, move == 'L' ? sdLeft : sdRight, target});
        }
    if (undefined > 0)
        report.push_back(Msg::FormatMessage(options.UndefinedWritesOne ? Msg::ImportBbUndefinedHalts
                                                                        : Msg::ImportBbUndefinedEmpty,
                                            {std::to_string(undefined)}));
    ImportRead read = builder.Build(options, std::move(report));
    if (read.Machine) read.Machine->Tape = TapeData{"0", 0};
    return read;
}

ForeignText WriteBusyBeaver(const AlgorithmData& algorithm) {
    const std::size_t symbols = algorithm.Symbols.size();
    std::string sorted = algorithm.Symbols;
    std::sort(sorted.begin(), sorted.end());
    if (symbols < 2 || symbols > kMaxSymbols || algorithm.Blank != '0' ||
        sorted != std::string_view("0123456789").substr(0, symbols))
        return {std::nullopt, std::string(Msg::ExportBbSymbols)};
    if (algorithm.States > kMaxStates)
        return {std::nullopt, Msg::FormatMessage(Msg::ExportBbTooManyStates, {std::to_string(algorithm.States)})};
    std::string text;
    for (std::int32_t s = 1; s <= algorithm.States; ++s) {
        if (s > 1) text += '_';
        for (char digit = '0'; digit < static_cast<char>('0' + symbols); ++digit) {
            const TInstruction& rule = algorithm.Cell(s, algorithm.Symbols.find(digit));
            if (rule.Undefined) {
                text += "---";
                continue;
            }
            if (rule.Shift == sdNone)
                return {std::nullopt, Msg::FormatMessage(Msg::ExportBbNoMove, {std::to_string(s), std::string(1, digit)})};
            text += rule.Symbol;
            text += rule.Shift == sdLeft ? 'L' : 'R';
            text += rule.NextState == 0 ? 'Z' : static_cast<char>('A' + rule.NextState - 1);
        }
    }
    return {text + "\n", {}};
}

}  // namespace orrinvale
