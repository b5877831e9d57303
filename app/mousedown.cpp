// The main window's mouse-down dispatcher: a click goes through numbered steps in order (the click
// itself, the control panel, the play-from marker, the open selector, the menus, the window frame,
// the chord selection, the strip, the resize handle, the selector's own clicks, the play button, the
// status boxes, the steps, the chords, points and slots, and the remaining regions); the first step
// that takes the click ends it.
#include <algorithm>

#include <QCursor>

#include "app/mainform.h"
#include "app/menubar.h"
#include "app/quovelanta.h"
#include "platform/qt/keymap.h"
#include "ui/modalloop.h"
#include "ui/popupmenu.h"
#include "ui/qvselector.h"

namespace {

constexpr int kDoubleClickMs = 500;

} // namespace

// One mouse-down: what the steps share (the click, its double-click verdict, the selector kind at
// entry) and one handler per step, each true when the click ends there.
class QuoVelanta::MouseDownSteps {
  public:
    MouseDownSteps(QuoVelanta& app, int x, int y, int button, int modifier, bool synthetic)
        : app(app), x(x), y(y), button(button), modifier(modifier), synthetic(synthetic) {}
    void run();

  private:
    using Step = bool (MouseDownSteps::*)();
    QuoVelanta& app;
    int x, y, button, modifier;
    const bool synthetic;
    bool left = false, right = false;
    bool overSelector = false; // the click fell inside the open selector
    bool doubleClick = false;
    bool justAdded = false; // a chord was added by this click
    int kindAtEntry = kSelectorNone;
    QvPage* page_ = nullptr; // the edited page, as the click found it
    QvPage& page() { return *page_; }
    QvCore& core() { return app.engine.core; }
    bool in(const TRect& r) const { return pointInRect(x, y, r); }

    bool takeClick(); // 1
    void decideDoubleClick();
    bool pressControlPanel();    // 2
    bool playFromMarker();       // 3
    bool closeSelectorOutside(); // 4
    bool closePopupMenu();       // 5
    bool menuBar();              // 6
    bool windowButtons();        // 7
    bool titleDrag();            // 8
    bool deselectAway();         // 9
    bool selectChord();          // 10
    bool deselectForStrip();     // 11
    bool pressStrip();           // 12
    bool pressResizeHandle();    // 13
    bool armChordDrag();         // 14
    bool selectorClicks();       // 15
    bool playButton();           // 16
    bool statusBoxes();          // 17
    bool tempoAndKeySteps();     // 18
    bool chordsPointsAndSlots(); // 19
    void addChord();
    bool chordDoubleClick();
    bool pointDoubleClick();
    bool slotDoubleClick();
    bool pointMenu();
    bool addPoint();
    bool showPendingBlit();
    bool remainingRegions(); // 20
    bool contextMenus();
    bool sessionPanel();
    bool barsAndVisualiser();
    bool transposeBox();
    bool smallBoxes();
    bool ruler();
    bool pageSlot();
};

void QuoVelanta::MouseDownSteps::run() {
    static constexpr Step kSteps[] = {
        &MouseDownSteps::takeClick,
        &MouseDownSteps::pressControlPanel,
        &MouseDownSteps::playFromMarker,
        &MouseDownSteps::closeSelectorOutside,
        &MouseDownSteps::closePopupMenu,
        &MouseDownSteps::menuBar,
        &MouseDownSteps::windowButtons,
        &MouseDownSteps::titleDrag,
        &MouseDownSteps::deselectAway,
        &MouseDownSteps::selectChord,
        &MouseDownSteps::deselectForStrip,
        &MouseDownSteps::pressStrip,
        &MouseDownSteps::pressResizeHandle,
        &MouseDownSteps::armChordDrag,
        &MouseDownSteps::selectorClicks,
        &MouseDownSteps::playButton,
        &MouseDownSteps::statusBoxes,
        &MouseDownSteps::tempoAndKeySteps,
        &MouseDownSteps::chordsPointsAndSlots,
        &MouseDownSteps::remainingRegions,
    };
    for (const Step step : kSteps)
        if ((this->*step)()) return;
}

void QuoVelanta::mouseDownOnce(int x, int y, int button, int modifier, bool synthetic) {
    MouseDownSteps(*this, x, y, button, modifier, synthetic).run();
}

