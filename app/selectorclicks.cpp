// The selector overlay's own clicks (style, tempo, key, chord editor, page menu, arrangement point
// editor) and the main window's context menus, both reached from the mouse-down dispatcher.
#include <string>

#include "app/flagscope.h"
#include "app/mainform.h"
#include "app/menubar.h"
#include "app/menutable.h"
#include "app/quovelanta.h"
#include "app/selectorcontents.h"
#include "platform/qt/keymap.h"
#include "ui/modalloop.h"
#include "ui/popupmenu.h"
#include "ui/qvselector.h"

namespace {

// Copies each string of the braced list into a new Llist in the same order, for the message boxes
// below.
Llist<std::string> textLines(std::initializer_list<std::string> text) {
    Llist<std::string> out;
    for (const std::string& t : text) out.add(t);
    return out;
}

// The context menus' rows act on the main object and the place the menu was opened for.
struct ChordMenuCall {
    QuoVelanta& app;
    QvPage& page;              // the page clicked
    int chord;                 // the chord clicked
    // Both stay -1 until showChordMenu fills them from the page selection after the menu closes;
    // the paste rows do nothing while the matching end is still negative.
    int first = -1, last = -1; // the selection when an item was chosen
};
struct RulerMenuCall {
    QuoVelanta& app;
    // Stored as-is into loopStart or loopEnd by the ruler rows.
    int bar; // the song bar clicked
};
struct SlotMenuCall {
    QuoVelanta& app;
    // Index into core.pageSlots; showSlotMenu checks it against the sequence length again after
    // the menu closes, before any row runs.
    int slot; // the page-sequence slot clicked
};

// True when the chord clipboard holds at least one chord; gates the paste rows and whether
// showAddChordMenu opens at all.
bool clipboardFull(const QuoVelanta& a) {
    return a.engine.clipboard.chordCount() > 0;
}

// Wraps clipboardFull in the signature a ChordMenuCall row's enabled predicate takes.
bool pasteable(const ChordMenuCall& c) {
    return clipboardFull(c.app);
}

// The one chord selected is longer than a beat.
bool canSplit(const ChordMenuCall& c) {
    // Same test as splitChord's early return, so the Split row is greyed exactly when splitting
    // would do nothing: one selected chord longer than 12 (16 in triple meter).
    int first = -1, last = -1;
    c.page.selectionRange(first, last);
    return c.page.selectedCount() == 1 && first >= 0 &&
           c.page.chordLength(first) > (c.app.engine.core.isTripleMeter() ? 16 : 12);
}

// An end of -1 means unset, as the ruler rows show; Activate and Clear stay greyed until both ends
// are set.
bool loopSet(const RulerMenuCall& c) {
    return c.app.engine.core.loopStart >= 0 && c.app.engine.core.loopEnd >= 0;
}

} // namespace

// ---- Menus and the click replay ----

int QuoVelanta::runContextMenu(const Llist<std::string>& items, int px, int py, TColor colour,
                               int columnWidth) {
    int r = -1;
    {
        // popupMenuOpen is set for the menu's whole run and restored when this block ends.
        const FlagScope busy(popupMenuOpen); // cleared even when the menu fails
        // An installed contextMenu hook replaces the built-in popup entirely.
        r = contextMenu ? contextMenu(items, px, py, colour, columnWidth)
                        : showPopupMenu(items, -1, px, py, colour, columnWidth);
    }
    // A chosen row (r >= 0) or a pending quit returns at once; only a dismissal with no quit can
    // lead to a replayed click.
    if (r >= 0 || quitRequested) return r;
    // The button and modifier values stay 0 when the dismissing click comes from lastDismissClick;
    // only the dismissClickSource hook fills all four.
    int x = 0, y = 0, b = 0, m = 0;
    if (dismissClickSource) {
        // When the hook reports no dismissing click, nothing is replayed and the negative result
        // is returned.
        if (!dismissClickSource(x, y, b, m)) return r;
    } else {
        // Dismissed by a click: on the main window it is replayed, once the current handler has ended.
        const DismissClick d = lastDismissClick();
        // With no host form, or no recorded click, there is nothing to map, so no replay happens.
        if (!d.valid || hostForm == nullptr) return r;
        const QPoint p = hostForm->mapFromGlobal(QPoint(d.global.x, d.global.y));
        // A click outside the host form's own rectangle, after mapping from global to form
        // coordinates, is not replayed.
        if (!hostForm->rect().contains(p)) return r;
        x = p.x();
        y = p.y();
    }
    // The replay is scheduled rather than run here, so the click reaches the mouse-down dispatcher
    // after this handler has returned; r is still negative at this point.
    scheduleClickReplay(x, y, b, m);
    return r;
}

