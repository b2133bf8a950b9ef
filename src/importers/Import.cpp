#include "importers/Import.h"

#include <new>

#include "documents/FileIO.h"
#include "engine/Messages.h"
#include "importers/BusyBeaverNotation.h"
#include "importers/JflapFile.h"
#include "importers/MachineBuilder.h"
#include "importers/RuleLines.h"
#include "importers/YamlMachine.h"

namespace orrinvale {

namespace {

// What a refusal or a report line quotes of a file (a line, a state's name) is cut short past this.
constexpr std::size_t kLineBytes = 240;
// A report past this many lines ends in a count of the others.
constexpr std::size_t kReportLines = 30;

std::string Shortened(std::string line) {
    if (line.size() <= kLineBytes) return line;
    std::size_t cut = kLineBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    line.resize(cut);
    return line + "...";
}

ImportRead Read(ForeignFormat format, std::string_view text, const ImportOptions& options) {
    switch (format) {
        case ForeignFormat::Jflap: return ReadJflap(text, options);
        case ForeignFormat::RuleLines: return ReadRuleLines(text, options);
        case ForeignFormat::BusyBeaver: return ReadBusyBeaver(text, options);
        case ForeignFormat::Yaml: return ReadYaml(text, options);
    }
    return {};
}

}  // namespace

ImportRead ImportMachine(ForeignFormat format, std::string_view text, const ImportOptions& options) {
    // A UTF-8 byte-order mark is no part of the machine, as the other readers take it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    ImportRead read;
    try {
        read = Read(format, text, options);
    } catch (const std::bad_alloc&) {
        // Whatever the file, a refusal: never an abort (in the page, the tab).
        read = ImportRefused(Msg::ImportOutOfMemory);
    }
    // Readable whatever the file: a message box or a terminal takes it whole.
    read.Error = Shortened(std::move(read.Error));
    if (read.Machine) {
        std::vector<std::string>& report = read.Machine->Report;
        if (report.size() > kReportLines) {
            const std::size_t more = report.size() - kReportLines;
            report.resize(kReportLines);
            report.push_back(Msg::FormatMessage(Msg::ImportReportMore, {std::to_string(more)}));
        }
        for (std::string& line : report) line = Shortened(std::move(line));
    }
    return read;
}

ImportRead ImportFile(ForeignFormat format, const std::string& path, const ImportOptions& options) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return ImportRefused(Msg::CannotReadFile);
    return ImportMachine(format, bytes.Value(), options);
}

ForeignText ExportMachine(ForeignFormat format, const AlgorithmData& algorithm) {
    switch (format) {
        case ForeignFormat::Jflap: return WriteJflap(algorithm);
        case ForeignFormat::RuleLines: return WriteRuleLines(algorithm);
        case ForeignFormat::BusyBeaver: return WriteBusyBeaver(algorithm);
        case ForeignFormat::Yaml: return WriteYaml(algorithm);
    }
    return {};
}

}  // namespace orrinvale
