#include "cli/LoadedProgram.h"

#include <filesystem>
#include <ostream>

#include "cli/Complaints.h"
#include "documents/ProgramFile.h"
#include "engine/Messages.h"
#include "importers/Import.h"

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

// Another simulator's file, its report on standard error a line each; failures as Read's.
// tapeSymbols: of the tapes it is to run on, for those the file never names to join its alphabet.
std::optional<ImportedMachine> Import(ForeignFormat format, const std::string& path, const RunnerOptions& options,
                                      std::string tapeSymbols, std::ostream& err) {
    if (const auto problem = ReadProblem(path)) {
        Complain(err, path, *problem);
        return std::nullopt;
    }
    ImportOptions import = options.Import;
    import.TapeSymbols = std::move(tapeSymbols);
    ImportRead read = ImportFile(format, path, import);
    if (!read.Machine) {
        Complain(err, path, read.Error);
        return std::nullopt;
    }
    for (const std::string& line : read.Machine->Report) Complain(err, path, line);
    return std::move(read.Machine);
}

std::optional<ForeignFormat> ForeignFormatOf(const std::string& path, const RunnerOptions& options) {
    return options.From ? options.From : FormatOfPath(path);
}

// A foreign machine with the tape the options give, its own input, or none (said so).
std::optional<LoadedProgram> LoadForeign(ForeignFormat format, const std::string& path, const RunnerOptions& options,
                                         std::ostream& err) {
    std::optional<TapeData> tapeFile;
    if (!options.TapePath.empty()) {
        tapeFile = Read(&ReadTapeFile, options.TapePath, Msg::InvalidTapeFile, err);
        if (!tapeFile) return std::nullopt;
    }
    auto machine = Import(format, path, options, tapeFile ? tapeFile->Cells : options.TapeSymbols.value_or(""), err);
    if (!machine) return std::nullopt;
    std::optional<TapeData> tape = tapeFile ? tapeFile : machine->Tape;
    if (options.TapeSymbols) {
        const bool marked = format == ForeignFormat::RuleLines && options.TapeSymbols->find('*') != std::string::npos;
        tape = ForeignInput(*machine, *options.TapeSymbols, format == ForeignFormat::RuleLines);
        if (!marked) tape->Head = options.Head;
        if (tape->Head < 0 || static_cast<std::size_t>(tape->Head) >= tape->Cells.size()) {
            Complain(err, path, "--head: the tape has no cell " + std::to_string(tape->Head));
            return std::nullopt;
        }
    } else if (!tape) {
        Complain(err, path, Msg::ImportNoInput);
    }
    if (!tape) return std::nullopt;
    return LoadedProgram{std::move(machine->Algorithm), std::move(*tape)};
}

}  // namespace

std::optional<LoadedProgram> LoadForRun(const RunnerOptions& options, std::ostream& err) {
    const std::string& file = options.ProgramPath.empty() ? options.AlgorithmPath : options.ProgramPath;
    if (const auto format = ForeignFormatOf(file, options)) return LoadForeign(*format, file, options, err);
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
        if (options.TapeSymbols && options.TapeSymbols->empty())
            tape = TapeData{std::string(1, algorithm ? algorithm->Blank : DefaultBlankSymbol), 0};
        else if (options.TapeSymbols)
            tape = TapeData{*options.TapeSymbols, options.Head};
        else if (algorithm)
            tape = Read(&ReadTapeFile, options.TapePath, Msg::InvalidTapeFile, err);
    }
    if (!algorithm || !tape) return std::nullopt;
    return LoadedProgram{std::move(*algorithm), std::move(*tape)};
}

}  // namespace orrinvale::cli

namespace orrinvale::cli {

std::optional<AlgorithmData> LoadAlgorithmOf(const std::string& path, const RunnerOptions& options,
                                             const std::string& tapeSymbols, std::ostream& err) {
    if (const auto format = ForeignFormatOf(path, options)) {
        auto machine = Import(*format, path, options, tapeSymbols, err);
        if (!machine) return std::nullopt;
        return std::move(machine->Algorithm);
    }
    if (std::filesystem::path(path).extension() != ".kpx")
        return Read(&ReadAlgorithmFile, path, Msg::InvalidAlgorithmFile, err);
    const auto program = Read(&ReadProgramFile, path, Msg::InvalidProgramFile, err);
    if (!program) return std::nullopt;
    return Read(&ReadAlgorithmFile, ResolveStoredPath(path, program->AlgorithmPath), Msg::InvalidAlgorithmFile, err);
}

}  // namespace orrinvale::cli