// ---- The selector's own clicks ----

namespace {

// Style selector: the page buttons, the two lock switches, or a style. Always takes the click.
bool styleSelectorClick(QuoVelanta& app, int id) {
    QvCore& core = app.engine.core;
    if (id == kStyleNextPageId || id == kStylePrevPageId) {
        // The page index is only clamped below at 0 here; rebuildStyleSelector then shows that
        // page.
        app.styleSelectorPage += id == kStyleNextPageId ? 1 : -1;
        if (app.styleSelectorPage < 0) app.styleSelectorPage = 0;
        app.rebuildStyleSelector(true);
    } else if (id == kLockVolumeLevelsId || id == kLockTempoId) {
        // toggleFlag flips whichever lock the sensor names, then the selector is rebuilt to show
        // the new switch state.
        QuoVelanta::toggleFlag(id == kLockVolumeLevelsId ? core.volumeLock : core.tempoLock);
        app.rebuildStyleSelector(true);
    } else if (id >= 0) {
        // The custom flag is read from the selector as it was clicked and is passed on to
        // chooseStyle.
        const bool custom = app.selector->clickedExtra();
        // The selector closes after the choice: the Style box shows the chosen name at once.
        const int chosen = app.engine.styles.indexOfId(id);
        // The early paint runs only when the selector will close, the id maps to a known style,
        // and the back buffer exists; it also refreshes styleBoxRect.
        if (app.engine.options.closeStyleSelector && chosen >= 0 && app.backBuffer.isValid())
            app.styleBoxRect =
                app.paintStatusBox(app.styleCell, "Style", app.engine.styles.at(chosen).name, true, true);
        app.selector->paint(true); // the pressed cell, shown through the pause before the switch
        app.presentNow(app.displayRect);
        app.chooseStyle(id, custom);
        // Otherwise, the selector is rebuilt only if it is still the style selector after
        // chooseStyle has run.
        if (app.engine.options.closeStyleSelector)
            app.closeSelectorOverlay();
        else if (app.selectorKind == kSelectorStyle)
            app.rebuildStyleSelector(true);
        app.paintStyleBox();
        app.paintTempoBox();
    }
    // Negative ids, such as those from non-left clicks, still return true, so the click never
    // falls through.
    return true;
}

// Tempo selector: a tempo cell. Always takes the click.
bool tempoSelectorClick(QuoVelanta& app, int id) {
    // Out-of-range ids change nothing, but the click is still taken.
    if (id < 0 || id >= kTempoCells) return true;
    QvCore& core = app.engine.core;
    // Each cell is 5 BPM: cell 0 gives 25 BPM and cell 23 gives 140 BPM.
    core.tempo(id * 5 + 25);
    app.rebuildTempoSelector();
    app.paintTempoBox();
    // The step records the tempo read back from core after it was set, not the computed cell
    // value.
    app.recordStep("Select tempo: " + std::to_string(core.tempo()) + " BPM", false);
    if (app.engine.options.closeTempoSelector) {
        // The 200 ms pause keeps the chosen cell visible before the overlay closes.
        waitMs(200, true);
        app.closeSelectorOverlay();
    }
    return true;
}

// A key shift button: every page transposed by the change; false for any other sensor.
bool setKeyShift(QuoVelanta& app, int id) {
    if (id < kKeyShiftFirstId || id > kKeyShiftLastId) return false;
    QvCore& core = app.engine.core;
    // Button offset 0 maps to key 7 and offset 5 to key 0, so the buttons run from -5 upward
    // through 0.
    const int key = (id - kKeyShiftFirstId + 7) % 12;
    // Pages are shifted by the difference from the old key before core.key is overwritten;
    // reversing these two lines would make every shift zero.
    for (QvPage& p : core.pages) p.transposeChords(key - core.key, false);
    core.key = key;
    // Shown as a signed shift: key 7 becomes -5, key 11 becomes -1, and key 6 stays 6.
    app.recordStep("Set key shift: " + std::to_string(key > 6 ? key - 12 : key), false);
    return true;
}

// The flat and sharp buttons: how notes are spelled; false for any other sensor.
bool setNoteSpelling(QuoVelanta& app, int id) {
    if (id != kKeyFlatId && id != kKeySharpId) return false;
    app.engine.core.sharpFlatMode = id == kKeyFlatId ? kFlatSpelling : kSharpSpelling;
    // The visualizer is repainted here only while playback is stopped.
    if (!app.engine.stepControl.isPlaying()) app.host.repaintVisualizer();
    app.recordStep(id == kKeyFlatId ? "Flat notes" : "Sharp notes", false);
    return true;
}

// Key selector: true when the click ends with the selector closed.
bool keySelectorClick(QuoVelanta& app, int id) {
    bool done = false;
    // Only a shift or spelling button repaints; any other id leaves the selector as it was.
    if (setKeyShift(app, id) || setNoteSpelling(app, id)) {
        app.paintKeyBox();
        if (app.engine.options.closeKeySelector) {
            waitMs(200, true);
            app.closeSelectorOverlay();
            done = true;
        } else {
            app.host.repaintPageArea(false);
            app.rebuildKeySelector(true);
        }
    }
    // Also true when no selector remains open for any other reason, so a click that closed it
    // still counts as taken.
    return done || app.selectorKind == kSelectorNone;
}

// The chord editor's sensor id applied to the chord (vt: the transposing instrument's shift of the
// names shown); false when the id changes nothing.
bool editChord(QvChord& c, int id, int vt) {
    if (inRange(id, kChordRootFirstId, kChordRootLastId)) {
        // The root is stored with the transposing offset added: offset 10 with vt 3 gives key 1.
        c.setKey((id - kChordRootFirstId + vt) % 12);
    } else if (inRange(id, kChordBassFirstId, kChordBassLastId)) {
        const int b = (id - kChordBassFirstId + vt) % 12;
        // Clicking the bass that is already in effect toggles its octave instead of setting it
        // again.
        if (b == c.effectiveBass()) {
            c.bassOctave = !c.bassOctave;
        } else {
            c.setBass(b);
            c.bassOctave = false;
        }
    } else if (inRange(id, kChordVariantFirstId, kChordVariantLastId)) {
        c.variant = id - kChordVariantFirstId;
    } else if (id == kChordInversionUpId && c.inversion < kMaxInversion) {
        ++c.inversion;
    } else if (id == kChordInversionDownId && c.inversion > kMinInversion) {
        --c.inversion;
    } else if (id == kChordBassToggleId) {
        // Turning auto bass off pins the bass to the chord's root, and the octave flag is reset
        // either way.
        c.autoBass = !c.autoBass;
        if (!c.autoBass) c.setBass(c.key);
        c.bassOctave = false;
    } else {
        return false;
    }
    return true;
}

// Chord editor: the edited chord changed by the sensor. Always takes the click.
bool chordEditorClick(QuoVelanta& app, int id) {
    QvPage& page = app.engine.core.pageAt(false);
    // A stale edited-chord index closes the overlay instead of editing.
    if (app.editedChord < 0 || app.editedChord >= page.chordCount()) {
        app.closeSelectorOverlay();
        return true;
    }
    // The chord is edited as a copy and written back only when editChord reports a change, so
    // no-op clicks record no step.
    QvChord c = page.chordAt(app.editedChord);
    if (editChord(c, id, app.engine.options.visualTranspose)) {
        page.setChord(c, app.editedChord);
        app.rebuildChordSelector(c);
        app.loadChordEditorBuffer();
        app.repaintPageWithSelector();
        app.recordStep("Edit chord", false);
    }
    return true;
}

// The page menu's Cut, Copy and Paste (Replace) of the page's content.
void pageContentCommand(QuoVelanta& app, int id) {
    QvCore& core = app.engine.core;
    QvPage& page = core.pageAt(false);
    if (id == kPageCopyId) {
        page.copyAllToClipboard(app.engine.pageContext());
    } else if (id == kPageCutId) {
        // Cutting an empty page copies nothing and records no step, but the repaints below still
        // run.
        if (!page.isEmpty()) {
            page.copyAllToClipboard(app.engine.pageContext());
            page.clear(nullptr);
            app.cancelInteractions();
            core.applyArrangementAtPosition();
            app.recordStep("Cut Page content", false);
        }
    } else {
        page.replaceFromClipboard(app.engine.pageContext());
        app.cancelInteractions();
        core.applyArrangementAtPosition();
        app.recordStep("Paste Page content", false);
    }
    // The page menu is rebuilt only when menuSlot still indexes the sequence.
    if (app.menuSlot >= 0 && app.menuSlot < core.pageSlots.count())
        app.rebuildPageMenu(core.pageSlots.at(app.menuSlot));
    app.host.repaintPageSlots();
    app.host.repaintPageArea(false);
    app.host.repaintPositionCounter();
}

// The page menu's slot gets page `page`, and becomes the edited and playing position.
void choosePage(QuoVelanta& app, int page) {
    QvCore& core = app.engine.core;
    // Selections on every page are cleared before the slot's page changes.
    for (QvPage& p : core.pages) p.selectNone();
    // menuSlot is captured here and stored again after afterPageChange, so the menu stays bound to
    // the slot it was opened for, whatever that call does to menuSlot. pageMenuClick has already
    // checked that the slot is in range.
    const int slot = app.menuSlot;
    core.pageSlots.at(slot) = page;
    core.editedPosition = core.playingPosition = slot;
    // Playback restarts at the first tick of the changed slot; editing and playing now point to
    // the same slot.
    core.playFrom(core.startTickOf(slot), false, app.isBusy());
    app.afterPageChange(true);
    app.menuSlot = slot;
    app.recordStep("Change Page", true);
    if (app.selectorKind == kSelectorPageMenu) app.rebuildPageMenu(page);
    app.host.repaintPageSlots();
    app.host.repaintPositionCounter();
}

// Page menu: true when a command or a page was taken.
bool pageMenuClick(QuoVelanta& app, int id) {
    const int entries = app.engine.core.pageSlots.count();
    // The content commands are checked first and do not need a valid menuSlot.
    if (id == kPageCutId || id == kPageCopyId || id == kPagePasteId) {
        pageContentCommand(app, id);
        return true;
    }
    // A page id counts only while menuSlot is inside the sequence; otherwise the click is not
    // taken.
    if (id >= 0 && id < kPageCount && app.menuSlot >= 0 && app.menuSlot < entries) {
        choosePage(app, id);
        return true;
    }
    return false;
}

// The point's switch an audible-part sensor toggles; null for any other sensor.
bool* audiblePartFlag(QvAPoint& p, int id) {
    // Returns a pointer into the caller's point (a copy), so toggling through it changes only that
    // copy until it is written back.
    switch (id) {
    case kArrangementKickId:
        return &p.oKick;
    case kArrangementSnareId:
        return &p.oSnare;
    case kArrangementHihatId:
        return &p.oHihat;
    case kArrangementPercId:
        return &p.oPerc;
    case kArrangementLayerAId:
        return &p.oA;
    case kArrangementLayerBId:
        return &p.oB;
    case kArrangementLayerCId:
        return &p.oC;
    default:
        return nullptr;
    }
}

// The point's setting a popup sensor chooses (a part mode or the cymbal); null for any other sensor.
int* popupSetting(QvAPoint& p, int id) {
    // Like audiblePartFlag, the pointer targets the point object passed in, which is the editor's
    // working copy.
    switch (id) {
    case kArrangementDrumModeId:
        return &p.mDrums;
    case kArrangementBassModeId:
        return &p.mBass;
    case kArrangementChordModeId:
        return &p.mChords;
    case kArrangementCymbalId:
        return &p.cym;
    default:
        return nullptr;
    }
}

// The names a popup sensor offers.
const Llist<std::string>& popupNames(int id) {
    // Any id other than the three mode sensors gets the cymbal names; callers pass only ids that
    // popupSetting accepts.
    return id == kArrangementDrumModeId    ? QvAPoint::drumModeNames()
           : id == kArrangementBassModeId  ? QvAPoint::bassModeNames()
           : id == kArrangementChordModeId ? QvAPoint::chordModeNames()
                                           : QvAPoint::cymbalNames();
}

void showArrangementHelp(Prompt& prompt) {
    prompt.messageBox(
        textLines({"Select mode and audible parts of 'Drums', 'Bass' and 'Chords' independently:", "",
                   "      Parts of 'Drums':      [ k ] : kick drum      [ s ] : snare drum      [ h ] : "
                   "hi-hat      [ + ] : other percussion",
                   "      Typical parts of 'Chords':      [ a ] : pad      [ b ] : rhythmic part      [ c ] "
                   ": arpeggio",
                   "",
                   "Right-click in the window or on the diamond shape below it to access further functions "
                   "and presets.",
                   "For more details see 'Arrangement points' in QuoVelanta Help."}),
        PromptButtons::Ok, "Help: Arrangement Point");
}

} // namespace

