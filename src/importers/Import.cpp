#include "importers/Import.h"

#include "documents/FileIO.h"
#include "engine/Messages.h"
#include "importers/BusyBeaverNotation.h"
#include "importers/JflapFile.h"
#include "importers/MachineBuilder.h"
#include "importers/RuleLines.h"
#include "importers/YamlMachine.h"

namespace orrinvale {

ImportRead ImportMachine(ForeignFormat format, std::string_view text, const ImportOptions& options) {
    // A UTF-8 byte-order mark is no part of the machine, as the other readers take it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    switch (format) {
        case ForeignFormat::Jflap: return ReadJflap(text, options);
        case ForeignFormat::RuleLines: return ReadRuleLines(text, options);
        case ForeignFormat::BusyBeaver: return ReadBusyBeaver(text, options);
        case ForeignFormat::Yaml: return ReadYaml(text, options);
    }
    return {};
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
