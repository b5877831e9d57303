// Chord, page and clipboard commands of the main window on the edited page, undo and redo, and the
// reset of every index bound to the edited page.
#include "app/quovelanta.h"
#include "engine/qvhistory.h"
#include "ui/qvselector.h"

namespace {

// Counts 0 and 1 stay singular, so 3 gives "Delete chords".
std::string plural(const std::string& text, int n) {
    return n >= 2 ? text + "s" : text;
}

} // namespace

// Without a history object, nothing is recorded.
void QuoVelanta::recordStep(const std::string& description, bool merge) {
    if (history) history->record(description, merge);
}

// The editor indexes are cleared even when no selector is open.
void QuoVelanta::closeSelectorOverlay() {
    if (selectorKind != kSelectorNone) closeSelector(true);
    editedChord = -1;
    menuSlot = -1;
    selectedPoint = -1;
}

void QuoVelanta::cancelInteractions() {
    // The chord and point editors edit an index of the page: they close with it. The page menu
    // belongs to a slot and stays while that slot exists.
    QvCore& core = engine.core;
    // The page menu closes here only when its slot index no longer exists, for example after the
    // sequence shrinks.
    if (selectorKind == kSelectorChord || selectorKind == kSelectorArrangement ||
        (selectorKind == kSelectorPageMenu && (menuSlot < 0 || menuSlot >= core.pageSlots.count())))
        closeSelectorOverlay();
    // menuSlot survives only while the page menu is the open selector.
    if (selectorKind != kSelectorPageMenu) menuSlot = -1;
    editedChord = -1;
    selectedPoint = -1;
    pointDragIndex = -1;
    hoveredChord = -1;
    previousClickChord = -1;
    resizedChord = -1;
    dropDrags();
    playMarkerPosition = -1;
    host.clearPendingDrag();
    if (hooks.cancelMouseInteractions) hooks.cancelMouseInteractions();
    // Binding to the current position and its page makes later checkPageBinding calls quiet until
    // either of them changes.
    boundPosition = core.editedPosition;
    boundPage = core.pageSlots.at(core.editedPosition);
    if (hooks.updateHover) hooks.updateHover(); // the hover of the page now shown
}

// This is a narrower reset than cancelInteractions: only chord indexes and drags are dropped,
// while points, the menu slot and the page binding stay.
void QuoVelanta::forgetChordIndexes() {
    if (selectorKind == kSelectorChord) closeSelectorOverlay();
    editedChord = -1;
    hoveredChord = -1;
    previousClickChord = -1;
    resizedChord = -1;
    dropDrags();
    if (hooks.cancelMouseInteractions) hooks.cancelMouseInteractions();
}

// The click handler and afterPageChange call this, so any change of edited slot or of the page in
// that slot resets every bound index first.
void QuoVelanta::checkPageBinding() {
    const QvCore& core = engine.core;
    if (boundPosition != core.editedPosition || boundPage != core.pageSlots.at(core.editedPosition))
        cancelInteractions();
}

void QuoVelanta::loadChordEditorBuffer() {
    // While playing, the editor index stays set, but the current chord and voicings are left as
    // they are.
    if (engine.stepControl.isPlaying()) return;
    const QvPage& page = engine.core.pageAt(false);
    if (editedChord < 0 || editedChord >= page.chordCount()) return;
    engine.core.currentChord = page.chordAt(editedChord);
    engine.computeVoicings(); // the note display shows the chord
    host.repaintVisualizer();
}

void QuoVelanta::openChordEditor() {
    QvPage& page = engine.core.pageAt(false);
    // Only a hovered chord that exists on the page opens the editor.
    if (hoveredChord < 0 || hoveredChord >= page.chordCount()) return;
    resizedChord = -1;
    dropDrags();
    if (hooks.cancelMouseInteractions) hooks.cancelMouseInteractions();
    page.selectNone();
    editedChord = hoveredChord;
    loadChordEditorBuffer();
    selectorKind = 4;
    if (hooks.openChordSelector) hooks.openChordSelector(editedChord, page.chordAt(editedChord));
    host.repaintPageArea(false);
}

void QuoVelanta::openArrangementPointEditor() {
    pointDragIndex = -1;
    QvPage& page = engine.core.pageAt(false);
    if (selectedPoint < 0 || selectedPoint >= page.apointCount()) return;
    // The index is copied before the selection and repaint work and written back afterwards, so
    // the editor receives the index that was checked.
    const int point = selectedPoint;
    page.selectNone();
    host.repaintArrangementStrip();
    selectorKind = 6;
    selectedPoint = point;
    if (hooks.openArrangementSelector) hooks.openArrangementSelector(page.apointAt(point), selectedPointX);
}