void QuoVelanta::selectorClick(int x, int y, int button, int kindAtEntry, bool& done) {
    // The kind is read once at entry, so a handler that closes or switches the selector does not
    // change which branch runs.
    const int kind = selectorKind;
    if (selector == nullptr || kind == kSelectorNone) return;
    // Every click in the arrangement editor is taken, whatever it hits.
    if (kind == kSelectorArrangement) {
        arrangementEditorClick(x, y, button);
        done = true;
        return;
    }
    // A non-left button gives id -1, so handlers see no sensor; the style, tempo and chord
    // handlers still take the click.
    const int id = button == mouse::Left ? selector->click(x, y) : -1;
    (void)kindAtEntry;
    bool taken = false;
    switch (kind) {
    case kSelectorStyle:
        taken = styleSelectorClick(*this, id);
        break;
    case kSelectorTempo:
        taken = tempoSelectorClick(*this, id);
        break;
    case kSelectorKey:
        taken = keySelectorClick(*this, id);
        break;
    case kSelectorChord:
        taken = chordEditorClick(*this, id);
        break;
    case kSelectorPageMenu:
        taken = pageMenuClick(*this, id);
        break;
    default:
        break;
    }
    // done is only ever set here, never cleared, so an earlier handler's true survives.
    if (taken) done = true;
}