// 1. The click, the count-in, the page binding, the double click.
bool QuoVelanta::MouseDownSteps::takeClick() {
    if (app.hostForm == nullptr) return true;
    if (!synthetic) app.dismissedSensor = -1;
    app.stopCountIn(true);
    app.checkPageBinding();
    if (synthetic) {
        // The replay of a click that closed a menu: where the mouse is now, with the button of the
        // click that opened the menu, without modifier.
        x = app.mouseX;
        y = app.mouseY;
        button = app.lastClickButton;
        modifier = keymod::None;
    } else {
        app.mouseX = x;
        app.mouseY = y;
    }
    app.updateHover();
    page_ = &core().pageAt(false);
    left = button == mouse::Left;
    right = button == mouse::Right;
    if (app.selectorKind != kSelectorNone && app.selector != nullptr && app.selector->isOpen()) {
        const TRect b = app.selector->bounds();
        overSelector = x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom;
    }
    decideDoubleClick();
    return false;
}

// A plain left click on the chord, slot or strip position of the previous click, soon enough; every
// click then becomes the previous one.
void QuoVelanta::MouseDownSteps::decideDoubleClick() {
    const std::int64_t now = modalLoop().nowMs();
    const bool plain = left && modifier == keymod::None;
    doubleClick =
        plain && !synthetic && now - app.lastClickTime < kDoubleClickMs &&
        ((app.hoveredChord != -1 && app.hoveredChord == app.previousClickChord) ||
         (app.hoveredSlot != -1 && app.hoveredSlot == app.previousClickSlot) ||
         (app.hoveredStripPosition != -1 && app.hoveredStripPosition == app.previousClickStripPosition));
    app.lastClickX = x;
    app.lastClickY = y;
    app.lastClickButton = button;
    app.lastClickModifier = modifier;
    app.lastClickTime = now;
    app.previousClickChord = app.hoveredChord;
    app.previousClickSlot = app.hoveredSlot;
    app.previousClickStripPosition = app.hoveredStripPosition;
    if (!(plain && !overSelector && app.playMarkerPosition == -1)) {
        app.previousClickChord = -1;
        app.previousClickSlot = -1;
    }
}

// 2. The control panel.
bool QuoVelanta::MouseDownSteps::pressControlPanel() {
    if (!synthetic) {
        if (void* changed = app.controls.mouse(x, y, true)) app.adjustSoundMix(changed, true);
    }
    return false;
}

// 3. The play-from marker.
bool QuoVelanta::MouseDownSteps::playFromMarker() {
    if (!(left && !synthetic && app.playMarkerPosition != -1)) return false;
    app.playFromPosition();
    return true;
}

// 4. The open selector closes on a click outside it.
bool QuoVelanta::MouseDownSteps::closeSelectorOutside() {
    kindAtEntry = app.selectorKind;
    if (app.selectorKind == kSelectorNone || overSelector) return false;
    if (right) {
        app.closeSelectorOverlay();
        return false;
    }
    if (app.hoveredResizeHandle != -1) return false;
    const int kind = app.selectorKind;
    const bool sameKind = (kind == kSelectorChord && (app.hoveredChord != -1 || app.addChordHover)) ||
                          (kind == kSelectorPageMenu && (app.hoveredSlot != -1 || app.addPageHover)) ||
                          (kind == kSelectorArrangement && app.hoveredStripPosition != -1);
    if (sameKind) {
        app.closeSelector(false);
        app.blitPending = true;
    } else {
        app.closeSelectorOverlay();
    }
    return false;
}

// 5. A popup menu still open only closes.
bool QuoVelanta::MouseDownSteps::closePopupMenu() {
    TFmenu* menu = activePopupMenu();
    if (menu == nullptr) return false;
    menu->closeMenu();
    if (app.blitPending) app.flushBlit();
    return true;
}

// 6. The menu bar: a menu that ran or was closed by a key ends the click; a menu dismissed by a
// click elsewhere has that click replayed; off the titles the click goes on.
bool QuoVelanta::MouseDownSteps::menuBar() {
    const int r = app.runMenuBar();
    if (r == kMenuBarDismissed) app.scheduleClickReplay(app.mouseX, app.mouseY, button, modifier);
    return r >= kMenuBarDismissed;
}

