#pragma once
// How the main window's menus are shown (the program's popup menu, or a script in the tests), and the
// tables the menu bar's menus and the arrangement point menu are made from.
#include <string>
#include <vector>

#include "app/menutable.h"
#include "foundation/llist.h"
#include "platform/qt/gditypes.h"
#include "ui/popupmenu.h"

class MenuPresenter {
  public:
    virtual ~MenuPresenter() = default;
    // Shows items at (x, y) in screen coordinates (-1000, -1000: at the mouse); the chosen index (a
    // dimmed item, a heading or a line too: the caller ignores it), or -1 when nothing was chosen.
    virtual int show(const Llist<std::string>& items, int x, int y) = 0;
    // How the last popup ended without a choice: closed by a key, or by a click elsewhere (which the
    // main window may replay).
    virtual bool closedByKey() const = 0;
    virtual DismissClick dismissClick() const = 0;
    // A popup is showing; close() ends it without a choice.
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // The mouse in screen coordinates.
    virtual TPoint cursorPos() const = 0;
};

// The program's popup menu (ui/popupmenu.h).
class PopupMenuPresenter : public MenuPresenter {
  public:
    int show(const Llist<std::string>& items, int x, int y) override;
    bool closedByKey() const override { return byKey; }
    // (A press on a greyed item or the focus leaving the program closes the menu without a key.)
    DismissClick dismissClick() const override { return lastDismissClick(); }
    bool isOpen() const override { return activePopupMenu() != nullptr; }
    void close() override;
    TPoint cursorPos() const override { return popupDesktop().cursorPos(); }

  private:
    bool byKey = false;
    bool closedHere = false;
};
MenuPresenter& defaultMenuPresenter();

// How runMenuBar ended.
enum MenuBarResult : int {
    kMenuBarNoTitle = -1,     // the mouse was on no title
    kMenuBarDismissed = 0,    // the menu closed without a choice (a click elsewhere may be replayed)
    kMenuBarItemRan = 1,      // an item was chosen
    kMenuBarClosedByKey = 2,  // a key closed the last popup
    kMenuBarEndedOnTitle = 3, // the menu ended with the mouse on its title
};

// Menu titles, in order.
inline constexpr int kMenuFile = 0, kMenuEdit = 1, kMenuPlay = 2, kMenuOptions = 3, kMenuHelp = 4;

class QuoVelanta;

// The menu bar's menus, one table each: the items shown, what each does, and the tests' view of them.
const MenuTable<QuoVelanta>& fileMenuTable();
const MenuTable<QuoVelanta>& editMenuTable();
const MenuTable<QuoVelanta>& playMenuTable();
const MenuTable<QuoVelanta>& optionsMenuTable();
const MenuTable<QuoVelanta>& helpMenuTable();
// Cut, Copy, Paste, Delete and Select All on the chords of the edited page: rows of the Edit menu
// (lineAbove: the first has a line above it) and of the page's own context menu.
std::vector<MenuRow<QuoVelanta>> chordClipboardRows(bool lineAbove);

// The arrangement point menu's rows act on the point at a position (48ths of a bar) of the edited
// page, or on that empty position.
struct ArrangementPointMenuCall {
    QuoVelanta& app;
    int position;
    bool done = true; // cleared by an item that found nothing to act on
    int at() const;   // the point at the position, -1 none
};
const MenuTable<ArrangementPointMenuCall>& arrangementPointMenuTable();
