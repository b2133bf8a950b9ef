// Whatever the test-set reader accepts, the writer writes back and the reader reads again to the same
// rows; what it refuses, it refuses with a message.
#include <cstdint>
#include <cstdlib>

#include "documents/TestSetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orrinvale;
    const auto read = ParseTestSet({reinterpret_cast<const char*>(data), size});
    if (!read.Set) {
        if (read.Error.empty()) std::abort();
        return 0;
    }
    const auto again = ParseTestSet(SerializeTestSet(*read.Set));
    if (!again.Set || !(*again.Set == *read.Set)) std::abort();
    return 0;
}
