// Whatever a reader of other simulators' files accepts is a whole, sound algorithm, and what its writer
// then writes reads back as the same machine; what it refuses, it refuses with a message. Built once per
// format (ORRINVALE_FUZZ_FORMAT).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/Symbols.h"
#include "importers/Import.h"

namespace {

using namespace orrinvale;

bool Sound(const AlgorithmData& a) {
    SymbolSet seen;
    for (const char c : a.Symbols) {
        if (!AllowedSymbols().Contains(c) || seen.Contains(c)) return false;
        seen.Include(c);
    }
    if (!seen.Contains(a.Blank) || a.States < 1 ||
        a.Cells.size() != static_cast<std::size_t>(a.States) * a.Symbols.size())
        return false;
    for (const TInstruction& cell : a.Cells)
        if (!cell.Undefined && (!seen.Contains(cell.Symbol) || cell.NextState < 0 || cell.NextState > a.States))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr ForeignFormat kFormat = ForeignFormat::ORRINVALE_FUZZ_FORMAT;
    // The last byte also picks the options, so that the seeds stay whole files.
    ImportOptions options;
    if (size > 0) {
        options.HaltingAccepts = data[size - 1] & 1;
        options.UndefinedWritesOne = data[size - 1] & 2;
        if (data[size - 1] & 4) options.TapeSymbols = "(+x_";
        options.Line = data[size - 1] >> 6;
    }
    const ImportRead read = ImportMachine(kFormat, {reinterpret_cast<const char*>(data), size}, options);
    if (!read.Machine) {
        if (read.Error.empty()) std::abort();
        return 0;
    }
    if (!Sound(read.Machine->Algorithm)) std::abort();
    // A tape's symbols only join: the blank keeps its character, and the file's symbols are all there.
    if (!options.TapeSymbols.empty()) {
        const ImportRead plain = ImportMachine(kFormat, {reinterpret_cast<const char*>(data), size},
                                               {.HaltingAccepts = options.HaltingAccepts,
                                                .UndefinedWritesOne = options.UndefinedWritesOne,
                                                .Line = options.Line});
        if (!plain.Machine || plain.Machine->Algorithm.Blank != read.Machine->Algorithm.Blank) std::abort();
        for (const auto& entry : plain.Machine->SymbolMap)
            if (std::none_of(read.Machine->SymbolMap.begin(), read.Machine->SymbolMap.end(),
                             [&entry](const auto& joined) { return joined.first == entry.first; }))
                std::abort();
    }
    const ForeignText text = ExportMachine(kFormat, read.Machine->Algorithm);
    if (!text.Text) {
        if (text.Error.empty()) std::abort();
        return 0;
    }
    const ImportRead again = ImportMachine(kFormat, *text.Text, {.HaltingAccepts = options.HaltingAccepts});
    if (!again.Machine || !Sound(again.Machine->Algorithm)) std::abort();
    // The same machine, its columns perhaps in another order, its blank another character, and a column
    // no rule reads or writes perhaps gone, as a state without rules that no rule leads to may be.
    const AlgorithmData& a = read.Machine->Algorithm;
    const AlgorithmData& b = again.Machine->Algorithm;
    const auto defined = [](const AlgorithmData& m) {
        return std::count_if(m.Cells.begin(), m.Cells.end(), [](const TInstruction& c) { return !c.Undefined; });
    };
    std::int32_t unreached = 0;
    for (std::int32_t s = 2; s <= a.States; ++s)
        unreached += !a.HasRules(s) && std::none_of(a.Cells.begin(), a.Cells.end(), [s](const TInstruction& c) {
            return !c.Undefined && c.NextState == s;
        });
    if (b.States < a.States - unreached || b.States > a.States || b.Symbols.size() > a.Symbols.size() ||
        defined(a) != defined(b))
        std::abort();
    return 0;
}
