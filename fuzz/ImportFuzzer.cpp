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
        if (data[size - 1] & 4) options.TapeSymbols = "(+x_0";
        options.Line = data[size - 1] >> 6;
    }
    const ImportRead read = ImportMachine(kFormat, {reinterpret_cast<const char*>(data), size}, options);
    if (!read.Machine) {
        if (read.Error.empty()) std::abort();
        return 0;
    }
    if (!Sound(read.Machine->Algorithm)) std::abort();
    const ForeignText text = ExportMachine(kFormat, read.Machine->Algorithm);
    if (!text.Text) {
        if (text.Error.empty()) std::abort();
        return 0;
    }
    const ImportRead again = ImportMachine(kFormat, *text.Text, {.HaltingAccepts = options.HaltingAccepts});
    if (!again.Machine || !Sound(again.Machine->Algorithm)) std::abort();
    // The same machine, its columns perhaps in another order, its blank another character, and a column
    // no rule reads or writes perhaps gone.
    const AlgorithmData& a = read.Machine->Algorithm;
    const AlgorithmData& b = again.Machine->Algorithm;
    const auto defined = [](const AlgorithmData& m) {
        return std::count_if(m.Cells.begin(), m.Cells.end(), [](const TInstruction& c) { return !c.Undefined; });
    };
    if (a.States != b.States || b.Symbols.size() > a.Symbols.size() || defined(a) != defined(b)) std::abort();
    return 0;
}
