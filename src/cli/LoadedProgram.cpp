#include "cli/LoadedProgram.h"

#include <filesystem>
#include <ostream>

#include "documents/ProgramFile.h"
#include "engine/Messages.h"

namespace orrinvale::cli {

namespace {

template <class T>
std::optional<T> Read(ReadResult<T> (*reader)(const std::string&), const std::string& path,
                      std::string_view invalidMessage, std::ostream& err) {
    auto result = reader(path);
    if (result) return std::move(result.Value());
    err << (result.Failure() == ReadFailure::InvalidFormat ? invalidMessage : Msg::CannotReadFile) << "\n";
    return std::nullopt;
}

// A part named by a program file: read when it exists, as the desktop program does.
template <class T>
std::optional<T> ReadPart(ReadResult<T> (*reader)(const std::string&), const std::string& path,
                          std::string_view invalidMessage, std::string_view notFoundMessage, std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        err << notFoundMessage << "\n";
        return std::nullopt;
    }
    return Read(reader, path, invalidMessage, err);
}

}  // namespace

std::optional<LoadedProgram> LoadForRun(const RunnerOptions& options, std::ostream& err) {
    std::optional<AlgorithmData> algorithm;
    std::optional<TapeData> tape;
    if (!options.ProgramPath.empty()) {
        const auto program = Read(&ReadProgramFile, options.ProgramPath, Msg::InvalidProgramFile, err);
        if (!program) return std::nullopt;
        algorithm = ReadPart(&ReadAlgorithmFile, ResolveStoredPath(options.ProgramPath, program->AlgorithmPath),
                             Msg::InvalidAlgorithmFile, Msg::AlgorithmFileNotFound, err);
        tape = ReadPart(&ReadTapeFile, ResolveStoredPath(options.ProgramPath, program->TapePath),
                        Msg::InvalidTapeFile, Msg::TapeFileNotFound, err);
    } else {
        algorithm = Read(&ReadAlgorithmFile, options.AlgorithmPath, Msg::InvalidAlgorithmFile, err);
        if (options.TapeSymbols)
            tape = TapeData{*options.TapeSymbols, options.Head};
        else if (algorithm)
            tape = Read(&ReadTapeFile, options.TapePath, Msg::InvalidTapeFile, err);
    }
    if (!algorithm || !tape) return std::nullopt;
    return LoadedProgram{std::move(*algorithm), std::move(*tape)};
}

}  // namespace orrinvale::cli
