#include "cli/Export.h"

#include <ostream>
#include <stdexcept>

#include "cli/Complaints.h"
#include "cli/LoadedProgram.h"
#include "exports/DiagramExport.h"
#include "exports/TableExport.h"
#include "importers/Import.h"

namespace orrinvale::cli {

int ExportAlgorithm(const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    const auto algorithm = LoadAlgorithmOf(options.ProgramPath, options, {}, err);
    if (!algorithm) return kFileError;
    const std::string& format = options.Export;
    if (const auto foreign = FormatNamed(format)) {
        const ForeignText text = ExportMachine(*foreign, *algorithm);
        if (!text.Text) {
            Complain(err, options.ProgramPath, text.Error);
            return kFileError;
        }
        out << *text.Text;
        return 0;
    }
    const struct {
        const char* name;
        TableFormat table;
    } tables[] = {{"latex", TableFormat::Latex},
                  {"markdown", TableFormat::Markdown},
                  {"html", TableFormat::Html},
                  {"csv", TableFormat::Csv}};
    for (const auto& t : tables) {
        if (format == t.name) {
            out << ExportTable(*algorithm, t.table);
            return 0;
        }
    }
    const StateGraph graph = BuildStateGraph(*algorithm);
    if (format == "dot") {
        out << DotText(graph);
        return 0;
    }
    try {
        const DiagramLayout layout = LayOut(graph);
        out << (format == "svg" ? DiagramSvg(layout) : DiagramTikz(layout, graph));
    } catch (const std::runtime_error& e) {
        err << "orrinvale-run: " << e.what() << "\n";
        return kFileError;
    }
    return 0;
}

}  // namespace orrinvale::cli
