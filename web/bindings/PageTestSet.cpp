#include "web/bindings/PageTestSet.h"

#include <algorithm>

#include "documents/FileIO.h"
#include "engine/Messages.h"
#include "grading/TestResults.h"
#include "web/bindings/PageBridge.h"

namespace orrinvale::web {

using emscripten::val;

PageTestSet::PageTestSet(Prompts& prompts, std::string startFolder)
    : prompts_(prompts), document_(prompts, [this] { return Rows(); }, std::move(startFolder)) {}

TestSetRead PageTestSet::Rows() const {
    TestSet set;
    for (std::size_t r = 0; r < fields_.size(); ++r) {
        TestRowRead row = TestRowOf(fields_[r], r);
        if (!row.Row) return {std::nullopt, std::move(row.Error)};
        set.Rows.push_back(std::move(*row.Row));
    }
    return {std::move(set), {}};
}

void PageTestSet::Show(const TestSet& set) {
    fields_.clear();
    for (const TestRow& row : set.Rows) fields_.push_back(TestRowFields(row));
    verdicts_.assign(fields_.size(), std::nullopt);
    notice_.clear();
}

void PageTestSet::New() {
    if (const auto set = document_.New()) Show(*set);
}

void PageTestSet::Open() {
    if (const auto set = document_.Open()) Show(*set);
}

void PageTestSet::ExportResults() {
    const auto path = prompts_.AskSaveFile(DocumentKind::TestResults, ResultsFileName(document_.FileName()));
    if (!path) return;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t r = 0; r < fields_.size(); ++r) {
        std::vector<std::string> row = fields_[r];
        const std::vector<std::string> verdict =
            verdicts_[r] ? VerdictFields(*verdicts_[r]) : std::vector<std::string>(std::size(TestResultColumns));
        row.insert(row.end(), verdict.begin(), verdict.end());
        rows.push_back(std::move(row));
    }
    if (!WriteFileAtomically(*path, TestResultsCsv(rows))) prompts_.ShowMessage(MessageKind::Error, Msg::CannotWriteFile);
}

void PageTestSet::AddRow() {
    fields_.push_back(TestRowFields(TestRow{}));
    verdicts_.emplace_back();
    document_.Edited();
}

void PageTestSet::DeleteRow(std::size_t row) {
    if (row >= fields_.size()) return;
    fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(row));
    verdicts_.erase(verdicts_.begin() + static_cast<std::ptrdiff_t>(row));
    document_.Edited();
}

bool PageTestSet::SetField(std::size_t row, std::size_t column, const std::string& text) {
    if (row >= fields_.size() || column >= kTestInputColumns) return false;
    const std::string error = TestCellError(column, text, fields_[row][kTestTapeColumn], row);
    if (!error.empty()) {
        prompts_.ShowMessage(MessageKind::Warning, error);
        return false;
    }
    if (fields_[row][column] == text) return true;
    fields_[row][column] = text;
    // A row that changed shows no verdict.
    verdicts_[row].reset();
    document_.Edited();
    return true;
}

int PageTestSet::Start(AlgorithmData algorithm) {
    const TestSetRead read = Rows();
    if (!read.Set) {
        prompts_.ShowMessage(MessageKind::Warning, read.Error);
        return -1;
    }
    machine_ = std::make_shared<const Machine>(std::move(algorithm));
    verdicts_.assign(fields_.size(), std::nullopt);
    notice_.clear();
    return static_cast<int>(fields_.size());
}

void PageTestSet::Judge(std::size_t row) {
    const auto test = Row(row);
    if (!machine_ || !test) return;
    GradingOptions options;
    options.Jobs = 1;
    // The page's Cancel stops the row under way too.
    options.Cancelled = [] { return CancelRequested(); };
    RowVerdict verdict = RunTestRow(machine_, *test, options);
    if (verdict.Kind != RowVerdict::Kinds::NotRun) verdicts_[row] = std::move(verdict);
}

void PageTestSet::AlgorithmChanged() {
    if (std::none_of(verdicts_.begin(), verdicts_.end(), [](const auto& v) { return v.has_value(); })) return;
    verdicts_.assign(fields_.size(), std::nullopt);
    machine_.reset();
    notice_ = Msg::TestSetAlgorithmChanged;
}

std::optional<TestRow> PageTestSet::Row(std::size_t row) const {
    if (row >= fields_.size()) return std::nullopt;
    return TestRowOf(fields_[row], row).Row;
}

val PageTestSet::View() const {
    val view = val::object();
    view.set("title", Msg::FormatMessage(Msg::TestSetTitle, {NameWithoutFolder(document_.FileName())}) +
                          (document_.Modified() ? " *" : ""));
    view.set("headers", StringList({std::begin(TestTableHeaders), std::end(TestTableHeaders)}));
    val rows = val::array();
    std::size_t passed = 0;
    std::size_t unjudged = 0;
    for (std::size_t r = 0; r < fields_.size(); ++r) {
        std::vector<std::string> cells = fields_[r];
        if (verdicts_[r]) {
            const std::vector<std::string> verdict = VerdictFields(*verdicts_[r]);
            cells.insert(cells.end(), verdict.begin(), verdict.end());
            passed += verdicts_[r]->Kind == RowVerdict::Kinds::Pass;
        } else {
            ++unjudged;
        }
        rows.call<void>("push", StringList(cells));
    }
    view.set("rows", rows);
    std::string summary = notice_.empty() ? TestSummary(passed, fields_.size(), unjudged) : notice_;
    if (machine_) summary = Msg::FormatMessage(Msg::TestSetRunning, {std::to_string(fields_.size())});
    view.set("summary", summary);
    view.set("inputs", static_cast<int>(kTestInputColumns));
    return view;
}

}  // namespace orrinvale::web
