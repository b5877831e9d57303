// The main window's mouse: the hover state every repaint consults, the mouse-down entry with its
// click replay (the dispatcher's steps are in mousedown.cpp), the drags (window, chord resize, chord
// move or copy, arrangement point, loop region, faders) and the mouse-up that completes them and
// records their undo steps.
#include <algorithm>
#include <cmath>

#include <QCursor>

#include "app/mainform.h"
#include "app/positionmarker.h"
#include "app/quovelanta.h"
#include "platform/qt/keymap.h"
#include "ui/popupmenu.h"
#include "ui/qvselector.h"

namespace {

// positionAtMouse's rows: the band under the chord cells (where a click plays from) and the
// arrangement strip.
constexpr int kPlayBandRow = 0;
constexpr int kStripRow = 1;

// Plural of a record's text for several chords: "Move chord" becomes "Move chords".
std::string withS(const std::string& text, bool plural) {
    return plural ? text + "s" : text;
}

} // namespace

bool inRange(int v, int lo, int hi) {
    return lo <= v && v <= hi;
}

// ---- Positions and hover ----

int QuoVelanta::positionAtMouse(int row) const {
    const QvCore& core = engine.core;
    const QvPage& page = core.pageAt(false);
    // Returns a page position in units of 48 to the bar, or -1 when the mouse is off the row; the
    // play band is the pixel rows 61 to 95 below the page area's top.
    if (row == kPlayBandRow) {
        if (!inRange(mouseY, pageArea.Top + 61, pageArea.Top + 95)) return -1;
    } else {
        // While a point is dragged the strip accepts the mouse 19 pixels above and 16 below it,
        // otherwise 3 above, so a drag that strays a little still lands.
        TRect strip = arrangementStrip;
        strip.Top -= pointDragMoving ? 19 : 3;
        if (pointDragMoving) strip.Bottom += 16;
        if (!inRange(mouseX, strip.Left, strip.Right) || !inRange(mouseY, strip.Top, strip.Bottom)) return -1;
        if (barsBoxRect.Right > barsBoxRect.Left && pointInRect(mouseX, mouseY, barsBoxRect)) return -1;
    }
    const TRect& S = positionScale;
    const int z = std::max(1, pageZoom(page));
    double p = 0;
    if (S.Right > S.Left)
        p = double(z) * (mouseX - S.Left + 1 + (row == kStripRow ? 1 : 0)) / double(S.Right - S.Left);
    p = std::clamp(p, 0.0, double(z));
    if (row == kPlayBandRow && mouseX < S.Left) return -1;
    // To the right the scale reaches two pixels plus half its height past its edge.
    if (mouseX > S.Right + 2 + (S.Bottom - S.Top) / 2) return -1;
    const int beat = core.isTripleMeter() ? 16 : 12;
    int u = static_cast<int>(p * 48);
    // With 12 units a beat (16 in triple meter), the play band takes the beat the mouse is in and
    // the strip the nearest beat: at u = 67 the band gives 60 and the strip 72.
    u = row == kPlayBandRow ? beat * (u / beat) : beat * ((u + beat / 2) / beat);
    // Positions of 16 bars (768 units) or more are off the row.
    if (u >= 768) return -1;
    if (row == kPlayBandRow && u >= page.bars() * 48) return -1;
    return u;
}

// Returns an absolute bar: the scale's bar under the mouse, clamped to the page's bars, plus the
// bars before the edited position. With z = 4 over 400 pixels, 250 pixels in gives bar 2; if the
// edited position starts at tick 64 with 16 steps a bar, the result is 6.
int QuoVelanta::loopBarAtMouse() const {
    if (selectorKind != kSelectorNone) return -1;
    const TRect& S = positionScale;
    if (!loopDragging && !(inRange(mouseX, S.Left, S.Right) && inRange(mouseY, S.Top, S.Bottom + 4)))
        return -1;
    if (S.Right <= S.Left) return -1;
    const QvCore& core = engine.core;
    const QvPage& page = core.pageAt(false);
    const int z = std::max(1, pageZoom(page));
    int b = static_cast<int>(std::trunc(double(z) * (mouseX - S.Left) / double(S.Right - S.Left)));
    b = std::clamp(b, 0, std::max(0, page.bars() - 1));
    const int spBar = std::max(1, core.stepsPerBarValue);
    return b + core.startTickOf(core.editedPosition) / spBar;
}