// 7. Close and minimise.
bool QuoVelanta::MouseDownSteps::windowButtons() {
    if (in(app.closeRect)) {
        app.requestQuit();
        return true;
    }
    if (in(app.minimiseRect)) {
        app.minimiseRequested = true;
        return true;
    }
    return false;
}

// 8. The title area moves the window.
bool QuoVelanta::MouseDownSteps::titleDrag() {
    const QPoint cursor = QCursor::pos();
    app.dragStartCursor = {cursor.x(), cursor.y()};
    app.dragStartFormPos = {app.hostForm->x(), app.hostForm->y()};
    app.titleDragging = left && app.isInDragArea(x, y);
    if (!app.titleDragging) return false;
    // The desktop's own move where it offers one; otherwise the window follows the pointer.
    if (!synthetic && app.hostForm->beginSystemMove()) app.titleDragging = false;
    return true;
}

// 9. A left click away from the boxes deselects the chords (unless a chord is hovered).
bool QuoVelanta::MouseDownSteps::deselectAway() {
    const bool onBox = in(app.barsBoxRect) || in(app.repeatBoxRect) || in(app.precountBoxRect) ||
                       in(app.masterTuneBoxRect) || in(app.transposeBoxRect);
    if (left && !onBox && app.hoveredChord == -1 && page().selectedCount() > 0 && !overSelector)
        app.deselectChords();
    return false;
}

// 10. Chord selection.
bool QuoVelanta::MouseDownSteps::selectChord() {
    const int chord = app.hoveredChord;
    if (!(left && app.selectorKind == kSelectorNone && app.hoveredResizeHandle == -1 && chord != -1 &&
          chord < page().chordCount() && kindAtEntry != kSelectorChord))
        return false;
    QvPage& p = page();
    if (modifier == keymod::None) {
        if (!p.isSelected(chord)) {
            p.selectNone();
            p.setSelected(chord, true);
            app.selectionAnchor = chord;
        }
    } else if (modifier == keymod::Shift) {
        if (app.selectionAnchor < 0 || app.selectionAnchor >= p.chordCount() || p.selectedCount() == 0)
            app.selectionAnchor = chord;
        p.selectNone();
        for (int i = std::min(app.selectionAnchor, chord); i <= std::max(app.selectionAnchor, chord); ++i)
            p.setSelected(i, true);
    }
    app.host.repaintPageArea(false);
    return false;
}

// 11. A strip position with chords selected.
bool QuoVelanta::MouseDownSteps::deselectForStrip() {
    if (app.hoveredStripPosition != -1 && page().selectedCount() > 0) app.deselectChords();
    return false;
}

// 12. A press on the strip.
bool QuoVelanta::MouseDownSteps::pressStrip() {
    if (left && app.selectorKind == kSelectorNone && app.hoveredStripPosition != -1) {
        app.pointDragIndex = page().findAPoint(app.hoveredStripPosition);
        if (app.pointDragIndex == -1 && synthetic) return true;
        if (app.pointDragIndex != -1) {
            app.pointDragArmed = true;
            app.host.repaintArrangementStrip();
        }
    } else if (app.hoveredStripPosition == -1 && app.pointDragIndex != -1 &&
               app.selectorKind != kSelectorArrangement) {
        app.pointDragIndex = -1;
        app.host.repaintArrangementStrip();
    }
    return false;
}

// 13. A resize handle.
bool QuoVelanta::MouseDownSteps::pressResizeHandle() {
    if (!(left && app.hoveredResizeHandle != -1 && app.hoveredResizeHandle < page().chordCount()))
        return false;
    app.resizedChord = app.hoveredResizeHandle;
    return true;
}

// 14. A press on a selected chord may become a move.
bool QuoVelanta::MouseDownSteps::armChordDrag() {
    const int chord = app.hoveredChord;
    if (left && app.selectorKind == kSelectorNone && chord != -1 && chord < page().chordCount() &&
        page().isSelected(chord))
        app.chordDragArmed = true;
    return false;
}

// 15. The selector's own clicks.
bool QuoVelanta::MouseDownSteps::selectorClicks() {
    if (app.selectorKind == kSelectorNone) return false;
    bool done = false;
    app.selectorClick(x, y, button, kindAtEntry, done);
    return done;
}

