/*
 * Links the main form's dialog host to the popup menus, the dialog pages, the selector overlay and
 * the Style Programmer by filling function hooks. The constructor makes the TFprogrammer and then
 * connect() stores lambdas in popupSettings(), dialogServices() and app.hooks. Those lambdas
 * capture this, the host or the form by reference, so the destructor clears the shared hooks it
 * filled. Every popup shown through these hooks first calls syncPopupLook(), so the menus take on
 * the main window's current theme and colour.
 */
#include "dialogs/programwindows.h"

#include <QGuiApplication>

#include "app/dialoghost.h"
#include "app/mainform.h"
#include "dialogs/programmer.h"
#include "dialogs/tfdialog.h"
#include "ui/popupmenu.h"

ProgramWindows::ProgramWindows(DialogHost& app, TFmain& form)
    : app_(app), form_(form), programmer_(std::make_unique<TFprogrammer>(app)) {
    connect();
}

// The hooks hold lambdas that reference this object, the host and the form, so each one is reset
// to null here to stop later calls through them.
ProgramWindows::~ProgramWindows() {
    WindowHooks& h = app_.hooks;
    h.openChordSelector = nullptr;
    h.openArrangementSelector = nullptr;
    h.openPageMenu = nullptr;
    h.paintSelector = nullptr;
    h.selectorRect = nullptr;
    h.isDialogVisible = nullptr;
    h.closeDialog = nullptr;
    h.isPopupMenuVisible = nullptr;
    h.showStyleProgrammer = nullptr;
    h.refreshStyleProgrammer = nullptr;
    h.confirmQuit = nullptr;
    h.updateHover = nullptr;
    h.cancelMouseInteractions = nullptr;
    h.resetInputState = nullptr;
    popupSettings().keyUp = nullptr;
    DialogServices& d = dialogServices();
    d.options = nullptr;
    d.showPopupMenu = nullptr;
    d.popupMenuVisible = nullptr;
    d.closePopupMenu = nullptr;
}

bool ProgramWindows::confirmQuit() {
    // While the programmer is shown, closeStyleEdits() decides the quit: KeepEditing cancels it,
    // and any other answer hides the programmer and lets the program quit.
    if (programmer_->isVisible()) {
        if (app_.closeStyleEdits() == DialogHost::StyleEditEnd::KeepEditing) return false;
        programmer_->hide();
        return true;
    }
    return app_.confirmStyleEdits(-1);
}

void ProgramWindows::syncPopupLook() {
    PopupSettings& ps = popupSettings();
    ps.theme = app_.windowTheme();
    // The first colour name is copied only when the list has entries; with an empty list the
    // previous name stays.
    if (app_.engine.options.displayTextColorNames.count() > 0)
        ps.firstColourName = app_.engine.options.displayTextColorNames.at(0);
}

void ProgramWindows::connect() {
    // Local references, so the lambdas below capture the host and the form themselves rather than
    // this.
    DialogHost& app = app_;
    TFmain& form = form_;

    // The popup menus: every window's menus share the main window's look and key-up handler.
    syncPopupLook();
    // The modifiers are read from the application at release time, because the key-up handler is
    // given only the key code.
    popupSettings().keyUp = [&app](int vk) {
        const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
        app.keyUp(vk, (m & Qt::ControlModifier) != 0, (m & Qt::ShiftModifier) != 0);
    };

    DialogServices& d = dialogServices();
    d.options = &app.engine.options;
    // The look is synced on each show, not only once at connect, so theme changes made later reach
    // the menu.
    d.showPopupMenu = [this](const Llist<std::string>& items, int current, int x, int y, TColor colour,
                             int width) {
        syncPopupLook();
        return showPopupMenu(items, current, x, y, colour, width);
    };
    d.popupMenuVisible = [] { return popupMenuOpen(); };
    d.closePopupMenu = [] {
        if (TFmenu* m = activePopupMenu()) m->closeMenu();
    };

    WindowHooks& h = app.hooks;
    h.isDialogVisible = [] { return isDialogVisible(); };
    h.closeDialog = [] { closeDialogPages(); };
    h.isPopupMenuVisible = [] { return popupMenuOpen(); };

    // The selector overlay over the main window, painted on its form.
    h.paintSelector = [&app] { app.paintSelectorOverlay(); };
    h.selectorRect = [&app] { return app.selectorOverlayRect(); };
    h.openChordSelector = [&app, &form](int chord, const QvChord& target) {
        app.openChordEditorOver(chord, target, &form.canvas());
    };
    h.openArrangementSelector = [&app, &form](const QvAPoint& point, int x) {
        app.openPointEditorAt(point, x, &form.canvas());
    };
    h.openPageMenu = [&app, &form](int slot, int page, bool blit) {
        app.openPageMenuOver(slot, page, &form.canvas(), blit);
    };

    // The Style Programmer.
    TFprogrammer& p = *programmer_;
    // The programmer's list and grid popups go through the same path, with the same per-show look
    // sync.
    p.popupMenu = [this](const Llist<std::string>& items, int current, int x, int y, int colour, int width) {
        syncPopupLook();
        return showPopupMenu(items, current, x, y, colour, width);
    };
    p.popupGrid = [this](const Llist<std::string>& items, int current, int rows, int group, int x, int y,
                         int colour) {
        syncPopupLook();
        return showPopupGrid(items, current, rows, group, x, y, colour);
    };
    h.showStyleProgrammer = [&p] { p.showProgrammer(); };
    h.refreshStyleProgrammer = [&p] { p.refresh(); };
    h.confirmQuit = [this] { return confirmQuit(); };

    // The mouse input's hover and drags follow the commands' edits.
    h.updateHover = [&app] { app.updateHover(); };
    h.cancelMouseInteractions = [&app] { app.cancelMouseState(); };
    // Resetting input and cancelling mouse interactions both end in the same cancelMouseState()
    // call.
    h.resetInputState = [&app] { app.cancelMouseState(); };
}
