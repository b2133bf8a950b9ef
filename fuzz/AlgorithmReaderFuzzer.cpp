// Whatever the algorithm reader accepts, the writer writes back and the reader reads again to the same
// columns, blank symbol and cells; the table shown from it gives the same algorithm back, and the machine
// decoded from it keeps every cell.
#include <cstdint>
#include <cstdlib>

#include "documents/AlgorithmFile.h"
#include "engine/Machine.h"
#include "engine/MemoryGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orrinvale;
    const auto read = ParseAlgorithm({reinterpret_cast<const char*>(data), size});
    if (!read) return 0;
    const auto again = ParseAlgorithm(SerializeAlgorithm(read.Value()));
    if (!again || !(again.Value() == read.Value())) std::abort();
    MemoryGrid table(1, 1);
    ShowAlgorithm(read.Value(), table);
    if (!(AlgorithmFromGrid(table, read.Value().Blank) == read.Value())) std::abort();
    if (!(Machine(read.Value()).Algorithm() == read.Value())) std::abort();
    return 0;
}