// 16. The play button (round: its corners do nothing).
bool QuoVelanta::MouseDownSteps::playButton() {
    const TRect& b = app.playButtonRect;
    if (!in(b)) return false;
    const int cx = (b.Left + b.Right) / 2;
    const int cy = (b.Top + b.Bottom) / 2;
    const int r = (b.Right - b.Left) / 2 + 1;
    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) {
        app.playButtonPressed = true;
        app.playFromCurrentPage(true);
    }
    return true;
}

// 17. The Style, Tempo and Key boxes.
bool QuoVelanta::MouseDownSteps::statusBoxes() {
    Canvas* screen = &app.hostForm->canvas();
    if (in(app.styleBoxRect) && kindAtEntry != kSelectorStyle) {
        app.openStyleSelector(&app.backBuffer, screen, app.styleBoxRect.Left, app.styleBoxRect.Bottom,
                              core().styleNumber, false, false);
        app.paintStyleBox();
        return true;
    }
    if (in(app.tempoBoxRect) && kindAtEntry != kSelectorTempo) {
        app.openTempoSelector(&app.backBuffer, screen, app.tempoBoxRect.Left, app.tempoBoxRect.Bottom,
                              core().tempo());
        app.paintTempoBox();
        return true;
    }
    if (in(app.keyBoxRect) && kindAtEntry != kSelectorKey) {
        app.openKeySelector(&app.backBuffer, screen, app.keyBoxRect.Left, app.keyBoxRect.Bottom, true);
        app.paintKeyBox();
        return true;
    }
    return false;
}

// 18. Tempo and key steps.
bool QuoVelanta::MouseDownSteps::tempoAndKeySteps() {
    if (in(app.tempoPlusRect)) {
        app.stepTempo(true);
    } else if (in(app.tempoMinusRect)) {
        app.stepTempo(false);
    } else if (in(app.keyShiftPlusRect)) {
        app.shiftKey(true);
    } else if (in(app.keyShiftMinusRect)) {
        app.shiftKey(false);
    } else {
        return false;
    }
    return true;
}

// 19. Chords, points and slots.
bool QuoVelanta::MouseDownSteps::chordsPointsAndSlots() {
    app.updateHover();
    addChord();
    return chordDoubleClick() || pointDoubleClick() || slotDoubleClick() || pointMenu() || addPoint() ||
           showPendingBlit();
}

// A real left click on the add-chord area appends a chord, and counts as a double click on it.
void QuoVelanta::MouseDownSteps::addChord() {
    if (!(left && !synthetic && app.addChordHover && app.hoveredResizeHandle == -1 &&
          (kindAtEntry == kSelectorNone || kindAtEntry == kSelectorChord)))
        return;
    page().selectNone();
    const int added = app.addChordAtEnd();
    app.addChordHover = false;
    if (added >= 0) {
        app.hoveredChord = added;
        app.previousClickChord = added;
        doubleClick = true;
        justAdded = true;
    }
    app.host.repaintPageArea(false);
    app.host.repaintPositionCounter();
}

// With the chord editor open, one click on a chord moves it there.
bool QuoVelanta::MouseDownSteps::chordDoubleClick() {
    const int chord = app.hoveredChord;
    if (left && kindAtEntry == kSelectorChord && chord != -1) doubleClick = true;
    if (!(doubleClick && chord != -1 && chord < page().chordCount() && app.hoveredResizeHandle == -1 &&
          (modifier == keymod::None || justAdded)))
        return false;
    app.openChordEditor();
    return true;
}

// With the point editor open, one click on a point moves it there.
bool QuoVelanta::MouseDownSteps::pointDoubleClick() {
    const int pointUnder = app.hoveredStripPosition != -1 ? page().findAPoint(app.hoveredStripPosition) : -1;
    if (left && kindAtEntry == kSelectorArrangement && pointUnder != -1) doubleClick = true;
    if (!(doubleClick && pointUnder != -1)) return false;
    app.selectedPoint = pointUnder;
    app.selectedPointX = x;
    app.openArrangementPointEditor();
    app.pointDragIndex = pointUnder;
    app.pointDragArmed = true;
    return true;
}

