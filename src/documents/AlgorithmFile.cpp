#include "documents/AlgorithmFile.h"

#include <new>

#include "documents/FileIO.h"
#include "documents/LineReader.h"
#include "engine/NumberSyntax.h"

namespace orrinvale {

namespace {

constexpr std::string_view kSignature = "KPXAlg";
constexpr std::string_view kLineEnd = "\r\n";

// A line that must be followed by more of the file.
std::optional<std::string> ReadInnerLine(LineReader& reader) {
    std::string line = reader.ReadLine();
    if (reader.AtEnd()) return std::nullopt;
    return line;
}

}  // namespace

std::optional<ParsedInstruction> ParseStoredInstruction(std::string_view text, const SymbolSet& symbols,
                                                        std::int32_t maxState) {
    if (text.size() < 3 || !symbols.Contains(text[0])) return std::nullopt;
    const auto shift = ShiftFromLetter(text[1]);
    if (!shift) return std::nullopt;
    const auto next = ParseNumber(text.substr(2));
    if (!next || *next < 0 || *next > maxState) return std::nullopt;
    return ParsedInstruction{text[0], *shift, *next};
}

ReadResult<AlgorithmData> ParseAlgorithm(std::string_view bytes) {
    constexpr auto invalid = ReadFailure::InvalidFormat;
    LineReader reader(bytes);
    if (reader.AtEnd()) return invalid;
    const auto signature = ReadInnerLine(reader);
    if (!signature || *signature != kSignature) return invalid;

    const auto stateLine = ReadInnerLine(reader);
    if (!stateLine || stateLine->starts_with(' ')) return invalid;
    const auto states = ParseNumber(*stateLine);
    if (!states || *states < 1) return invalid;

    const auto symbolCountLine = ReadInnerLine(reader);
    if (!symbolCountLine) return invalid;
    const auto symbolCount = ParseNumber(*symbolCountLine);
    if (!symbolCount || *symbolCount < 1) return invalid;

    AlgorithmData algorithm;
    algorithm.States = *states;
    algorithm.Symbols.clear();
    SymbolSet symbols;
    for (std::int32_t c = 0; c < *symbolCount; ++c) {
        const auto line = ReadInnerLine(reader);
        if (!line || line->size() != 1 || !AllowedSymbols().Contains((*line)[0]) || symbols.Contains((*line)[0]))
            return invalid;
        symbols.Include((*line)[0]);
        algorithm.Symbols += (*line)[0];
    }
    const auto blankLine = ReadInnerLine(reader);
    if (!blankLine || blankLine->size() != 1 || !symbols.Contains((*blankLine)[0])) return invalid;
    algorithm.Blank = (*blankLine)[0];

    // Every cell line takes at least its line end: a declared size the rest of the file cannot hold
    // is refused before anything is allocated for it.
    const std::uint64_t cellCount = static_cast<std::uint64_t>(*states) * algorithm.Symbols.size();
    if (cellCount > reader.Remaining()) return invalid;
    try {
        algorithm.Cells.assign(static_cast<std::size_t>(cellCount), TInstruction{});
    } catch (const std::bad_alloc&) {
        return ReadFailure::CannotRead;
    }
    for (TInstruction& cell : algorithm.Cells) {
        bool ended = false;
        const std::string text = reader.ReadLine(&ended);
        if (!ended) return invalid;
        if (text.empty()) continue;
        const auto parsed = ParseStoredInstruction(text, symbols, *states);
        if (!parsed) return invalid;
        cell = parsed->AsRule();
    }
    if (!reader.AtEnd()) return invalid;
    return algorithm;
}

std::string SerializeAlgorithm(const AlgorithmData& algorithm) {
    std::string out;
    const auto line = [&out](std::string_view text) {
        out += text;
        out += kLineEnd;
    };
    line(kSignature);
    line(std::to_string(algorithm.States));
    line(std::to_string(algorithm.Symbols.size()));
    for (const char s : algorithm.Symbols) line(std::string_view(&s, 1));
    line(std::string_view(&algorithm.Blank, 1));
    for (const TInstruction& cell : algorithm.Cells) {
        if (!cell.Undefined) {
            out += cell.Symbol;
            out += ShiftToChar(cell.Shift);
            out += std::to_string(cell.NextState);
        }
        out += kLineEnd;
    }
    return out;
}

ReadResult<AlgorithmData> ReadAlgorithmFile(const std::string& path) {
    return ReadFileWith(path, &ParseAlgorithm);
}

bool WriteAlgorithmFile(const std::string& path, const AlgorithmData& algorithm) {
    return WriteFileAtomically(path, SerializeAlgorithm(algorithm));
}

void ShowAlgorithm(const AlgorithmData& algorithm, CellGrid& table) {
    {
        GridUpdate update(table);
        const auto m = static_cast<int>(algorithm.Symbols.size());
        table.SetRowCount(algorithm.States + 1);
        table.SetColCount(m + 1);
        for (int r = 1; r <= algorithm.States; ++r) table.SetCell(0, r, std::to_string(r));
        for (int c = 1; c <= m; ++c) table.SetCell(c, 0, std::string_view(&algorithm.Symbols[c - 1], 1));
        for (int r = 1; r <= algorithm.States; ++r) {
            for (int c = 1; c <= m; ++c) {
                const TInstruction& cell = algorithm.Cell(r, static_cast<std::size_t>(c - 1));
                table.SetCell(c, r, cell.Undefined ? std::string() : InstructionText(cell.Symbol, cell.Shift,
                                                                                      cell.NextState));
            }
        }
        table.SetSelection(GridRect::Cell(1, 1));
    }
    table.ScrollIntoView(1, 1);
    table.SetCurrentCell(1, 1);
}

}  // namespace orrinvale
