/*
 * Runs the Transpose page and keeps its preview on the session. TransposeState holds both the
 * choice on the page and the transposition already applied. Each change of interval or scope first
 * takes back the applied one, by its negative on the page and scope it used, then applies the new
 * one on the page edited now. OK leaves the last preview in place, and any other outcome takes it
 * back.
 */
#include "dialogs/transposepage.h"

#include "app/dialoghost.h"
#include "dialogs/tfdialog.h"

namespace {

// Maps the edited position through pageSlots to a page index; a position or slot out of range
// falls back to 0.
int editedPageIndex(const QvCore& core) {
    const int pos = core.editedPosition;
    if (pos < 0 || pos >= core.pageSlots.count()) return 0;
    const int page = core.pageSlots.at(pos);
    return page >= 0 && page < core.pages.count() ? page : 0;
}

// Zero semitones does nothing, so undoing a preview that was never applied (appliedSemitones 0) is
// a no-op. All pages ignores pageIndex; the other two scopes work on that one page, and only the
// selected-chords scope passes true.
void transposeBy(QvCore& core, int semitones, int mode, int pageIndex) {
    if (semitones == 0) return;
    if (mode == kTransposeAllPages) {
        for (QvPage& page : core.pages) page.transposeChords(semitones, false);
    } else if (pageIndex >= 0 && pageIndex < core.pages.count()) {
        core.pages.at(pageIndex).transposeChords(semitones, mode == kTransposeSelectedChords);
    }
}

} // namespace

void TransposeState::reset(bool chordsSelected) {
    semitones = 0;
    appliedSemitones = 0;
    applyTo = appliedMode = chordsSelected ? kTransposeSelectedChords : kTransposeAllPages;
    appliedPage = 0;
}

void undoTransposePreview(DialogHost& app, TransposeState& state) {
    // Example: a preview of +5 on page 3 in Actual page scope is taken back as -5 on page 3,
    // whichever page is edited now.
    transposeBy(app.engine.core, -state.appliedSemitones, state.appliedMode, state.appliedPage);
    state.appliedSemitones = 0;
}

void applyTransposePreview(DialogHost& app, TransposeState& state) {
    QvCore& core = app.engine.core;
    undoTransposePreview(app, state);
    // The page is read again on every change, so the preview follows the page edited at that
    // moment.
    state.appliedPage = editedPageIndex(core);
    transposeBy(core, state.semitones, state.applyTo, state.appliedPage);
    state.appliedMode = state.applyTo;
    state.appliedSemitones = state.semitones;
    app.host.repaintPageArea(true);
}

bool showTransposePage(DialogHost& app, bool chordsSelected) {
    TransposeState state;
    state.reset(chordsSelected);
    state.appliedPage = editedPageIndex(app.engine.core);
    TFdialog page(kPageTranspose);
    page.beginPage(330, 443, "Transpose");
    page.drawPageText(25, 50, "Transpose by semitones:");
    static const char* const labels[12] = {"0",
                                           "1",
                                           "2",
                                           "3 - minor third",
                                           "4 - major third",
                                           "5 - perfect fourth",
                                           "6",
                                           "7 - perfect fifth",
                                           "8",
                                           "9 - major sixth",
                                           "10",
                                           "11 - major seventh"};
    // Button i sets state.semitones to i, so a label's index is its interval; rows sit 23 pixels
    // apart from y 80.
    for (int i = 0; i < 12; ++i) page.addRadioButton(25, 80 + 23 * i, labels[i], &state.semitones, i);
    const int x = 330 / 2 + 16;
    page.drawPageText(x, 257, "Apply to:");
    page.addRadioButton(x, 287, "All pages", &state.applyTo, kTransposeAllPages);
    page.addRadioButton(x, 310, "Actual page", &state.applyTo, kTransposeActualPage);
    page.addRadioButton(x, 333, "Selected chords", &state.applyTo, kTransposeSelectedChords);
    page.onValueChanged = [&](void* variable, bool) {
        // Only the two radio groups move the preview; other variables on the page are ignored.
        if (variable != &state.semitones && variable != &state.applyTo) return;
        applyTransposePreview(app, state);
        page.selectDialogDrawing();
    };
    const int result = page.showPage("OK", "Cancel", "");
    // 0 is the first button, OK.
    if (result == 0) return true;
    // Cancel, Esc, the window closed or the program quitting: the session goes back to what it was
    // before the page, whatever page is edited now.
    undoTransposePreview(app, state);
    app.host.repaintPageArea(true);
    return false;
}

void connectTransposePage(DialogHost& app) {
    // The callers record the undo step "Transpose" after a confirmed page; the page itself records nothing.
    app.hooks.showTransposePage = [&app](bool chordsSelected) {
        return showTransposePage(app, chordsSelected);
    };
    // The chord menu's entry always opens the page as if chords were selected.
    app.transposeSelectedChords = [&app] { return showTransposePage(app, true); };
}
