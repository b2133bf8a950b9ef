// Whatever the program reader accepts, the writer writes back and the reader reads again to the same
// paths; the paths resolve against the program's folder (a temporary folder) without touching the disk
// outside it, and a path stored for a file resolves back to that file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "documents/ProgramFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orrinvale;
    static const std::string program = (std::filesystem::temp_directory_path() / "orrinvale-fuzz" / "p.kpx").string();
    const auto read = ParseProgram({reinterpret_cast<const char*>(data), size});
    if (!read) return 0;
    const auto again = ParseProgram(SerializeProgram(read.Value()));
    if (!again || !(again.Value() == read.Value())) std::abort();
    for (const std::string& stored : {read.Value().AlgorithmPath, read.Value().TapePath}) {
        const std::string resolved = ResolveStoredPath(program, stored);
        if (resolved.empty()) std::abort();
        const std::filesystem::path full(resolved);
        if (!full.is_absolute()) continue;  // a Windows drive path: never a file here
        if (full.has_filename() && ResolveStoredPath(program, StoredPathFor(program, resolved)) != resolved)
            std::abort();
    }
    return 0;
}