void QuoVelanta::openPageSlotMenu(bool blit) {
    const QvCore& core = engine.core;
    if (menuSlot < 0 || menuSlot >= core.pageSlots.count()) return;
    selectorKind = 5;
    if (hooks.openPageMenu) hooks.openPageMenu(menuSlot, core.pageSlots.at(menuSlot), blit);
}

void QuoVelanta::deleteChord() {
    QvPage& page = engine.core.pageAt(false);
    const int n = page.selectedCount();
    // With nothing selected, the chord open in the editor is deleted by selecting it first, and
    // then the editor closes. An invalid editor index is cleared, and nothing is recorded.
    if (n == 0) {
        if (editedChord < 0 || editedChord >= page.chordCount()) {
            editedChord = -1;
            return;
        }
        page.setSelected(editedChord, true);
        page.deleteSelected();
        closeSelectorOverlay();
    } else {
        page.deleteSelected();
    }
    recordStep(plural("Delete chord", n), false);
    forgetChordIndexes(); // the chords after the deleted ones moved
    host.repaintPageArea(false);
    host.repaintPositionCounter();
    if (hooks.updateHover) hooks.updateHover();
    // An open page menu is reopened so that it shows the changed page.
    if (selectorKind == kSelectorPageMenu) openPageSlotMenu(true);
}

void QuoVelanta::deleteArrangementPoint() {
    QvPage& page = engine.core.pageAt(false);
    // The point open in the editor takes precedence over the one being dragged.
    const int point = selectedPoint >= 0 ? selectedPoint : pointDragIndex;
    if (point < 0) return;
    if (point >= page.apointCount()) { // left over from a page that is gone
        selectedPoint = pointDragIndex = -1;
        return;
    }
    closeSelectorOverlay();
    page.removeAPoint(point);
    pointDragIndex = selectedPoint = -1;
    engine.core.applyArrangementAtPosition();
    host.repaintPageArea(false);
    host.repaintPositionCounter();
    recordStep("Delete Arrangement Point", false);
}

void QuoVelanta::cutOrCopyChords(bool cut) {
    QvPage& page = engine.core.pageAt(false);
    // With no selection, neither copy nor cut does anything. Only cut changes the page and records
    // a step.
    const int n = page.selectedCount();
    if (n == 0) return;
    page.copySelectedToClipboard(engine.pageContext());
    if (cut) {
        page.deleteSelected();
        recordStep(plural("Cut chord", n), false);
        forgetChordIndexes();
    }
    host.repaintPageArea(false);
    if (hooks.updateHover) hooks.updateHover();
    host.repaintPositionCounter();
    if (selectorKind == kSelectorPageMenu) openPageSlotMenu(true);
}

void QuoVelanta::pasteChords(int index, bool replacePage) {
    QvPage& page = engine.core.pageAt(false);
    const int n = engine.clipboard.chordCount();
    if (n == 0) return;
    // The page is replaced only when the paste is taken: a refused paste leaves it as it was.
    QvPage before;
    if (replacePage) {
        before = page;
        page.clear(nullptr);
    }
    // An index out of range appends, so -1 on a page of 5 chords pastes at 5.
    if (index < 0 || index > page.chordCount()) index = page.chordCount();
    page.selectNone();
    const bool pasted = page.paste(index, false, false, engine.pageContext());
    if (pasted) {
        recordStep(plural("Paste chord", n), false);
        if (replacePage) {
            cancelInteractions(); // the points went with the page's content
        } else {
            forgetChordIndexes();
        }
    } else if (replacePage) {
        page = before;
    }
    host.repaintPageArea(false);
    if (hooks.updateHover) hooks.updateHover();
    host.repaintPositionCounter();
    host.repaintBarsPanel();
    if (selectorKind == kSelectorPageMenu) openPageSlotMenu(true);
}

void QuoVelanta::selectAllChords() {
    QvPage& page = engine.core.pageAt(false);
    if (page.chordCount() == 0) return;
    page.selectAll();
    host.repaintPageArea(false);
}