void QuoVelanta::arrangementEditorClick(int x, int y, int button) {
    QvCore& core = engine.core;
    QvPage& page = core.pageAt(false);
    // A stale selectedPoint closes the overlay instead of editing.
    if (selectedPoint < 0 || selectedPoint >= page.apointCount()) {
        closeSelectorOverlay();
        return;
    }
    QvAPoint p = page.apointAt(selectedPoint);
    // The rectangles are tested in selector-relative coordinates, while selector->click takes the
    // window coordinates as given.
    const int rx = x - selector->x, ry = y - selector->y;
    const bool onMenu = pointInRect(rx, ry, selector->menuRect);
    // A right click anywhere, or any click on the menu rectangle, goes to the point-menu hook, if
    // one is installed.
    if (button == mouse::Right || onMenu) {
        if (arrangementPointMenu && !arrangementPointMenu(selectedPoint, onMenu)) {
            // After the hook returns false, -1 means the point is gone and the overlay closes;
            // otherwise the editor is rebuilt from the point as it now is.
            if (selectedPoint == -1)
                closeSelectorOverlay();
            else if (selectedPoint < page.apointCount())
                rebuildArrangementSelector(page.apointAt(selectedPoint));
        }
        return;
    }
    // Starts true because the two power switches and the part toggles always change the copy.
    bool changed = true;
    if (pointInRect(rx, ry, selector->powerRect1)) {
        p.arrangeEnabled = !p.arrangeEnabled;
    } else if (pointInRect(rx, ry, selector->powerRect2)) {
        p.fillEnabled = !p.fillEnabled;
    } else if (pointInRect(rx, ry, selector->helpRect)) {
        changed = false;
        showArrangementHelp(prompt);
    } else {
        const int id = selector->click(x, y);
        if (bool* flag = audiblePartFlag(p, id)) {
            *flag = !*flag;
        } else if (const int* value = popupSetting(p, id)) {
            const int r = arrangementSensorPopup(id, popupNames(id), *value);
            // The popup waited: the point may have gone meanwhile.
            changed = r >= 0 && r != *value && selector != nullptr && selectorKind == kSelectorArrangement &&
                      selectedPoint >= 0 && selectedPoint < page.apointCount();
            if (changed) {
                // The point is reloaded, so changes made to it during the popup are not
                // overwritten by the stale copy; only the chosen setting is applied.
                p = page.apointAt(selectedPoint);
                int& now = *popupSetting(p, id);
                // Compared again with the reloaded value, which may already equal the choice.
                changed = r != now;
                now = r;
            }
        } else {
            changed = false;
        }
    }
    if (!changed) return;
    // The editor is rebuilt first so the change shows while waitForBeat holds off the write.
    rebuildArrangementSelector(p);
    waitForBeat();
    // The index is checked again after the wait, before the page is changed.
    if (selectedPoint < 0 || selectedPoint >= page.apointCount()) return; // the session changed meanwhile
    page.setAPoint(p, selectedPoint);
    host.repaintArrangementStrip();
    core.applyArrangementAtPosition();
    recordStep("Edit Arrangement Point", false);
}

