#include "documents/ProgramFile.h"

#include <filesystem>
#include <vector>

#include "documents/FileIO.h"
#include "documents/LineReader.h"

namespace orrinvale {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSignature = "KPXPrg";

fs::path FullPath(const std::string& path) {
    std::error_code error;
    fs::path full = fs::absolute(fs::path(path), error);
    return (error ? fs::path(path) : full).lexically_normal();
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::path& part : folder.relative_path())
        if (!part.empty()) names.push_back(part.string());
    return names;
}

bool IsWindowsAbsolute(std::string_view stored) {
    const bool drive = stored.size() >= 2 && stored[1] == ':' &&
                       ((stored[0] >= 'A' && stored[0] <= 'Z') || (stored[0] >= 'a' && stored[0] <= 'z'));
    return drive || stored.starts_with("\\\\");
}

}  // namespace

ReadResult<ProgramData> ParseProgram(std::string_view bytes) {
    constexpr auto invalid = ReadFailure::InvalidFormat;
    LineReader reader(bytes);
    if (reader.AtEnd()) return invalid;
    if (reader.ReadLine() != kSignature || reader.AtEnd()) return invalid;
    ProgramData program;
    program.AlgorithmPath = reader.ReadLine();
    if (reader.AtEnd() || program.AlgorithmPath.empty()) return invalid;
    program.TapePath = reader.ReadRest();
    if (!reader.AtEnd() || program.TapePath.empty()) return invalid;
    // A path with a NUL would name another file than it says.
    for (const std::string* path : {&program.AlgorithmPath, &program.TapePath})
        if (path->find('\0') != std::string::npos) return invalid;
    return program;
}

std::string SerializeProgram(const ProgramData& program) {
    return std::string(kSignature) + "\r\n" + program.AlgorithmPath + "\r\n" + program.TapePath;
}

ReadResult<ProgramData> ReadProgramFile(const std::string& path) {
    return ReadFileWith(path, &ParseProgram);
}

bool WriteProgramFile(const std::string& path, const ProgramData& program) {
    return WriteFileAtomically(path, SerializeProgram(program));
}

std::string StoredPathFor(const std::string& programFile, const std::string& file) {
    const fs::path target = FullPath(file);
    // One root on this system, so the drive test never applies. Folder names are compared exactly:
    // folders that differ only in case are different folders here.
    const std::vector<std::string> from = FolderNames(FullPath(programFile).parent_path());
    const std::vector<std::string> to = FolderNames(target.parent_path());
    std::size_t common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;

    std::string stored;
    for (std::size_t i = common; i < from.size(); ++i) stored += "..\\";
    for (std::size_t i = common; i < to.size(); ++i) stored += to[i] + "\\";
    stored += target.filename().string();
    // A first folder named like a drive ("c:") would read back as a Windows drive path.
    return IsWindowsAbsolute(stored) ? ".\\" + stored : stored;
}

std::string ResolveStoredPath(const std::string& programFile, std::string_view stored) {
    std::string path(stored);
    if (IsWindowsAbsolute(stored)) return path;
    for (char& c : path)
        if (c == '\\') c = '/';
    const fs::path named(path);
    if (named.is_absolute()) return named.lexically_normal().string();
    return (FullPath(programFile).parent_path() / named).lexically_normal().string();
}

}  // namespace orrinvale
