#include "documents/TestSetFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include "documents/FileIO.h"
#include "engine/Messages.h"
#include "engine/Symbols.h"

namespace orrinvale {

namespace {

using Msg::FormatMessage;

enum Column { kTape, kHead, kResult, kOutcome, kMaxSteps, kName, kColumns };
constexpr std::array<std::string_view, kColumns> kColumnNames = {"tape", "head", "result", "outcome", "max_steps",
                                                                  "name"};
constexpr std::array<std::pair<ExpectedOutcome, std::string_view>, 4> kOutcomes = {{
    {ExpectedOutcome::Final, "final"},
    {ExpectedOutcome::Undefined, "undefined"},
    {ExpectedOutcome::Never, "never"},
    {ExpectedOutcome::Any, "any"},
}};

struct Record {
    std::size_t Line;  // where it begins, from 1
    std::vector<std::string> Fields;
};

// RFC 4180 records: fields separated by commas, quoted fields may hold commas, quotes (doubled) and
// line ends; records end with CR LF or LF. Lines with nothing on them are no records.
std::optional<std::vector<Record>> SplitRecords(std::string_view text, std::string& error) {
    std::vector<Record> records;
    std::size_t line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            i += text[i] == '\r' ? 2 : 1;
            ++line;
            continue;
        }
        Record record{line, {}};
        while (true) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                const std::size_t opened = line;
                ++i;
                while (true) {
                    if (i >= text.size()) {
                        error = FormatMessage(Msg::TestSetUnclosedQuote, {std::to_string(opened)});
                        return std::nullopt;
                    }
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == '\n') ++line;
                    field += text[i++];
                }
                const bool ends = i == text.size() || text[i] == ',' || text[i] == '\n' ||
                                  (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
                if (!ends) {
                    error = FormatMessage(Msg::TestSetAfterQuote, {std::to_string(line)});
                    return std::nullopt;
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                       !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                    field += text[i++];
            }
            record.Fields.push_back(std::move(field));
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        records.push_back(std::move(record));
        if (i < text.size()) {
            i += text[i] == '\r' ? 2 : 1;
            ++line;
        }
    }
    return records;
}

std::optional<std::uint64_t> ParseCount(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The first character of text that can never be on a tape.
std::optional<char> NotASymbol(std::string_view text) {
    for (const char c : text)
        if (!AllowedSymbols().Contains(c)) return c;
    return std::nullopt;
}

bool NeedsQuotes(std::string_view field) { return field.find_first_of(",\"\r\n") != std::string_view::npos; }

std::string Quoted(std::string_view field) {
    if (!NeedsQuotes(field)) return std::string(field);
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string_view OutcomeName(ExpectedOutcome outcome) {
    for (const auto& [value, name] : kOutcomes)
        if (value == outcome) return name;
    return "final";
}

TestSetRead ParseTestSet(std::string_view text) {
    // Spreadsheets may begin their CSV with a UTF-8 byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string error;
    const auto records = SplitRecords(text, error);
    if (!records) return {std::nullopt, error};
    if (records->empty()) return {std::nullopt, std::string(Msg::TestSetNoHeader)};

    // The header: which column is which.
    const Record& header = records->front();
    std::array<std::optional<std::size_t>, kColumns> where{};
    for (std::size_t f = 0; f < header.Fields.size(); ++f) {
        const auto known = std::find(kColumnNames.begin(), kColumnNames.end(), header.Fields[f]);
        if (known == kColumnNames.end())
            return {std::nullopt, FormatMessage(Msg::TestSetUnknownColumn, {header.Fields[f]})};
        auto& slot = where[static_cast<std::size_t>(known - kColumnNames.begin())];
        if (slot) return {std::nullopt, FormatMessage(Msg::TestSetRepeatedColumn, {header.Fields[f]})};
        slot = f;
    }
    if (!where[kTape]) return {std::nullopt, std::string(Msg::TestSetNoTapeColumn)};

    TestSet set;
    for (std::size_t r = 1; r < records->size(); ++r) {
        const Record& record = (*records)[r];
        const std::string line = std::to_string(record.Line);
        if (record.Fields.size() != header.Fields.size())
            return {std::nullopt, FormatMessage(Msg::TestSetFieldCount,
                                                {line, std::to_string(record.Fields.size()),
                                                 std::to_string(header.Fields.size())})};
        const auto field = [&](Column c) -> std::optional<std::string_view> {
            if (!where[c]) return std::nullopt;
            return std::string_view(record.Fields[*where[c]]);
        };
        const auto refuse = [&](Column c, std::string_view why) {
            return TestSetRead{std::nullopt,
                               FormatMessage(Msg::TestSetBadField, {line, kColumnNames[c], why})};
        };
        TestRow row;
        row.Tape = std::string(*field(kTape));
        if (const auto bad = NotASymbol(row.Tape))
            return refuse(kTape, FormatMessage(Msg::TestSetNotASymbol, {std::string(1, *bad)}));
        if (const auto head = field(kHead); head && !head->empty()) {
            const auto value = ParseCount(*head);
            const std::size_t cells = std::max<std::size_t>(row.Tape.size(), 1);
            if (!value) return refuse(kHead, Msg::TestSetNotANumber);
            if (*value >= cells) return refuse(kHead, Msg::TestSetHeadOutside);
            row.Head = static_cast<std::int32_t>(*value);
        }
        if (const auto result = field(kResult); result && !result->empty()) {
            if (const auto bad = NotASymbol(*result))
                return refuse(kResult, FormatMessage(Msg::TestSetNotASymbol, {std::string(1, *bad)}));
            row.Result = std::string(*result);
        }
        if (const auto outcome = field(kOutcome); outcome && !outcome->empty()) {
            const auto known = std::find_if(kOutcomes.begin(), kOutcomes.end(),
                                            [&](const auto& o) { return o.second == *outcome; });
            if (known == kOutcomes.end()) return refuse(kOutcome, Msg::TestSetUnknownOutcome);
            row.Outcome = known->first;
        }
        if (const auto steps = field(kMaxSteps); steps && !steps->empty()) {
            const auto value = ParseCount(*steps);
            if (!value) return refuse(kMaxSteps, Msg::TestSetNotANumber);
            if (*value == 0) return refuse(kMaxSteps, Msg::TestSetNoSteps);
            row.MaxSteps = *value;
        }
        if (const auto name = field(kName)) row.Name = std::string(*name);
        set.Rows.push_back(std::move(row));
    }
    return {std::move(set), {}};
}

std::string SerializeTestSet(const TestSet& set) {
    std::string text = "tape,head,result,outcome,max_steps,name\r\n";
    for (const TestRow& row : set.Rows) {
        text += Quoted(row.Tape) + ',' + std::to_string(row.Head) + ',' + Quoted(row.Result.value_or("")) + ',' +
                std::string(OutcomeName(row.Outcome)) + ',' + std::to_string(row.MaxSteps) + ',' + Quoted(row.Name) +
                "\r\n";
    }
    return text;
}

TestSetRead ReadTestSetFile(const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return {std::nullopt, std::string(Msg::CannotReadFile)};
    return ParseTestSet(bytes.Value());
}

bool WriteTestSetFile(const std::string& path, const TestSet& set) {
    return WriteFileAtomically(path, SerializeTestSet(set));
}

}  // namespace orrinvale