// The add-page slot appends a page; a double click on the edited slot (one click while the page menu
// is open, or on the slot just added) opens the page menu there.
bool QuoVelanta::MouseDownSteps::slotDoubleClick() {
    QvCore& c = core();
    int targetSlot = -1;
    bool slotChosen = false;
    if (left && app.addPageHover &&
        ((!synthetic && kindAtEntry == kSelectorNone) || kindAtEntry == kSelectorPageMenu)) {
        const int entry = app.addPageToSequence();
        app.addPageHover = false;
        if (entry >= 0) {
            targetSlot = entry;
            slotChosen = true;
            doubleClick = true;
        }
    }
    if (left && kindAtEntry == kSelectorPageMenu && app.hoveredSlot != -1 && targetSlot == -1) {
        doubleClick = true;
        targetSlot = app.hoveredSlot;
        slotChosen = true;
    }
    if (doubleClick && targetSlot == -1 && app.hoveredSlot != -1 && app.hoveredSlot == c.editedPosition)
        targetSlot = app.hoveredSlot;
    if (!(doubleClick && targetSlot >= 0 && targetSlot < c.pageSlots.count())) return false;
    app.menuSlot = targetSlot;
    if (slotChosen && c.editedPosition != targetSlot) {
        c.editedPosition = c.playingPosition = targetSlot;
        c.playFrom(c.startTickOf(targetSlot), false, app.isBusy());
        app.afterPageChange(true);
        app.menuSlot = targetSlot;
    }
    app.host.repaintPageArea(false);
    app.host.repaintPageSlots();
    app.host.repaintPositionCounter();
    app.openPageSlotMenu(true);
    return true;
}

// A right click on a point's diamond opens the point's menu.
bool QuoVelanta::MouseDownSteps::pointMenu() {
    if (!(right && app.hoveredStripPosition != -1)) return false;
    for (int i = app.pointRects.count() - 1; i >= 0; --i) {
        if (!in(app.pointRects.at(i))) continue;
        const int index = page().findAPoint(app.hoveredStripPosition);
        app.pointDragIndex = index;
        if (app.arrangementPointMenu && index != -1) app.arrangementPointMenu(index, false);
        return true;
    }
    return false;
}

// A strip position without a point: a left click adds one and opens its editor, a right click the
// point menu for the empty position.
bool QuoVelanta::MouseDownSteps::addPoint() {
    const int pos = app.hoveredStripPosition;
    if (!((!synthetic || right) && (kindAtEntry == kSelectorNone || kindAtEntry == kSelectorArrangement) &&
          pos != -1 && page().findAPoint(pos) == -1))
        return false;
    if (left) {
        page().addAPoint(pos);
        core().applyArrangementAtPosition();
        app.selectedPoint = page().findAPoint(pos);
        app.selectedPointX = x;
        app.openArrangementPointEditor();
        app.pointDragIndex = app.selectedPoint;
        app.pointDragArmed = true;
        app.host.repaintArrangementStrip();
        app.recordStep("Add Arrangement Point", false);
    } else if (right && app.arrangementPointMenu) {
        app.arrangementPointMenu(-1, false);
    }
    return true;
}

bool QuoVelanta::MouseDownSteps::showPendingBlit() {
    if (!app.blitPending) return false;
    app.flushBlit();
    return true;
}

// 20. The remaining regions.
bool QuoVelanta::MouseDownSteps::remainingRegions() {
    if (contextMenus() || sessionPanel() || barsAndVisualiser() || transposeBox() || smallBoxes() ||
        ruler() || pageSlot())
        return true;
    if (right && in(app.displayRect) && !app.addPageHover && app.hoveredStripPosition == -1)
        app.showDisplayMenu();
    return true;
}

// A right click on a chord or on the add-chord area.
bool QuoVelanta::MouseDownSteps::contextMenus() {
    if (right && app.hoveredChord != -1 && app.hoveredChord < page().chordCount()) {
        app.showChordMenu();
        return true;
    }
    if (right && in(app.addChordRect) && app.addChordRect.Right >= app.addChordRect.Left) {
        app.showAddChordMenu();
        return true;
    }
    return false;
}

// The session panel opens a session (unless the click is on the visualiser beside it).
bool QuoVelanta::MouseDownSteps::sessionPanel() {
    const TRect& v = app.visualiserRect;
    const bool visualiserShown = v.Right >= v.Left;
    if (!(left && (in(app.sessionLabelRect) || in(app.sessionNameRect)) &&
          !(visualiserShown && x > v.Left - 5)))
        return false;
    app.paintSessionPanel(true);
    const std::string before = app.sessionPath;
    app.openSession("");
    if (app.sessionPath == before) app.refreshPanels();
    return true;
}

