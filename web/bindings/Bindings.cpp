// What the worker's script calls: one session a worker.
#include <emscripten/bind.h>

#include <span>
#include <utility>

#include "documents/FileIO.h"
#include "engine/Messages.h"
#include "shell/CommandTable.h"
#include "web/bindings/PageSession.h"

using orrinvale::web::PageSession;
using emscripten::val;

namespace {

// A browser keeps some keys for itself (a new window, a new tab): they never reach a page, so its
// commands take others, which the menus show.
std::string_view PageShortcut(std::string_view shortcut) {
    static constexpr std::pair<std::string_view, std::string_view> kBrowsers[] = {{"Ctrl+N", "Alt+Shift+N"},
                                                                                   {"Ctrl+T", "Alt+Shift+T"}};
    for (const auto& [browsers, page] : kBrowsers)
        if (shortcut == browsers) return page;
    return shortcut;
}

// The desktop's menus, their items' captions, hints and shortcuts: the page shows the same texts.
val CommandTable() {
    val items = val::object();
    const auto add = [&items](std::string_view name, std::string_view caption, std::string_view hint,
                              std::string_view shortcut) {
        val item = val::object();
        item.set("caption", std::string(caption));
        item.set("hint", std::string(hint));
        item.set("shortcut", std::string(shortcut));
        items.set(std::string(name), item);
    };
    for (const auto& c : orrinvale::Commands()) add(c.Name, c.Caption, c.LongHint, PageShortcut(c.Shortcut));
    for (const auto& p : orrinvale::PlainItems()) add(p.Name, p.Caption, p.Hint, PageShortcut(p.Shortcut));
    const auto names = [](std::span<const std::string_view> list) {
        return orrinvale::web::StringList({list.begin(), list.end()});
    };
    const auto bars = [&names](std::span<const orrinvale::MenuInfo> list) {
        val entries = val::array();
        for (const auto& menu : list) {
            val entry = val::object();
            entry.set("title", std::string(menu.Title));
            entry.set("items", names(menu.Items));
            entries.call<void>("push", entry);
        }
        return entries;
    };
    val table = val::object();
    table.set("items", items);
    table.set("menus", bars(orrinvale::MainMenus()));
    table.set("toolBars", bars(orrinvale::ToolBars()));
    // Off while a run exists, with the grids.
    table.set("editingList", names(orrinvale::EditingList()));
    // A file past the readers' limit is refused before it is copied into the worker, with their message.
    table.set("maxFileBytes", static_cast<double>(orrinvale::kMaxFileBytes));
    val texts = val::object();
    texts.set("cannotReadFile", std::string(orrinvale::Msg::CannotReadFile));
    texts.set("damagedShareLink", std::string(orrinvale::Msg::DamagedShareLink));
    texts.set("shareLinkCopied", std::string(orrinvale::Msg::ShareLinkCopied));
    texts.set("shareLinkNotCopied", std::string(orrinvale::Msg::ShareLinkNotCopied));
    texts.set("fileTooLarge", std::string(orrinvale::Msg::FileTooLarge));
    texts.set("engineFailed", std::string(orrinvale::Msg::EngineFailed));
    texts.set("captionError", std::string(orrinvale::Msg::CaptionError));
    texts.set("captionInformation", std::string(orrinvale::Msg::CaptionInformation));
    table.set("texts", texts);
    return table;
}

}  // namespace

EMSCRIPTEN_BINDINGS(orrinvale) {
    emscripten::function("commandTable", &CommandTable);
    emscripten::class_<PageSession>("PageSession")
        .constructor<std::string>()
        .function("command", &PageSession::Command)
        .function("setTableCell", &PageSession::SetTableCell)
        .function("setTapeCell", &PageSession::SetTapeCell)
        .function("selectTable", &PageSession::SelectTable)
        .function("selectTape", &PageSession::SelectTape)
        .function("open", &PageSession::Open)
        .function("takeShared", &PageSession::TakeShared)
        .function("copy", &PageSession::Copy)
        .function("cut", &PageSession::Cut)
        .function("paste", &PageSession::Paste)
        .function("setSpeed", &PageSession::SetSpeed)
        .function("onTimer", &PageSession::OnTimer)
        .function("saveLog", &PageSession::SaveLog)
        .function("clearLog", &PageSession::ClearLog)
        .function("view", &PageSession::View)
        .function("contents", &PageSession::Contents)
        .function("dot", &PageSession::Dot)
        .function("exportTable", &PageSession::ExportTable)
        .function("exportDiagram", &PageSession::ExportDiagram)
        .function("historyPicture", &PageSession::HistoryPicture)
        .function("testSetCommand", &PageSession::TestSetCommand)
        .function("testSetOpen", &PageSession::TestSetOpen)
        .function("testSetDeleteRow", &PageSession::TestSetDeleteRow)
        .function("testSetField", &PageSession::TestSetField)
        .function("testSetStart", &PageSession::TestSetStart)
        .function("testSetJudge", &PageSession::TestSetJudge)
        .function("testSetLoadTape", &PageSession::TestSetLoadTape);
}