void QuoVelanta::deselectChords() {
    QvPage& page = engine.core.pageAt(false);
    if (hoveredChord >= 0 || page.selectedCount() == 0) return;
    page.selectNone();
    host.repaintPageArea(false);
}

void QuoVelanta::clearPage() {
    QvCore& core = engine.core;
    QvPage& page = core.pageAt(false);
    if (page.isEmpty()) return;
    page.clear(&engine.liveArrangement);
    // The loop is dropped when the song no longer reaches its last bar. With 16 steps per bar,
    // loopEnd 3 needs 64 steps, so a song of 48 steps clears it.
    if (core.loopEnd >= 0 &&
        (long long)core.songLength() < (long long)core.stepsPerBar() * (core.loopEnd + 1)) {
        core.loopStart = core.loopEnd = -1;
        core.loopRegionActive = false;
        host.repaintRuler(true);
        host.repaintRepeatBox();
    }
    cancelInteractions();
    host.repaintPageArea(false);
    host.repaintPositionCounter();
    recordStep("Clear Page", false);
}

void QuoVelanta::editPageSequenceAsText() {
    QvCore& core = engine.core;
    std::string text = core.pageSequenceText();
    // A missing hook, or one that returns false, leaves the sequence untouched.
    if (!hooks.editPageSequence || !hooks.editPageSequence(text)) return;
    core.parsePageSequence(text);
    afterPageChange(true);
    recordStep("Edit Page sequence as text", false);
}

void QuoVelanta::clearPageSequence() {
    QvCore& core = engine.core;
    // The sequence is reduced to one slot holding page 0.
    core.pageSlots.clear();
    core.pageSlots.add(0);
    afterPageChange(true);
    recordStep("Clear Page sequence", false);
}

// An empty sequence gets page 0. Positions past the end are clamped: with 3 slots, an edited
// position of 5 moves both positions to 2. Finally, checkPageBinding resets the bound indexes if
// the page changed.
void QuoVelanta::afterPageChange(bool repaintPage) {
    QvCore& core = engine.core;
    if (core.pageSlots.empty()) core.pageSlots.add(0);
    const int last = core.pageSlots.count() - 1;
    if (last < core.editedPosition) core.editedPosition = core.playingPosition = last;
    if (core.playingPosition > last || core.playingPosition < 0) core.playingPosition = last;
    if (core.editedPosition < 0) core.editedPosition = 0;
    silenceAllInstruments(engine.instruments);
    core.currentChord.variant = -1;
    core.applyArrangementAtPosition();
    checkPageBinding();
    if (repaintPage) host.repaintPageArea(false);
    host.repaintPageSlots();
    host.repaintPositionCounter();
}

void QuoVelanta::undo() {
    // The selector closes before the history step, and every index is reset afterwards, because
    // the restored page may hold different chords and points.
    closeSelectorOverlay();
    if (history) history->undo();
    cancelInteractions();
}

void QuoVelanta::redo() {
    closeSelectorOverlay();
    if (history) history->redo();
    cancelInteractions();
}

int QuoVelanta::addChordAtEnd() {
    QvPage& page = engine.core.pageAt(false);
    // The page holds zoom × 48 units. With zoom 2 and 80 used, room is 16, so a copied last-chord
    // length of 24 is cut to 16. With no room, -1 is returned and nothing is added.
    const int room = page.zoom * 48 - page.length();
    if (room < 1) return -1;
    QvChord chord = QvCore::emptyChord();
    if (page.chordCount() > 0) chord.len = page.chordAt(page.chordCount() - 1).len;
    if (chord.len > room) chord.len = room;
    page.selectNone();
    page.addChord(chord, -1);
    const int index = page.chordCount() - 1;
    host.repaintPageArea(false);
    if (hooks.updateHover) hooks.updateHover();
    host.repaintPositionCounter();
    recordStep("Add chord", false);
    return index;
}

int QuoVelanta::addPageToSequence() {
    QvCore& core = engine.core;
    // At the entry limit, -1 is returned. Otherwise the new slot repeats the last slot's page and
    // becomes both the edited and the playing slot.
    if (core.pageSlots.count() >= kMaxSequenceEntries) return -1;
    core.pageSlots.add(core.pageSlots.at(core.pageSlots.count() - 1));
    const int entry = core.pageSlots.count() - 1;
    host.repaintPageSlots();
    core.editedPosition = core.playingPosition = entry;
    afterPageChange(false);
    recordStep("Add Page to sequence", false);
    return entry;
}