int QuoVelanta::arrangementSensorPopup(int id, const Llist<std::string>& names, int current) {
    // When the last popup was dismissed by a click on this same sensor, the replayed click returns
    // -1 instead of reopening it.
    if (id == dismissedSensor) return -1; // this click closed its popup: it stays closed
    Llist<std::string> items;
    // The item at index current is prefixed with "$"; the others are passed unchanged.
    for (int i = 0; i < names.count(); ++i) items.add((i == current ? "$" : "") + names.at(i));
    const TRect r = selector->sensorRect(id);
    // The anchor is the sensor's bottom-left corner, one pixel to the left, mapped to global
    // coordinates when a host form exists.
    int sx = selector->x + r.Left - 1, sy = selector->y + r.Bottom;
    if (hostForm != nullptr) {
        const QPoint g = hostForm->mapToGlobal(QPoint(sx, sy));
        sx = g.x();
        sy = g.y();
    }
    const int choice =
        runContextMenu(items, sx, sy, scaleColour(theme.dimTextColour(), 0.95f), r.Right - r.Left + 1);
    if (choice < 0) {
        // The sensor is remembered as dismissed unless the app is quitting.
        if (!quitRequested) dismissedSensor = id;
        return -1;
    }
    // An index past the names list, or an item beginning with "@", gives -1 just like a dismissal.
    if (choice >= names.count() || items.at(choice).rfind("@", 0) == 0) return -1;
    return choice;
}

