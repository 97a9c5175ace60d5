#pragma once
// The main window's command table: every command of the toolbar, the keys and the two menus
// (the window menu on the right mouse button, the history list's own) as one row, with its
// number, its handler, its text, its key and where that key is bound, its toolbar picture and
// its places. The toolbar, the keys, both menus and OnCommand read it; a new command is a
// row here and its handler.
#include <QImage>

#include <cstdint>
#include <span>

namespace tarvik {

class CMeterDlg;

// Where a command's key is bound.
enum class KeyBinding {
    None,
    Button,      // the toolbar button's shortcut, while the main window is active
    Application, // a shortcut of the whole program: also from the windows the commands open
    Window,      // read by the main window's key handler, wherever its focus is
    List,        // the history list's own key; the table only names it
};

// A place in the toolbar or a menu: absent, an item, or an item after a separator.
enum class Slot : std::uint8_t { None, Item, AfterSeparator };

struct WindowCommand {
    int id; // the command's number (res/ControlIds.h)
    void (CMeterDlg::*handler)();
    std::uint32_t text; // the button's tip and the menu item (res/StringTable.h)
    int key = 0;        // a Qt key combination; 0 for none
    KeyBinding binding = KeyBinding::None;
    bool keyInTip = false;  // the tip ends in " (KEY)"
    bool keyInMenu = false; // the menu item ends in "\tKEY"
    int image = -1;         // the toolbar picture of the older program's strip, or
    QImage (*picture)(qreal scale) = nullptr; // one of ours
    Slot toolbar = Slot::None;
    Slot windowMenu = Slot::None;
    Slot listMenu = Slot::None;
    // In the menus, whether the item can be chosen now; null: always. The toolbar's buttons
    // are enabled by the commands themselves (WindowOps::EnableCommand).
    bool (CMeterDlg::*enabled)() const = nullptr;
};

// In the order of the toolbar's buttons, then of the menus' items.
std::span<const WindowCommand> WindowCommands();
// The row of a command number; null for none.
const WindowCommand* FindWindowCommand(int id);

} // namespace tarvik
