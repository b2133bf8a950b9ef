#include "cli/LoadedProgram.h"

#include <filesystem>
#include <ostream>

#include "cli/Complaints.h"
#include "documents/ProgramFile.h"
#include "engine/Messages.h"

namespace orrinvale::cli {

namespace {

template <class T>
std::optional<T> Read(ReadResult<T> (*reader)(const std::string&), const std::string& path,
                      std::string_view invalidMessage, std::ostream& err) {
    if (const auto problem = ReadProblem(path)) {
        Complain(err, path, *problem);
        return std::nullopt;
    }
    auto result = reader(path);
    if (result) return std::move(result.Value());
    Complain(err, path, result.Failure() == ReadFailure::InvalidFormat ? invalidMessage : Msg::CannotReadFile);
    return std::nullopt;
}

}  // namespace

std::optional<LoadedProgram> LoadForRun(const RunnerOptions& options, std::ostream& err) {
    std::optional<AlgorithmData> algorithm;
    std::optional<TapeData> tape;
    if (!options.ProgramPath.empty()) {
        const auto program = Read(&ReadProgramFile, options.ProgramPath, Msg::InvalidProgramFile, err);
        if (!program) return std::nullopt;
        // The parts are named where the program file points, so that a missing one can be found.
        algorithm = Read(&ReadAlgorithmFile, ResolveStoredPath(options.ProgramPath, program->AlgorithmPath),
                         Msg::InvalidAlgorithmFile, err);
        tape = Read(&ReadTapeFile, ResolveStoredPath(options.ProgramPath, program->TapePath), Msg::InvalidTapeFile, err);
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

namespace orrinvale::cli {

std::optional<AlgorithmData> LoadAlgorithmOf(const std::string& path, std::ostream& err) {
    if (std::filesystem::path(path).extension() != ".kpx")
        return Read(&ReadAlgorithmFile, path, Msg::InvalidAlgorithmFile, err);
    const auto program = Read(&ReadProgramFile, path, Msg::InvalidProgramFile, err);
    if (!program) return std::nullopt;
    return Read(&ReadAlgorithmFile, ResolveStoredPath(path, program->AlgorithmPath), Msg::InvalidAlgorithmFile, err);
}

}  // namespace orrinvale::cli