// ---- Context menus ----

void QuoVelanta::showChordMenu() {
    ChordMenuCall call{*this, engine.core.pageAt(false), hoveredChord};
    QvPage& page = call.page;
    // Right-clicking an unselected chord makes it the only selection; right-clicking inside a
    // selection keeps the whole selection.
    if (!page.isSelected(call.chord)) {
        page.selectNone();
        page.setSelected(call.chord, true);
        host.repaintPageArea(false);
    }
    playMarkerPosition = -1;
    using Row = MenuRow<ChordMenuCall>;
    // The table is built once; its rows act only through the ChordMenuCall they are given.
    static const MenuTable<ChordMenuCall> table({
        Row{.text = "Change Chord...",
            .run =
                [](ChordMenuCall& c) {
                    // The hover is set again from the call's chord, or -1 if the page no longer
                    // has that index.
                    c.app.hoveredChord = c.chord < c.page.chordCount() ? c.chord : -1;
                    c.app.openChordEditor();
                }},
        Row{.text = "Transpose...",
            .run =
                [](ChordMenuCall& c) {
                    QuoVelanta& a = c.app;
                    // Without an installed transpose hook, the row does nothing; while the hook
                    // runs, popupMenuOpen is set.
                    if (!a.transposeSelectedChords) return;
                    bool ok = false;
                    {
                        const FlagScope busy(a.popupMenuOpen);
                        ok = a.transposeSelectedChords();
                    }
                    if (ok) a.recordStep("Transpose", false);
                    a.host.repaintPageArea(false);
                }},
        Row{.text = "Split", .enabled = canSplit, .run = [](ChordMenuCall& c) { c.app.splitChord(); }},
        Row{.text = "-Insert", .run = [](ChordMenuCall& c) { c.app.insertChord(); }},
        Row{.text = "Delete", .run = [](ChordMenuCall& c) { c.app.deleteChord(); }},
        Row{.text = "-Cut", .run = [](ChordMenuCall& c) { c.app.cutOrCopyChords(true); }},
        Row{.text = "Copy", .run = [](ChordMenuCall& c) { c.app.cutOrCopyChords(false); }},
        Row{.text = "Paste On Left",
            .enabled = pasteable,
            .run =
                [](ChordMenuCall& c) {
                    if (c.first >= 0) c.app.pasteChords(c.first, false);
                }},
        Row{.text = "Paste On Right",
            .enabled = pasteable,
            .run =
                [](ChordMenuCall& c) {
                    if (c.last >= 0) c.app.pasteChords(c.last + 1, false);
                }},
    });
    const Llist<std::string> items = table.items(call);
    const int r = runContextMenu(items);
    if (!menuItemActs(items, r)) return;
    checkPageBinding();
    // The selection is read after the menu closes and checkPageBinding has run, so the paste rows
    // use the range current at that moment.
    page.selectionRange(call.first, call.last);
    table.run(call, r);
}

