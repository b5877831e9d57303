#pragma once
// The menus: the menu bar's titles and window buttons as painted, the open menus and how menus are shown.
#include <functional>
#include <string>

#include "foundation/llist.h"
#include "platform/qt/gditypes.h"

class MenuPresenter;

struct MenuState {
    Llist<std::string> menuTitles{0, 8, true};
    int hoveredMenuTitle = -1; // -1 none, -2 forces a repaint
    bool closeHover = false, minimiseHover = false;
    int openMenu = -1, requestedMenu = -1;  // menu title indexes, -1 none
    bool popupMenuOpen = false;             // an Edit menu or context menu is open (isBusy reads it)
    MenuPresenter* menuPresenter = nullptr; // how menus are shown (null: the program's popup menu)
    // The context menus (items in menu markup, the place on the screen, colour and column width; -1
    // none chosen). Empty: the popup menu.
    std::function<int(const Llist<std::string>& items, int x, int y, TColor colour, int width)> contextMenu;
    // The click that dismissed the last menu, in client coordinates: true when there was one (empty:
    // the popup menu's own record, taken when the click fell on the main window).
    std::function<bool(int& x, int& y, int& button, int& modifiers)> dismissClickSource;
};
