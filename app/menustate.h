#pragma once
// The menus: the menu bar's titles and window buttons as painted, the open and requested menu, a popup.
#include <string>

#include "foundation/llist.h"

class MenuPresenter;

struct MenuState {
    Llist<std::string> menuTitles{0, 8, true};
    int hoveredMenuTitle = -1; // -1 none, -2 forces a repaint
    bool closeHover = false, minimiseHover = false;
    int openMenu = -1, requestedMenu = -1;  // menu title indexes, -1 none
    bool popupMenuOpen = false;             // an Edit menu or context menu is open (isBusy reads it)
    MenuPresenter* menuPresenter = nullptr; // how menus are shown (null: the program's popup menu)
};