void QuoVelanta::splitChord() {
    QvCore& core = engine.core;
    QvPage& page = core.pageAt(false);
    int first = -1, last = -1;
    page.selectionRange(first, last);
    const bool triple = core.isTripleMeter();
    if (page.selectedCount() != 1 || first < 0 || page.chordLength(first) <= (triple ? 16 : 12)) return;
    QvChord c = page.chordAt(first);
    const int length = c.len;
    // The first part is half the length rounded to a multiple of 12 (16 in triple meter), with
    // halves rounding up. For example, 60 gives 36 + 24, and a length of 40 in triple meter gives
    // 16 + 24. Since the length is over the threshold, both parts stay positive.
    const int a = triple ? (length + 16) / 32 * 16 : (length + 12) / 24 * 12;
    c.len = a;
    page.setChord(c, first);
    QvChord second = c;
    second.len = length - a;
    page.addChord(second, first + 1);
    // Cached chord indexes are dropped after the page's chord list has changed.
    forgetChordIndexes();
    host.repaintPageArea(false);
    host.repaintPositionCounter();
    recordStep("Split chord", false);
}

void QuoVelanta::insertChord() {
    QvCore& core = engine.core;
    QvPage& page = core.pageAt(false);
    QvChord c = QvCore::emptyChord();
    // Pages hold 768 in total; the new chord is shortened to fit the room left, so a page of
    // length 760 leaves room for 8.
    const int room = 768 - page.length();
    if (c.len > room) c.len = room;
    if (c.len < 1) {
        prompt.messageBox(textLines({"There is not enough free space on this page to insert a new chord."}),
                          PromptButtons::Ok, "");
        return;
    }
    int first = -1, last = -1;
    page.selectionRange(first, last);
    // With no selection, the chord is appended after the last one.
    if (first < 0) first = page.chordCount();
    page.selectNone();
    page.addChord(c, first);
    // The inserted chord becomes the only selected chord.
    page.setSelected(first, true);
    forgetChordIndexes();
    host.repaintPageArea(false);
    host.repaintPositionCounter();
    recordStep("Insert chord", false);
}

void QuoVelanta::showAddChordMenu() {
    // With an empty clipboard, no menu opens at all.
    if (!clipboardFull(*this)) return;
    static const MenuTable<QuoVelanta> table(
        {MenuRow<QuoVelanta>{.text = "Paste Chords",
                             .label =
                                 [](const QuoVelanta& a) {
                                     // The label is singular only when exactly one chord is
                                     // selected.
                                     return a.engine.core.pageAt(false).selectedCount() != 1 ? "Paste Chords"
                                                                                             : "Paste Chord";
                                 },
                             .run =
                                 [](QuoVelanta& a) {
                                     a.pasteChords(-1, false);
                                     a.host.repaintPageArea(false);
                                     a.updateHover();
                                 }}});
    const Llist<std::string> items = table.items(*this);
    const int r = runContextMenu(items);
    if (!menuItemActs(items, r)) return;
    checkPageBinding();
    table.run(*this, r);
}

