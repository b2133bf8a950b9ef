// The main window's commands, plain menu items, menus, tool bars and context menus, as data.
#pragma once

#include <span>
#include <string_view>

namespace orrinvale {

struct CommandInfo {
    std::string_view Name;
    std::string_view Category;
    std::string_view Caption;
    std::string_view ShortHint;  // the tool button's tooltip
    std::string_view LongHint;   // the status bar's text
    std::string_view Shortcut;   // in the portable form of key sequences; empty for none
    int Image;                   // index into CommandImages, or -1
    bool StartEnabled;
    bool Checkable;
};

// Menu items that run no command.
struct PlainItemInfo {
    std::string_view Name;
    std::string_view Caption;
    std::string_view Hint;
    std::string_view Shortcut;
    bool Checkable;  // checkable items start checked
};

// A menu or a bar: its items by name, "-" for a separator; "miRecentFiles" is the submenu of recent files.
struct MenuInfo {
    std::string_view Name;
    std::string_view Title;
    std::span<const std::string_view> Items;
};

std::span<const CommandInfo> Commands();
std::span<const PlainItemInfo> PlainItems();
std::span<const MenuInfo> MainMenus();
std::span<const MenuInfo> ToolBars();
std::span<const MenuInfo> ContextMenus();
// The commands switched off while a run exists, in the order they are switched; the grids, the link
// under the alphabet and the log's Clear and Save go with them.
std::span<const std::string_view> EditingList();
// The command images in their order, as resource file names without folder and extension.
std::span<const std::string_view> CommandImages();

}  // namespace orrinvale
