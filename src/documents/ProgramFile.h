// The program file (.kpx): the paths of an algorithm file and a tape file, relative to the program file.
#pragma once

#include <string>
#include <string_view>

#include "documents/ReadResult.h"

namespace orrinvale {

// The two paths as the file stores them: relative to the program file's folder, with '\' separators.
struct ProgramData {
    std::string AlgorithmPath;
    std::string TapePath;

    friend bool operator==(const ProgramData&, const ProgramData&) = default;
};

ReadResult<ProgramData> ParseProgram(std::string_view bytes);
std::string SerializeProgram(const ProgramData& program);

ReadResult<ProgramData> ReadProgramFile(const std::string& path);
bool WriteProgramFile(const std::string& path, const ProgramData& program);

// The path a program file at programFile stores for file. Folders are written with '\', as programs
// made on Windows store them, so the files stay interchangeable.
std::string StoredPathFor(const std::string& programFile, const std::string& file);
// The full path that a stored path names: '\' and '/' both separate folders, a relative path is taken
// from the program file's folder, and "." and ".." are resolved. A Windows drive path stays as it is.
std::string ResolveStoredPath(const std::string& programFile, std::string_view stored);

}  // namespace orrinvale