// The title band's free stretch, the top 60 pixels between the last menu title and the minimise
// button with a gap on each side, moves the window.
bool QuoVelanta::isInDragArea(int x, int y) const {
    if (y >= 60) return false;
    const int lastTitle =
        menuTitleRects.count() > 0 ? menuTitleRects.at(menuTitleRects.count() - 1).Right : 0;
    return x > lastTitle + 5 && x < minimiseRect.Left - 10;
}

void QuoVelanta::updateHover() {
    // Nothing is recomputed while a popup menu shows or a chord is resized. The old values are
    // kept so that only the parts whose hover changed are repainted at the end.
    if (::popupMenuOpen() || resizedChord != -1) return;
    const QvPage& page = engine.core.pageAt(false);
    const int oldStrip = hoveredStripPosition;
    const bool oldAddChord = addChordHover, oldAddPage = addPageHover;
    const int oldLoop = hoveredLoopBar;

    hoveredStripPosition = positionAtMouse(kStripRow);
    if (!countInRunning) {
        hoveredChord = -1;
        for (int i = 0; i < chordRects.count() && i < page.chordCount(); ++i)
            if (pointInRect(mouseX, mouseY, chordRects.at(i))) hoveredChord = i;
    }
    hoveredSlot = -1;
    // Where rectangles overlap the last one wins.
    for (int i = 0; i < slotRects.count(); ++i)
        if (pointInRect(mouseX, mouseY, slotRects.at(i))) hoveredSlot = i;
    addPageHover = addPageRect.Right >= addPageRect.Left && pointInRect(mouseX, mouseY, addPageRect) &&
                   selectorKind != kSelectorChord && selectorKind != kSelectorArrangement;
    // The resize handle spans 5 pixels inside a cell's right edge to 2 outside it; the play band's
    // position takes precedence over it.
    hoveredResizeHandle = -1;
    if (selectorKind == kSelectorNone || selectorKind == kSelectorChord ||
        selectorKind == kSelectorArrangement) {
        for (int i = 0; i < chordRects.count() && i < page.chordCount(); ++i) {
            const TRect& r = chordRects.at(i);
            if (inRange(mouseX, r.Right - 5, r.Right + 2) && inRange(mouseY, r.Top, r.Bottom))
                hoveredResizeHandle = i;
        }
        if (positionAtMouse(kPlayBandRow) != -1) hoveredResizeHandle = -1;
    }
    addChordHover = addChordRect.Right >= addChordRect.Left && pointInRect(mouseX, mouseY, addChordRect) &&
                    hoveredResizeHandle == -1 &&
                    (selectorKind == kSelectorNone || selectorKind == kSelectorChord) && !countInRunning;
    const int loopBar = loopBarAtMouse();
    const int barOffset =
        engine.core.startTickOf(engine.core.editedPosition) / std::max(1, engine.core.stepsPerBarValue);
    // Stored relative to the edited page, unlike loopBarAtMouse's absolute bar.
    hoveredLoopBar = loopBar < 0 ? -1 : loopBar - barOffset;
    // The horizontal resize cursor is taken away only when it is the one showing, so the
    // window-drag cursor set by mouseMove stays.
    if (hostForm != nullptr) {
        if (hoveredResizeHandle != -1)
            hostForm->setCursor(Qt::SizeHorCursor);
        else if (hostForm->cursor().shape() == Qt::SizeHorCursor)
            hostForm->unsetCursor();
    }
    // While chords are moved the drop tracking repaints the page, so the hover repaints are
    // skipped.
    if (chordDragMoving) return;
    if (oldAddChord != addChordHover) host.repaintPageArea(false);
    if (oldLoop != hoveredLoopBar &&
        (selectorKind == kSelectorNone || selectorKind == kSelectorChord ||
         selectorKind == kSelectorArrangement) &&
        !engine.stepControl.isPlaying())
        host.repaintRuler(true);
    if (oldStrip != hoveredStripPosition) host.repaintArrangementStrip();
    if (oldAddPage != addPageHover) host.repaintPageSlots();
}

void QuoVelanta::cancelMouseState() {
    chordDragArmed = chordDragMoving = false;
    chordDropIndex = -1;
    pointDragArmed = pointDragMoving = false;
    loopDragging = false;
    loopDragAnchor = -1;
    titleDragging = false;
    previousClickChord = previousClickSlot = previousClickStripPosition = -1;
    selectionAnchor = -1;
    hoveredResizeHandle = -1;
}

// ---- Menus and the click replay ----

