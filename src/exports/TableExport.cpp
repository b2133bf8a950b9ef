#include "exports/TableExport.h"

#include <cctype>
#include <vector>

#include "documents/TestSetFile.h"
#include "engine/Instruction.h"

namespace orrinvale {

namespace {

// The header row, then one row a state, each led by its state number (the corner is empty).
std::vector<std::vector<std::string>> Rows(const AlgorithmData& algorithm) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    for (const char symbol : algorithm.Symbols) rows[0].emplace_back(1, symbol);
    for (std::int32_t state = 1; state <= algorithm.States; ++state) {
        std::vector<std::string>& row = rows.emplace_back(1, std::to_string(state));
        for (std::size_t column = 0; column < algorithm.Symbols.size(); ++column) {
            const TInstruction& cell = algorithm.Cell(state, column);
            row.push_back(cell.Undefined ? std::string() : InstructionText(cell.Symbol, cell.Shift, cell.NextState));
        }
    }
    return rows;
}

std::string MarkdownText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (std::ispunct(static_cast<unsigned char>(c))) out += '\\';
        out += c;
    }
    return out;
}

std::string Latex(const std::vector<std::vector<std::string>>& rows) {
    std::string out = "\\documentclass{article}\n\\pagestyle{empty}\n\\begin{document}\n\\begin{tabular}{|c|";
    for (std::size_t c = 1; c < rows[0].size(); ++c) out += "c|";
    out += "}\n\\hline\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0) out += " & ";
            const std::string cell = LatexText(rows[r][c]);
            out += r == 0 || c == 0 ? (cell.empty() ? cell : "\\textbf{" + cell + "}") : "\\texttt{" + cell + "}";
        }
        out += " \\\\\n\\hline\n";
    }
    return out + "\\end{tabular}\n\\end{document}\n";
}

std::string Markdown(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += "|";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string cell = MarkdownText(rows[r][c]);
            out += " " + (r > 0 && c == 0 ? "**" + cell + "**" : cell) + " |";
        }
        out += "\n";
        if (r == 0) {
            out += "|";
            for (std::size_t c = 0; c < rows[0].size(); ++c) out += " :---: |";
            out += "\n";
        }
    }
    return out;
}

std::string Html(const std::vector<std::vector<std::string>>& rows) {
    std::string out =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>Action table</title>\n"
        "<style>table { border-collapse: collapse; } th, td { border: 1px solid #888; padding: 2px 8px; "
        "text-align: center; } td { font-family: monospace; }</style>\n</head>\n<body>\n<table>\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += "<tr>";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char* tag = r == 0 || c == 0 ? "th" : "td";
            out += std::string("<") + tag + ">" + XmlText(rows[r][c]) + "</" + tag + ">";
        }
        out += "</tr>\n";
    }
    return out + "</table>\n</body>\n</html>\n";
}

std::string Csv(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const auto& row : rows) out += CsvLine(row);
    return out;
}

}  // namespace

std::optional<TableFormat> TableFormatOfPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string extension;
    for (const char c : path.substr(dot + 1))
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "tex") return TableFormat::Latex;
    if (extension == "md") return TableFormat::Markdown;
    if (extension == "html" || extension == "htm") return TableFormat::Html;
    if (extension == "csv") return TableFormat::Csv;
    return std::nullopt;
}

std::string ExportTable(const AlgorithmData& algorithm, TableFormat format) {
    const auto rows = Rows(algorithm);
    switch (format) {
        case TableFormat::Latex: return Latex(rows);
        case TableFormat::Markdown: return Markdown(rows);
        case TableFormat::Html: return Html(rows);
        case TableFormat::Csv: return Csv(rows);
    }
    return {};
}

std::string LatexText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '#':
            case '$':
            case '%':
            case '&':
            case '_':
            case '{':
            case '}':
                out += '\\';
                out += c;
                break;
            case '^': out += "\\^{}"; break;
            case '~': out += "\\~{}"; break;
            case '\\': out += "\\textbackslash{}"; break;
            default: out += c;
        }
    }
    return out;
}

std::string XmlText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace orrinvale
