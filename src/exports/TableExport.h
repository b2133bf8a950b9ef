// The action table as the window shows it, for documents: a LaTeX tabular, a Markdown table, an HTML
// table or CSV. The LaTeX and HTML texts are whole documents, ready to compile or open.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "documents/AlgorithmFile.h"

namespace orrinvale {

enum class TableFormat { Latex, Markdown, Html, Csv };

// The format a file name's extension asks for: .tex, .md, .html or .htm, .csv (in any case).
std::optional<TableFormat> TableFormatOfPath(std::string_view path);

std::string ExportTable(const AlgorithmData& algorithm, TableFormat format);

// Text as it stands in each kind of document.
std::string LatexText(std::string_view text);
std::string XmlText(std::string_view text);

}  // namespace orrinvale