void QuoVelanta::scheduleClickReplay(int x, int y, int /*button*/, int /*modifier*/) {
    // Only the position is kept; mouseDown's replay passes zeros with synthetic set, and button
    // and modifier are dropped.
    mouseX = x;
    mouseY = y;
    replayPending = true;
}

void QuoVelanta::flushBlit() {
    // Playback is polled on both sides of the copy to the window.
    blitPending = false;
    playbackTick();
    present(displayRect);
    playbackTick();
}

// ---- Mouse down ----

void QuoVelanta::mouseDown(int x, int y, int button, int modifier, bool synthetic) {
    // An installed hook takes over the whole mouse-down.
    if (hooks.mouseDown) {
        hooks.mouseDown(x, y, button, modifier, synthetic);
        return;
    }
    mouseDownOnce(x, y, button, modifier, synthetic);
    // A selector closed without showing what it covered (the click went on to another target): the
    // display is shown once, with whatever the click opened painted into it.
    if (blitPending) flushBlit();
    // A click that dismissed a menu is replayed here, one after the other, never from inside a handler.
    for (int n = 0; replayPending && n < 32 && !quitRequested; ++n) {
        replayPending = false;
        mouseDownOnce(0, 0, 0, 0, true);
        if (blitPending) flushBlit();
    }
    replayPending = false;
}

bool WindowPainter::dragInProgress() const {
    return chordDragArmed || chordDragMoving || pointDragArmed || pointDragMoving || loopDragging;
}

void QuoVelanta::dropDrags() {
    // Only the flags go; the drop index, the loop anchor and the dragged point's index stay.
    chordDragArmed = chordDragMoving = pointDragArmed = pointDragMoving = loopDragging = false;
}

// ---- Mouse move ----