void QuoVelanta::showRulerMenu(int bar) {
    using Row = MenuRow<RulerMenuCall>;
    static const MenuTable<RulerMenuCall> table({
        Row{.text = "Loop From This Bar",
            .run =
                [](RulerMenuCall& c) {
                    QvCore& core = c.app.engine.core;
                    // At least 1, so the bar count below never divides by zero.
                    const int spBar = std::max(1, core.stepsPerBarValue);
                    // An unset end becomes the song's last bar: song length 64 with 16 steps per
                    // bar gives 3, and an empty song gives 0.
                    if (core.loopEnd == -1) core.loopEnd = std::max(0, core.songLength() / spBar - 1);
                    core.loopStart = c.bar;
                    // The end is pulled up so it never lies before the new start.
                    if (core.loopEnd < c.bar) core.loopEnd = c.bar;
                    core.loopRegionActive = true;
                    c.app.recordStep("Set loop start", false);
                }},
        Row{.text = "Loop To This Bar",
            .run =
                [](RulerMenuCall& c) {
                    QvCore& core = c.app.engine.core;
                    // An unset start becomes bar 0, and the start is pulled down if it lies past
                    // the new end.
                    if (core.loopStart == -1) core.loopStart = 0;
                    core.loopEnd = c.bar;
                    if (core.loopStart > c.bar) core.loopStart = c.bar;
                    core.loopRegionActive = true;
                    c.app.recordStep("Set loop end", false);
                }},
        Row{.text = "-Activate Loop",
            .label =
                [](const RulerMenuCall& c) {
                    // The label shows the opposite of the current active state.
                    return std::string(c.app.engine.core.loopRegionActive ? "Deactivate" : "Activate") +
                           " Loop";
                },
            .shortcut = "L",
            .enabled = loopSet,
            .run = [](RulerMenuCall& c) { c.app.toggleLoop(); }},
        Row{.text = "Clear Loop",
            .shortcut = "C",
            .enabled = loopSet,
            .run = [](RulerMenuCall& c) { c.app.clearLoop(); }},
    });
    RulerMenuCall call{*this, bar};
    const Llist<std::string> items = table.items(call);
    const int r = runContextMenu(items);
    // The ruler and repeat box are repainted only after a row has actually run.
    if (!menuItemActs(items, r)) return; // greyed items never act
    table.run(call, r);
    host.repaintRuler(true);
    host.repaintRepeatBox();
}

void QuoVelanta::showSlotMenu(int slot) {
    using Row = MenuRow<SlotMenuCall>;
    static const MenuTable<SlotMenuCall> table({
        Row{.text = "Change Page...",
            .run =
                [](SlotMenuCall& c) {
                    // The slot is stored before the page menu opens, since choosePage and
                    // pageContentCommand use menuSlot.
                    c.app.menuSlot = c.slot;
                    c.app.host.repaintPageSlots();
                    c.app.openPageSlotMenu(true);
                }},
        Row{.text = "-Insert Page Into Sequence",
            .enabled =
                [](const SlotMenuCall& c) {
                    // Inserting is allowed only below kMaxSequenceEntries.
                    return c.app.engine.core.pageSlots.count() < kMaxSequenceEntries;
                },
            .run =
                [](SlotMenuCall& c) {
                    Llist<int>& sequence = c.app.engine.core.pageSlots;
                    // The slot's page is duplicated in place, so the same page appears twice in a
                    // row.
                    sequence.insert(c.slot, sequence.at(c.slot));
                    c.app.afterPageChange(true);
                    c.app.recordStep("Insert Page into sequence", false);
                }},
        Row{.text = "Delete Page From Sequence",
            .enabled = [](const SlotMenuCall& c) { return c.app.engine.core.pageSlots.count() > 1; },
            .run =
                [](SlotMenuCall& c) {
                    QvCore& core = c.app.engine.core;
                    // After removal, both positions are clamped to the new last slot; the enabled
                    // check keeps at least one slot left.
                    core.pageSlots.remove(c.slot);
                    if (core.editedPosition >= core.pageSlots.count())
                        core.editedPosition = core.pageSlots.count() - 1;
                    if (core.playingPosition >= core.pageSlots.count())
                        core.playingPosition = core.pageSlots.count() - 1;
                    c.app.afterPageChange(true);
                    c.app.recordStep("Delete Page from sequence", false);
                }},
        Row{.text = "-Edit Page Sequence As Text...",
            .run = [](SlotMenuCall& c) { c.app.editPageSequenceAsText(); }},
        Row{.text = "Clear Page Sequence", .run = [](SlotMenuCall& c) { c.app.clearPageSequence(); }},
    });
    SlotMenuCall call{*this, slot};
    const Llist<std::string> items = table.items(call);
    const int r = runContextMenu(items);
    // The slot is checked against the sequence again, since it may have changed while the menu was
    // open.
    if (r < 0 || slot < 0 || slot >= engine.core.pageSlots.count() || !menuItemActs(items, r)) return;
    table.run(call, r);
}

void QuoVelanta::showDisplayMenu() {
    // The rows come from chordClipboardRows(false) and are built only once.
    static const MenuTable<QuoVelanta> table(chordClipboardRows(false));
    const Llist<std::string> items = table.items(*this);
    const int r = runContextMenu(items);
    if (!menuItemActs(items, r)) return;
    checkPageBinding();
    table.run(*this, r);
}