// The Bars box toggles the zoom; the visualiser steps to its next mode.
bool QuoVelanta::MouseDownSteps::barsAndVisualiser() {
    if (!left) return false;
    const TRect& v = app.visualiserRect;
    if (in(app.barsBoxRect)) {
        app.paintBarsPanel(true);
    } else if (v.Right >= v.Left && in(v)) {
        Options& o = app.engine.options;
        const int modes = std::max(1, o.visualizeModeNames.count());
        o.visualizeMode = (o.visualizeMode + 1) % modes;
        app.refreshPanels();
    } else {
        return false;
    }
    return true;
}

// The Repeat, Precount and master-tune boxes, and the session links.
bool QuoVelanta::MouseDownSteps::smallBoxes() {
    if (!left) return false;
    if (in(app.repeatBoxRect)) {
        app.setRepeatMode(-1);
    } else if (in(app.precountBoxRect)) {
        app.cyclePrecount();
    } else if (in(app.masterTuneBoxRect)) {
        app.showReferenceTones();
    } else {
        for (int i = 0; i < kSessionLinkCount; ++i) {
            if (!in(app.linkRects[i])) continue;
            app.openSessionLink(i);
            return true;
        }
        return false;
    }
    return true;
}

// The transposing-instrument box: its popup of the instruments.
bool QuoVelanta::MouseDownSteps::transposeBox() {
    const TRect& box = app.transposeBoxRect;
    if (!(left && in(box) && app.engine.options.visualTranspose_selector)) return false;
    Options& o = app.engine.options;
    Llist<std::string> items;
    for (int i = 0; i < o.visualTransposeNames.count(); ++i)
        items.add((i == o.visualTranspose ? "$" : "") + o.visualTransposeNames.at(i));
    // Left of the box and 2 px below it, in the display's colour.
    const QPoint at = app.hostForm->mapToGlobal(QPoint(box.Left - 168, box.Bottom + 2));
    const int r =
        app.runContextMenu(items, at.x(), at.y(), scaleColour(app.theme.dimTextColour(), 0.95f), 167);
    if (r >= 0 && r < o.visualTransposeNames.count()) {
        o.visualTranspose = r;
        app.refreshPanels();
        app.host.repaintPageArea(false);
    }
    return true;
}

// The ruler: a left press starts a loop region (the first one shows how loops are drawn), a right
// click opens the ruler menu.
bool QuoVelanta::MouseDownSteps::ruler() {
    const int bar = app.loopBarAtMouse();
    if (bar == -1) return false;
    if (left) {
        Options& o = app.engine.options;
        if (!o.loopHintShown) {
            o.loopHintShown = true;
            if (app.hooks.showLoopHelp) app.hooks.showLoopHelp();
            return true;
        }
        QvCore& c = core();
        app.loopDragAnchor = bar;
        c.loopStart = c.loopEnd = bar;
        c.loopRegionActive = true;
        app.loopDragging = true;
        app.host.repaintRuler(true);
        app.host.repaintRepeatBox();
    } else if (right) {
        app.showRulerMenu(bar);
    }
    return true;
}

// A page slot becomes the edited one (and the playing one, unless a right click on the playing
// slot); a right click opens its menu.
bool QuoVelanta::MouseDownSteps::pageSlot() {
    QvCore& c = core();
    for (int i = 0; i < app.slotRects.count() && i < c.pageSlots.count(); ++i) {
        if (!in(app.slotRects.at(i))) continue;
        const int previous = c.editedPosition;
        c.editedPosition = i;
        if (i != c.playingPosition || left) {
            c.playingPosition = i;
            c.playFrom(c.startTickOf(i), false, app.isBusy());
            if (previous != i && previous < c.pageSlots.count()) c.pageAt(false).selectNone();
        }
        // The slot stays this click's, so that a second click on it makes a double click.
        const int clickedSlot = app.previousClickSlot;
        app.afterPageChange(true);
        app.previousClickSlot = clickedSlot;
        app.host.repaintPageSlots();
        app.host.repaintPositionCounter();
        if (right) app.showSlotMenu(i);
        return true;
    }
    return false;
}