namespace {

// The resized chord's new length from the mouse's x (to the beat, at least one beat, within the
// zoomed page); a change is recorded.
void dragChordResize(QuoVelanta& app, int x) {
    QvCore& core = app.engine.core;
    QvPage& page = core.pageAt(false);
    // A resize index no longer within the page's chords ends the resize.
    const int chord = app.resizedChord;
    if (chord >= page.chordCount()) {
        app.resizedChord = -1;
        return;
    }
    int s = 0;
    // s is the chord's start in units, the sum of the lengths before it.
    for (int i = 0; i < chord; ++i) s += page.chordLength(i);
    const int z = std::max(1, app.pageZoom(page));
    const TRect& area = app.pageArea;
    // The mouse's x as units along the page area, z bars of 48.
    const double p =
        area.Right > area.Left ? double(x - area.Left) * z * 48 / double(area.Right - area.Left) : 0;
    // The end is rounded to the nearest beat and the length kept to at least one beat: in 4/4 with
    // s = 24 and p = 70, trunc(52) / 12 * 12 gives 48.
    int len = core.isTripleMeter() ? std::max(16, 16 * int(std::trunc((p + 8 - s) / 16)))
                                   : std::max(12, int(std::trunc(p + 6 - s)) / 12 * 12);
    // Capped so the chord ends within the zoomed page; a chord starting at or past its end gets
    // zero or less and keeps its old length.
    len = std::min(len, z * 48 - s);
    QvChord c = page.chordAt(chord);
    const int old = c.len;
    if (len < 1) len = old;
    c.len = len;
    page.setChord(c, chord);
    // If the page still overruns the zoomed page with the new length, the old length is put back.
    if (page.length() > z * 48) {
        c.len = old;
        page.setChord(c, chord);
    }
    if (page.chordLength(chord) != old) {
        // Recorded with merge set, once for each change during the drag.
        app.recordStep("Resize chord", true);
        app.host.repaintPageArea(false);
        app.host.repaintPositionCounter();
    }
}

// The chord boundary nearest to the mouse's x becomes the drop place of the moved chords.
void trackChordDrop(QuoVelanta& app, int x) {
    const QvPage& page = app.engine.core.pageAt(false);
    const Llist<TRect>& rects = app.chordRects;
    int best = -1, bestDist = 0;
    const int n = std::min(page.chordCount(), rects.count());
    // The n + 1 boundaries are each cell's left edge and the last cell's right edge; a tie keeps
    // the earlier one. With lefts 100 and 180 and a right edge of 260, x = 215 is 35 from 180 and
    // 45 from 260, so the drop index is 1.
    for (int i = 0; i <= n; ++i) {
        const int bx = i < n ? rects.at(i).Left : (n > 0 ? rects.at(n - 1).Right : app.pageArea.Left);
        const int d = std::abs(x - bx);
        if (best == -1 || d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    if (best != app.chordDropIndex) {
        app.chordDropIndex = best;
        app.host.repaintPageArea(false);
    }
}

// The loop region runs from the anchor bar to the bar under the mouse.
void dragLoop(QuoVelanta& app) {
    QvCore& core = app.engine.core;
    const int b = app.loopBarAtMouse();
    // No bar under the mouse or no anchor leaves the loop as it is; the anchor may lie on either
    // side of the mouse's bar.
    if (b < 0 || app.loopDragAnchor < 0) return;
    const int s = std::min(app.loopDragAnchor, b), e = std::max(app.loopDragAnchor, b);
    if (s != core.loopStart || e != core.loopEnd) {
        core.loopStart = s;
        core.loopEnd = e;
        app.host.repaintRuler(true);
    }
}

} // namespace

void QuoVelanta::mouseMove(int x, int y, bool leftDown, int modifier) {
    if (hooks.mouseMove) {
        hooks.mouseMove(x, y, leftDown, modifier);
        return;
    }
    mouseX = x;
    mouseY = y;
    // With no form, or while a popup menu is open, only the position is kept.
    if (hostForm == nullptr || ::popupMenuOpen()) return;
    checkPageBinding();
    if (titleDragging && leftDown) {
        // The window follows the cursor's travel since the press, taken in screen coordinates
        // because the window itself moves.
        const QPoint cursor = QCursor::pos();
        const int nx = dragStartFormPos.x + cursor.x() - dragStartCursor.x;
        const int ny = dragStartFormPos.y + cursor.y() - dragStartCursor.y;
        if (nx != hostForm->x() || ny != hostForm->y()) hostForm->move(nx, ny);
        return;
    }
    // The move cursor over the drag area is set only while no menu is open.
    if (openMenu == -1) {
        if (isInDragArea(x, y))
            hostForm->setCursor(Qt::SizeAllCursor);
        else if (hostForm->cursor().shape() == Qt::SizeAllCursor)
            hostForm->unsetCursor();
    }
    paintMenuBar(false);
    updateHover();
    // The beat under the mouse on the band below the chord cells is where a click plays from.
    const bool markerAllowed = (selectorKind == kSelectorNone || selectorKind == kSelectorChord ||
                                selectorKind == kSelectorArrangement) &&
                               resizedChord < 0;
    playMarkerPosition = markerAllowed ? positionAtMouse(kPlayBandRow) : -1;
    if (hooks.paintPositionMarker) hooks.paintPositionMarker(false, kMarkerGreyPlain);
    if (!leftDown) return;
    if (resizedChord >= 0) {
        dragChordResize(*this, x);
        return;
    }
    // A chord drag starts moving only after the mouse has gone more than 10 pixels sideways from
    // the click; a point drag moves at its first move with the button down.
    if (chordDragArmed && std::abs(x - lastClickX) > 10) chordDragMoving = true;
    if (chordDragMoving) trackChordDrop(*this, x);
    if (pointDragArmed) pointDragMoving = true;
    if (loopDragging) dragLoop(*this);
    if (void* changed = controls.mouse(x, y, false)) adjustSoundMix(changed, true);
}

// ---- Mouse up ----

void QuoVelanta::endChordDrag(int modifier) {
    chordDragArmed = false;
    if (!chordDragMoving) return;
    chordDragMoving = false;
    QvPage& page = engine.core.pageAt(false);
    const int n = page.selectedCount();
    const int drop = chordDropIndex;
    chordDropIndex = -1;
    addChordHover = false;
    // Move or copy is decided by the modifiers at the release, and so is the record's text.
    const bool copy = modifier != keymod::None;
    if (drop >= 0 && drop <= page.chordCount() && n > 0) {
        // A step is recorded only when the paste reports success; the chord indexes are forgotten
        // either way.
        if (page.paste(drop, true, !copy, engine.pageContext()))
            recordStep(withS(copy ? "Copy chord" : "Move chord", n > 1), false);
        forgetChordIndexes();
    }
    host.repaintPageArea(false);
    host.repaintPositionCounter();
}

void QuoVelanta::endPointDrag(int modifier) {
    const bool moving = pointDragMoving;
    // The drop position is taken with the strip's drag margins, before the drag flags go.
    const int pos = moving ? positionAtMouse(kStripRow) : -1;
    pointDragArmed = false;
    pointDragMoving = false;
    if (!moving) return;
    QvCore& core = engine.core;
    QvPage& page = core.pageAt(false);
    if (pos < 0) return;
    // The selected point is preferred to pointDragIndex.
    int source = selectedPoint >= 0 ? selectedPoint : pointDragIndex;
    if (source < 0 || source >= page.apointCount()) {
        pointDragIndex = -1;
        return;
    }
    const int target = page.findAPoint(pos);
    // Dropped on its own place: nothing changes but the strip's repaint.
    if (target == source) {
        pointDragIndex = -1;
        host.repaintArrangementStrip();
        return;
    }
    const bool copy = modifier != keymod::None;
    // The source's settings are taken first: removing or adding points moves the indices.
    QvAPoint settings = page.apointAt(source);
    const int sourcePos = settings.pos;
    settings.pos = pos;
    std::string what;
    // On an empty position a move removes the source first; the new point is found by its position
    // to receive the settings.
    if (target == -1) {
        if (!copy) page.removeAPoint(source);
        page.addAPoint(pos);
        const int added = page.findAPoint(pos);
        if (added >= 0) page.setAPoint(settings, added);
        what = copy ? "Copy Arrangement Point" : "Move Arrangement Point";
    } else {
        page.setAPoint(settings, target);
        // Over an existing point the target takes the settings, and a move then removes the
        // source, found again by its old position.
        if (!copy) {
            const int old = page.findAPoint(sourcePos);
            if (old >= 0) page.removeAPoint(old);
        }
        what = copy ? "Copy (overwrite) Arrangement Point" : "Move (overwrite) Arrangement Point";
    }
    recordStep(what, false);
    core.applyArrangementAtPosition();
    // pointDragIndex follows the point to its new index, and an open point editor is reopened on
    // it.
    pointDragIndex = page.findAPoint(pos);
    host.repaintPageArea(false);
    host.repaintArrangementStrip();
    host.repaintPositionCounter();
    if (selectorKind == kSelectorArrangement) {
        closeSelectorOverlay();
        selectedPoint = pointDragIndex;
        if (selectedPoint >= 0) openArrangementPointEditor();
    }
}

void QuoVelanta::mouseUp(int x, int y, int button, int modifier) {
    if (hooks.mouseUp) {
        hooks.mouseUp(x, y, button, modifier);
        return;
    }
    if (hostForm == nullptr || ::popupMenuOpen()) return;
    checkPageBinding();
    mouseX = x;
    mouseY = y;
    if (playButtonPressed) {
        playButtonPressed = false;
        paintPlayButton(kPlayButtonAsShown);
    }
    QvPage& page = engine.core.pageAt(false);
    // A left release counts as on a chord only with no selector, resize handle, play marker or
    // chord move.
    const bool onChord = hoveredChord >= 0 && hoveredChord < page.chordCount() &&
                         selectorKind == kSelectorNone && hoveredResizeHandle == -1 &&
                         playMarkerPosition == -1 && !chordDragMoving && button == mouse::Left;
    // A plain click (no modifier at press or release) on a chord of a selection of two or more
    // narrows the selection to that chord; a Ctrl click toggles it instead.
    if (onChord && modifier == keymod::None && lastClickModifier == keymod::None &&
        page.selectedCount() >= 2 && page.isSelected(hoveredChord)) {
        page.selectNone();
        page.setSelected(hoveredChord, true);
        host.repaintPageArea(false);
    }
    if (onChord && modifier == keymod::Control) {
        page.setSelected(hoveredChord, !page.isSelected(hoveredChord));
        host.repaintPageArea(false);
    }
    titleDragging = false;
    if (resizedChord != -1) {
        resizedChord = -1;
        host.repaintPageArea(false);
        host.repaintPositionCounter();
    }
    // The chord drag ends before the point drag; each returns at once when it was not in progress.
    endChordDrag(modifier);
    endPointDrag(modifier);
    if (loopDragging) {
        loopDragging = false;
        host.repaintPageArea(false);
        host.repaintPageSlots();
        // The loop region is recorded once, at the release; dragLoop only changed it.
        recordStep("Set loop region", false);
    }
    controls.releasePressed();
}

void QuoVelanta::keyUp(int key, bool ctrl, bool shift) {
    // Released keys reach only the hook; without one they do nothing.
    if (hooks.keyUp) hooks.keyUp(key, ctrl, shift);
}
