#include "importers/ForeignMachine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace orrinvale {

namespace {

constexpr std::array<std::pair<ForeignFormat, std::string_view>, 4> kNames = {
    {{ForeignFormat::Jflap, "jff"}, {ForeignFormat::RuleLines, "rules"}, {ForeignFormat::Yaml, "yaml"},
     {ForeignFormat::BusyBeaver, "bb"}}};

}  // namespace

std::optional<ForeignFormat> FormatNamed(std::string_view name) {
    for (const auto& [f, n] : kNames)
        if (n == name) return f;
    return std::nullopt;
}

std::optional<ForeignFormat> FormatOfPath(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".jff") return ForeignFormat::Jflap;
    if (extension == ".txt") return ForeignFormat::RuleLines;
    if (extension == ".yaml" || extension == ".yml") return ForeignFormat::Yaml;
    if (extension == ".bb") return ForeignFormat::BusyBeaver;
    return std::nullopt;
}

TapeData ForeignInput(const ImportedMachine& machine, std::string_view input, bool starMarksHead) {
    TapeData tape{"", 0};
    for (const char c : input) {
        if (starMarksHead && c == '*') {
            tape.Head = static_cast<std::int32_t>(tape.Cells.size());
            continue;
        }
        // The rule lines' simulator takes a space in its input for the blank.
        const std::string name(1, starMarksHead && c == ' ' ? '_' : c);
        const auto mapped = std::find_if(machine.SymbolMap.begin(), machine.SymbolMap.end(),
                                         [&name](const auto& entry) { return entry.first == name; });
        tape.Cells += mapped == machine.SymbolMap.end() ? c : mapped->second;
    }
    if (tape.Cells.size() <= static_cast<std::size_t>(tape.Head)) tape.Cells += machine.Algorithm.Blank;
    return tape;
}

}  // namespace orrinvale
