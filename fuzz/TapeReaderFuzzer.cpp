// Whatever the tape reader accepts, the writer writes back and the reader reads again to the same cells
// and head; the tape shown from it gives the same tape back.
#include <cstdint>
#include <cstdlib>

#include "documents/TapeFile.h"
#include "engine/MemoryGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orrinvale;
    const auto read = ParseTape({reinterpret_cast<const char*>(data), size});
    if (!read) return 0;
    const auto again = ParseTape(SerializeTape(read.Value()));
    if (!again || !(again.Value() == read.Value())) std::abort();
    MemoryGrid tape(1, 1);
    ShowTape(read.Value(), tape);
    if (!(TapeFromGrid(tape) == read.Value())) std::abort();
    return 0;
}
