// The main window's menu bar: the five menus, one table each with the commands behind its items,
// and the sliding from one title to the next while a menu is open.
#include "app/menubar.h"

#include <algorithm>

#include "app/documentdialogs.h"
#include "app/flagscope.h"
#include "app/quovelanta.h"
#include "app/utilities.h"
#include "engine/globalnotes.h"
#include "engine/presetprogressions.h"
#include "engine/qvhistory.h"
#include "foundation/recentfiles.h"
#include "foundation/strutil.h"
#include "ui/menumarkup.h"
#include "ui/modalloop.h"

// The two flags are reset before each popup. byKey ends true only when nothing was chosen, close()
// did not end the popup, and the popup menu reports a key close. A popup ended by close() for a
// slide to another title is therefore never taken as a key close, so runMenuBar's loop can go on
// to the requested menu.
int PopupMenuPresenter::show(const Llist<std::string>& items, int x, int y) {
    byKey = false;
    closedHere = false;
    const int r = showPopupMenu(items, -1, x, y);
    byKey = r < 0 && !closedHere && lastClosedByKey();
    return r;
}

// close() only acts while a popup is showing. closedHere tells the pending show() that this close
// was not a key press, even though it returns -1 like a dismissal.
void PopupMenuPresenter::close() {
    if (TFmenu* menu = activePopupMenu()) {
        closedHere = true;
        menu->closeMenu();
    }
}

// A function-local static: one presenter is created on first use and shared by every caller that
// has no menuPresenter set.
MenuPresenter& defaultMenuPresenter() {
    static PopupMenuPresenter presenter;
    return presenter;
}

namespace {

const char* const kVideosPage = "/videos.html";
const char* const kSupportPage = "/support.html";

// A one-line message box with only an OK button; runs such as the global notes save and
// applyPresetProgression use it to report a failure.
void tell(Prompt& prompt, const std::string& line) {
    Llist<std::string> lines(0, 1, true);
    lines.add(line);
    prompt.messageBox(lines, PromptButtons::Ok, "");
}

// An item that opens a page of another part (nothing while that page is not connected).
template <std::function<void()> WindowHooks::*page> void openPage(QuoVelanta& a) {
    // page is a pointer to a std::function member of WindowHooks. An empty hook makes the item do
    // nothing rather than call an empty function.
    if (a.hooks.*page) (a.hooks.*page)();
}

// Bounds are inclusive on all four sides, and the first rectangle that contains the point wins.
// For example, a title from Left 10 to Right 50 matches x = 50. The result is -1 when the point is
// on no title.
int titleAt(const Llist<TRect>& rects, int x, int y) {
    for (int i = 0; i < rects.count(); ++i) {
        const TRect& r = rects.at(i);
        if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) return i;
    }
    return -1;
}

} // namespace

// ---- Menu bar --------------------------------------------------------------------------------------

int QuoVelanta::runMenuBar() {
    // A pending request, from hovering or a script, wins over the mouse position. Otherwise the
    // title under the mouse picks the menu.
    int index = requestedMenu >= 0 ? requestedMenu : titleAt(menuTitleRects, mouseX, mouseY);
    // Anything past the five titles, or no title at all, ends here with the request cleared, so it
    // cannot leak into a later call.
    if (index < 0 || index > kMenuHelp) {
        requestedMenu = -1;
        return kMenuBarNoTitle;
    }
    MenuPresenter& menus = menuPresenter ? *menuPresenter : defaultMenuPresenter();
    int result = kMenuBarDismissed;
    bool byKey = false;
    // Each pass runs one menu; sliding to another title runs that one next. The count only bounds a
    // script that keeps requesting menus.
    for (int pass = 0; pass < 1000; ++pass) {
        // The request is cleared before each menu, so only a request made while this menu was
        // open, such as one set by trackMenuBarHover, moves on to another title.
        requestedMenu = -1;
        bool ran = false;
        switch (index) {
        case kMenuFile:
            ran = runFileMenu();
            break;
        case kMenuEdit:
            ran = runEditMenu();
            break;
        case kMenuPlay:
            ran = runPlayMenu();
            break;
        case kMenuOptions:
            ran = runOptionsMenu();
            break;
        default:
            ran = runHelpMenu();
            break;
        }
        // ran means an index came back, so even a dimmed item or a heading counts as
        // kMenuBarItemRan here.
        result = ran ? kMenuBarItemRan : kMenuBarDismissed;
        // The key-close state is read only when nothing was chosen, because a chosen item says
        // nothing about how the popup closed.
        byKey = !ran && menus.closedByKey();
        // The loop continues only to a different, valid title. For example, with File open and the
        // mouse moved onto Edit, requestedMenu is 1 and File returns false without a key close, so
        // the next pass runs Edit. Requesting the same title, or an abort of modal waits, stops
        // the loop.
        if (ran || byKey || requestedMenu < 0 || requestedMenu == index || requestedMenu > kMenuHelp ||
            modalLoop().abortWaits())
            break;
        index = requestedMenu;
    }
    // The open and requested menus are reset before any return, so hover tracking stops once the
    // menu bar is done.
    openMenu = -1;
    requestedMenu = -1;
    // A key close is reported without reading the mouse, since the mouse position did not end the
    // menu.
    if (byKey) return kMenuBarClosedByKey;
    updateMousePosition();
    // index is the last menu that ran. If the mouse now rests on that menu's title, the caller
    // learns the menu ended on its own title.
    if (titleAt(menuTitleRects, mouseX, mouseY) == index) return kMenuBarEndedOnTitle;
    return result;
}

// This only acts while a menu is open and the mouse is over a different title. It records that
// title and closes the current popup. show() then returns -1 without a key close, and runMenuBar's
// loop opens the recorded menu next.
void QuoVelanta::trackMenuBarHover() {
    if (openMenu < 0) return;
    updateMousePosition();
    const int over = titleAt(menuTitleRects, mouseX, mouseY);
    if (over < 0 || over == openMenu) return;
    requestedMenu = over;
    MenuPresenter& menus = menuPresenter ? *menuPresenter : defaultMenuPresenter();
    menus.close();
}

// The presenter gives screen coordinates. Without a screenToClient hook they are stored unchanged
// in mouseX and mouseY.
void QuoVelanta::updateMousePosition() {
    MenuPresenter& menus = menuPresenter ? *menuPresenter : defaultMenuPresenter();
    TPoint p = menus.cursorPos();
    if (hooks.screenToClient) p = hooks.screenToClient(p);
    mouseX = p.x;
    mouseY = p.y;
}

int QuoVelanta::popupMenuUnderTitle(int index, const Llist<std::string>& items) {
    // An index outside the known titles is clamped to File through Help. If there are still fewer
    // rectangles than that, a default TRect is used for the placement.
    if (index < 0 || index >= menuTitleRects.count()) index = std::clamp(index, 0, kMenuHelp);
    const TRect title = index < menuTitleRects.count() ? menuTitleRects.at(index) : TRect{};
    // The popup is placed at fixed offsets from the title's top-left corner in client coordinates,
    // then converted to screen coordinates when a hook exists.
    TPoint at{title.Left + 6, title.Top + 21};
    if (hooks.clientToScreen) at = hooks.clientToScreen(at);
    MenuPresenter& menus = menuPresenter ? *menuPresenter : defaultMenuPresenter();
    // openMenu is set before the popup shows, so that trackMenuBarHover, running while it is open,
    // can compare against it.
    openMenu = index;
    // A dimmed item, a heading or a line comes back as chosen too: the menu ran, nothing acts, and
    // the click that chose it is not passed on to the window beneath.
    return menus.show(items, at.x, at.y);
}

// ---- File ------------------------------------------------------------------------------------------

namespace {

// A second popup at the mouse with the recent files; the chosen one is opened.
void openRecentFile(QuoVelanta& a) {
    // Without a recent-files store there is nothing to show.
    if (!a.recentFiles) return;
    Llist<std::string> paths = a.recentFiles->entries; // a copy: opening reorders the list
    MenuPresenter& menus = a.menuPresenter ? *a.menuPresenter : defaultMenuPresenter();
    // Paths are shown as they are; a leading marker character would be read as markup.
    Llist<std::string> shown(0, 8, true);
    // shown and paths keep the same order and count, so the chosen index picks the path itself,
    // not its displayed text. For example, "-song" is displayed as " -song", but "-song" is
    // opened.
    for (const std::string& p : paths) shown.add(p.find_first_of(">-~@#$^") == 0 ? " " + p : p);
    // The flag is held only while the popup is up, which is before the chosen session is opened.
    FlagScope busy(a.popupMenuOpen);
    // -1000, -1000 asks the presenter to place the popup at the mouse.
    const int r = menus.show(shown, -1000, -1000);
    // The bounds check drops -1 and any index past the copied list.
    if (r >= 0 && r < paths.count()) a.openSession(paths.at(r));
}

} // namespace

// The exports start from a stopped song with no selector open; New, Open and Save As stop as their
// flows say, and Save leaves playback and the selector as they are.
const MenuTable<QuoVelanta>& fileMenuTable() {
    using Row = MenuRow<QuoVelanta>;
    // A function-local static built once on first call. Row order is item order, and a leading "-"
    // draws a line above the item.
    static const MenuTable<QuoVelanta> table({
        Row{.text = "New", .shortcut = "Ctrl+N", .run = [](QuoVelanta& a) { a.newSession(false); }},
        Row{.text = "Open...", .shortcut = "Ctrl+O", .run = [](QuoVelanta& a) { a.openSession(""); }},
        Row{.text = "Recent Files...",
            .enabled =
                [](const QuoVelanta& a) { return a.recentFiles && a.recentFiles->entries.count() > 0; },
            .run = openRecentFile},
        Row{.text = "-Save", .shortcut = "Ctrl+S", .run = [](QuoVelanta& a) { a.saveSession(); }},
        Row{.text = "Save As...", .run = [](QuoVelanta& a) { a.saveSessionAs(); }},
        Row{.text = "Save As MIDI File...",
            .run =
                [](QuoVelanta& a) {
                    // Both exports ask for their settings only after playback is stopped and the
                    // selector closed. The export runs only when the hook exists and returns true.
                    a.stopAndCloseSelector();
                    if (a.hooks.askMidiExportSettings && a.hooks.askMidiExportSettings()) a.saveMidiFileAs();
                }},
        Row{.text = "Save Chords As Text...",
            .run =
                [](QuoVelanta& a) {
                    a.stopAndCloseSelector();
                    if (a.hooks.askTextExportSettings && a.hooks.askTextExportSettings())
                        a.saveChordsAsText();
                }},
        Row{.text = "-Session Notes...", .shortcut = "N", .run = openPage<&WindowHooks::showNotes>},
        Row{.text = "Session Links...", .run = [](QuoVelanta& a) { a.editSessionLinks(0); }},
        Row{.text = "Global Notes...", .run = [](QuoVelanta& a) { a.editGlobalNotes(); }},
        Row{.text = "-Exit", .run = [](QuoVelanta& a) { a.requestQuit(); }},
    });
    return table;
}

Llist<std::string> QuoVelanta::fileMenuItems() const {
    // The item texts are rebuilt from the current state on each call, so dimming, marks and labels
    // reflect the moment the menu opens.
    return fileMenuTable().items(*this);
}

bool QuoVelanta::runFileMenu() {
    const int i = popupMenuUnderTitle(kMenuFile, fileMenuItems());
    // The comma expression runs the item and then yields true for any chosen index, whatever
    // runFileItem returned.
    return i >= 0 && (runFileItem(i), true);
}

bool QuoVelanta::runFileItem(int i) {
    // choose() rebuilds the items from the current state, so an item that stopped acting since the
    // menu was drawn does nothing.
    return fileMenuTable().choose(*this, i);
}

void QuoVelanta::editGlobalNotes() {
    // Both the store and the edit hook are needed, or the item does nothing.
    if (!globalNotes || !hooks.editTextList) return;
    // The edit works on a copy, so a cancelled edit leaves the stored notes untouched.
    Llist<std::string> lines = globalNotes->notes;
    if (!hooks.editTextList("Global Notes", lines)) return;
    globalNotes->notes = lines;
    // The edit stays in memory either way (the store is saved again at exit); a failed write is told.
    if (!globalNotes->save()) tell(prompt, "Failed to save file.");
}

// ---- Edit ------------------------------------------------------------------------------------------

std::string QuoVelanta::undoDescription() const {
    // Without a history the description is empty.
    return history ? history->undoDescription() : std::string();
}

std::string QuoVelanta::redoDescription() const {
    return history ? history->redoDescription() : std::string();
}

namespace {

// The Transpose page on the selected chords (or the page); confirmed, it is one undo step.
void transposeFromMenu(QuoVelanta& a) {
    // Whether the edited page has selected chords decides what the Transpose page is told to act
    // on.
    const bool selected = a.engine.core.pageAt(false).selectedCount() > 0;
    if (a.hooks.showTransposePage && a.hooks.showTransposePage(selected)) {
        a.host.repaintPageArea(true);
        // Only a confirmed Transpose repaints the page and records an undo step.
        a.recordStep("Transpose", false);
    }
}

// Undo or Redo, named with the step it would restore ("Undo: Select Tempo: 120 BPM"); dimmed when
// there is none.
MenuRow<QuoVelanta> stepRow(const std::string& verb, const std::string& shortcut,
                            bool (QvHistory::*can)() const, std::string (QuoVelanta::*describe)() const,
                            void (QuoVelanta::*act)()) {
    // The same predicate drives both the label and the enabled test, so the step name appears
    // exactly when the item is not dimmed.
    const auto able = [can](const QuoVelanta& a) { return a.history && (a.history->*can)(); };
    return {.text = verb,
            .label =
                [=](const QuoVelanta& a) {
                    // When a step is available, its description is passed through capitaliseWords
                    // and appended after the verb and a colon. Otherwise the label is the bare
                    // verb.
                    return able(a) ? verb + ": " + capitaliseWords((a.*describe)()) : verb;
                },
            .shortcut = shortcut,
            .enabled = able,
            .run = [act](QuoVelanta& a) { (a.*act)(); }};
}

} // namespace

// A fresh vector is made on each call, so the Edit menu and the page's context menu each get their
// own rows. lineAbove adds the "-" marker to the first row only.
std::vector<MenuRow<QuoVelanta>> chordClipboardRows(bool lineAbove) {
    using Row = MenuRow<QuoVelanta>;
    // Cut, Copy and Delete share this test on the edited page's selection, while Paste depends on
    // the clipboard instead.
    const auto selected = [](const QuoVelanta& a) { return a.engine.core.pageAt(false).selectedCount() > 0; };
    return {
        Row{.text = std::string(lineAbove ? "-" : "") + "Cut Chords",
            .shortcut = "Ctrl+X",
            .enabled = selected,
            .run = [](QuoVelanta& a) { a.cutOrCopyChords(true); }},
        Row{.text = "Copy Chords",
            .shortcut = "Ctrl+C",
            .enabled = selected,
            .run = [](QuoVelanta& a) { a.cutOrCopyChords(false); }},
        Row{.text = "Paste Chords",
            .shortcut = "Ctrl+V",
            .enabled = [](const QuoVelanta& a) { return a.engine.clipboard.chordCount() > 0; },
            .run = [](QuoVelanta& a) { a.pasteChords(-1, false); }},
        Row{.text = "Delete Chords",
            .shortcut = "Del",
            .enabled = selected,
            .run = [](QuoVelanta& a) { a.deleteChord(); }},
        Row{.text = "Select All Chords On Page",
            .shortcut = "Ctrl+A",
            .enabled = [](const QuoVelanta& a) { return a.engine.core.pageAt(false).chordCount() > 0; },
            .run = [](QuoVelanta& a) { a.selectAllChords(); }},
    };
}

const MenuTable<QuoVelanta>& editMenuTable() {
    using Row = MenuRow<QuoVelanta>;
    // The rows are built in an immediately invoked lambda because the clipboard rows are appended
    // after the fixed ones. The static is built once.
    static const MenuTable<QuoVelanta> table([] {
        std::vector<Row> rows = {
            stepRow("Undo", "Ctrl+Z", &QvHistory::canUndo, &QuoVelanta::undoDescription, &QuoVelanta::undo),
            stepRow("Redo", "Ctrl+Y", &QvHistory::canRedo, &QuoVelanta::redoDescription, &QuoVelanta::redo),
            Row{.text = "History...",
                .shortcut = "H",
                .run =
                    [](QuoVelanta& a) {
                        a.stopAndCloseSelector();
                        if (a.hooks.showHistory) a.hooks.showHistory();
                    }},
            Row{.text = "-Preset Chord Progressions...",
                .run = [](QuoVelanta& a) { a.presetChordProgressions(); }},
            Row{.text = "Transpose...", .run = transposeFromMenu},
            Row{.text = "Clear Page",
                .enabled = [](const QuoVelanta& a) { return !a.engine.core.pageAt(false).isEmpty(); },
                .run = [](QuoVelanta& a) { a.clearPage(); }},
        };
        // The clipboard rows follow Clear Page, in the order chordClipboardRows returns them.
        for (Row& r : chordClipboardRows(true)) rows.push_back(std::move(r));
        rows.push_back(Row{.text = "-Edit Page Sequence As Text...",
                           .run = [](QuoVelanta& a) { a.editPageSequenceAsText(); }});
        rows.push_back(
            Row{.text = "Clear Page Sequence", .run = [](QuoVelanta& a) { a.clearPageSequence(); }});
        return rows;
    }());
    return table;
}

Llist<std::string> QuoVelanta::editMenuItems() const {
    return editMenuTable().items(*this);
}

bool QuoVelanta::runEditMenu() {
    int i = -1;
    {
        // The block's scope ends the flag before the chosen item runs, so the item acts with
        // popupMenuOpen cleared.
        FlagScope busy(popupMenuOpen); // playback holds the displayed page while the menu is open
        i = popupMenuUnderTitle(kMenuEdit, editMenuItems());
    }
    return i >= 0 && (runEditItem(i), true);
}

bool QuoVelanta::runEditItem(int i) {
    return editMenuTable().choose(*this, i);
}

// names and indexes are parallel, and a separator maps to -1. The loop stops at the first empty
// name. A separator is dropped when it would come first or right after another. For example,
// catalogue names "-", "A", "-", "-", "B" give names A, -, B and indexes 1, -1, 4.
Llist<std::string> QuoVelanta::presetProgressionMenuNames(Llist<int>* indexes) {
    Llist<std::string> names(0, 16, true);
    if (indexes) indexes->clear();
    Llist<QvChord> none(0, 1, true);
    for (int i = 0; i < kPresetProgressionCount; ++i) {
        std::string name;
        // Only the returned name is used in this loop; none is passed as the chord list.
        getPresetProgression(name, i, none, false);
        if (name.empty()) break;
        const bool separator = name == "-";
        if (separator && (names.count() == 0 || names.at(names.count() - 1) == "-")) continue;
        names.add(name);
        if (indexes) indexes->add(separator ? -1 : i);
    }
    return names;
}

bool QuoVelanta::presetChordProgressions() {
    if (!hooks.choosePresetProgression) return false;
    Llist<int> indexes(0, 16, true);
    const Llist<std::string> names = presetProgressionMenuNames(&indexes);
    int chosen = -1;
    // The hook returns the action and writes the chosen position in names into chosen.
    const int r = hooks.choosePresetProgression(names, chosen);
    if (r != kPresetReplace && r != kPresetAdd) return false;
    // The chosen position must exist and must not be a separator before it is mapped back to a
    // catalogue entry.
    if (chosen < 0 || chosen >= indexes.count() || indexes.at(chosen) < 0) return false;
    return applyPresetProgression(indexes.at(chosen), r == kPresetReplace);
}

// entry is a catalogue index as stored in presetProgressionMenuNames' indexes. An empty entry, a
// separator, or one with no chords changes nothing.
bool QuoVelanta::applyPresetProgression(int entry, bool replace) {
    std::string name;
    Llist<QvChord> chords(0, 8, true);
    getPresetProgression(name, entry, chords, true);
    if (name.empty() || name == "-" || chords.count() == 0) return false;
    QvCore& core = engine.core;
    if (core.isTripleMeter()) {
        // The catalogue is in 4/4: its chords go onto the 3/4 grid first, so that the chords already on
        // the page stay as they are and the space check measures what is really added.
        QvPage converted;
        for (const QvChord& c : chords) converted.chords.add(c);
        converted.dirty = true;
        converted.convertMeter(true);
        chords = converted.chords;
    }
    QvPage& page = core.pageAt(false);
    int added = 0;
    // The check uses the chords' total length after any meter conversion. For example, adding 96
    // units to a page of length L is refused when L + 96 exceeds kMaxPageUnits. Replace skips the
    // check.
    for (const QvChord& c : chords) added += c.len;
    if (!replace && page.length() + added > kMaxPageUnits) {
        tell(prompt, "There is not enough free space on actual page to add this chord progression.");
        return false;
    }
    // The selector overlay and any interactions are ended before the page's chords change.
    closeSelectorOverlay();
    cancelInteractions();
    page.addChords(chords, replace, engine.pageContext());
    host.repaintPageArea(true);
    host.repaintPositionCounter();
    // The step name reads, for example, "Preset progression - Add to page".
    recordStep(std::string("Preset progression - ") + (replace ? "Replace" : "Add to") + " page", false);
    return true;
}

// ---- Play ------------------------------------------------------------------------------------------

namespace {

// The R key's next repeat mode: All, Page, Off, All.
int nextRepeatMode(const QuoVelanta& a) {
    // The modes cycle 0, 1, 2, 0. Any value outside 0 to 2 goes to 0, so mode 2 or -1 both give 0.
    const int mode = a.engine.core.loopMode;
    return mode >= 2 || mode < 0 ? 0 : mode + 1;
}

// A repeat mode: bulleted when it is the mode, its "R" dimmed unless the R key chooses it next.
MenuRow<QuoVelanta> repeatRow(const std::string& text, int mode) {
    return {.text = text,
            .mark =
                [mode](const QuoVelanta& a) {
                    return a.engine.core.loopMode == mode ? MenuMark::Bullet : MenuMark::None;
                },
            .shortcut = "R",
            .shortcutDimmed = [mode](const QuoVelanta& a) { return nextRepeatMode(a) != mode; },
            .run = [mode](QuoVelanta& a) { a.setRepeatMode(mode); }};
}

// The Play rows are enabled only while playback is stopped, and Stop only while it plays.
bool stopped(const QuoVelanta& a) {
    return !a.engine.stepControl.isPlaying();
}

} // namespace

const MenuTable<QuoVelanta>& playMenuTable() {
    using Row = MenuRow<QuoVelanta>;
    static const MenuTable<QuoVelanta> table({
        Row{.text = "Play from actual page",
            .shortcut = "Space",
            .enabled = stopped,
            .run = [](QuoVelanta& a) { a.playFromCurrentPage(true); }},
        Row{.text = "Play From Start",
            .shortcut = "Home",
            .enabled = stopped,
            .run = [](QuoVelanta& a) { a.playFromStart(true); }},
        Row{.text = "Play From Loop Start",
            .shortcut = "Enter",
            .enabled =
                [](const QuoVelanta& a) {
                    const QvCore& core = a.engine.core;
                    // Looping from the start needs both loop ends set, meaning neither is
                    // negative.
                    return stopped(a) && core.loopStart >= 0 && core.loopEnd >= 0;
                },
            .run = [](QuoVelanta& a) { a.playFromLoopStart(true); }},
        Row{.text = "Stop",
            .shortcut = "Space",
            .enabled = [](const QuoVelanta& a) { return !stopped(a); },
            .run =
                [](QuoVelanta& a) {
                    // This is the same call the Play row makes with Space, made only while
                    // playing.
                    if (!stopped(a)) a.playFromCurrentPage(true);
                }},
        repeatRow("-Repeat All", 0),
        repeatRow("Repeat Page", 1),
        repeatRow("Repeat Off", 2),
        Row{.text = "-Fade Out...", .run = openPage<&WindowHooks::showFadeOutPage>},
        Row{.text = "Mixer...", .shortcut = "M", .run = [](QuoVelanta& a) { a.toggleMixer(); }},
        Row{.text = "Accompaniment...", .run = openPage<&WindowHooks::showAccompanimentPage>},
    });
    return table;
}

Llist<std::string> QuoVelanta::playMenuItems() const {
    return playMenuTable().items(*this);
}

bool QuoVelanta::runPlayMenu() {
    const int i = popupMenuUnderTitle(kMenuPlay, playMenuItems());
    return i >= 0 && (runPlayItem(i), true);
}

// A dimmed item never acts: the state may have changed since the menu was drawn.
bool QuoVelanta::runPlayItem(int i) {
    return playMenuTable().choose(*this, i);
}

// ---- Options ---------------------------------------------------------------------------------------

namespace {

// An option switched on and off by its item, ticked while on; the panels or the page show it.
MenuRow<QuoVelanta> switchRow(const std::string& text, bool Options::*option, bool pageShowsIt) {
    // The option member is flipped in place. Options shown on the page repaint the page area; the
    // others refresh the panels.
    return {.text = text,
            .mark =
                [option](const QuoVelanta& a) {
                    return a.engine.options.*option ? MenuMark::Tick : MenuMark::None;
                },
            .run =
                [option, pageShowsIt](QuoVelanta& a) {
                    a.engine.options.*option = !(a.engine.options.*option);
                    if (pageShowsIt)
                        a.host.repaintPageArea(true);
                    else
                        a.host.refreshPanels();
                }};
}

// One way of showing the notes, bulleted when chosen; dimmed while the notes are hidden.
MenuRow<QuoVelanta> visualizeRow(const std::string& name, int mode) {
    // The ">" marker indents these rows under Show Musical Notes.
    return {.text = ">" + name,
            .mark =
                [mode](const QuoVelanta& a) {
                    return a.engine.options.visualizeMode == mode ? MenuMark::Bullet : MenuMark::None;
                },
            .enabled = [](const QuoVelanta& a) { return a.engine.options.visualizeNotes; },
            .run =
                [mode](QuoVelanta& a) {
                    a.engine.options.visualizeNotes = true;
                    a.engine.options.visualizeMode = mode;
                    a.host.refreshPanels();
                }};
}

} // namespace

const MenuTable<QuoVelanta>& optionsMenuTable() {
    using Row = MenuRow<QuoVelanta>;
    // Switch rows show a tick; the visualize rows show a bullet on the chosen mode.
    static const MenuTable<QuoVelanta> table({
        Row{.text = "Precount...", .run = openPage<&WindowHooks::showPrecountPage>},
        Row{.text = "Reference Tones...",
            .shortcut = "T",
            .run = [](QuoVelanta& a) { a.showReferenceTones(); }},
        Row{.text = "Visual Transpose...", .run = [](QuoVelanta& a) { a.showVisualTranspose(); }},
        switchRow("-Show Musical Notes", &Options::visualizeNotes, false),
        visualizeRow("Piano Keyboard", 0),
        visualizeRow("Wide Piano Keyboard", 1),
        visualizeRow("Note-Octave Matrix", 2),
        visualizeRow("Chord & Bass Notes", 3),
        switchRow("Show Actual & Total Time", &Options::displayTime, false),
        switchRow("Show Bars", &Options::displayBars, true),
        switchRow("Show Bar Numbers", &Options::displayBarNumbers, true),
        Row{.text = "-More...", .run = openPage<&WindowHooks::showOptionsPage>},
    });
    return table;
}

Llist<std::string> QuoVelanta::optionsMenuItems() const {
    return optionsMenuTable().items(*this);
}

bool QuoVelanta::runOptionsMenu() {
    const int i = popupMenuUnderTitle(kMenuOptions, optionsMenuItems());
    return i >= 0 && (runOptionsItem(i), true);
}

bool QuoVelanta::runOptionsItem(int i) {
    return optionsMenuTable().choose(*this, i);
}

// ---- Help ------------------------------------------------------------------------------------------

void QuoVelanta::openAddress(const std::string& target) {
    // Playback is toggled off before the shell open, so nothing keeps playing behind the opened
    // page.
    if (engine.stepControl.isPlaying()) togglePlay();
    const std::string error = shellOpen(target, hooks.urlOpener);
    // A non-empty error from shellOpen is shown with the target appended in parentheses.
    if (!error.empty()) tell(prompt, error + " (" + target + ")");
}

namespace {

// The Sound Test page, from a stopped song with no selector open.
void soundTest(QuoVelanta& a) {
    a.stopAndCloseSelector();
    // A 150 ms wait separates stopping from showing the Sound Test page.
    waitMs(150, true);
    if (a.hooks.showSoundTestPage) a.hooks.showSoundTestPage();
    a.selectStyle(-1, false, false, false); // the test's piano replaced the instruments
}

} // namespace

const MenuTable<QuoVelanta>& helpMenuTable() {
    using Row = MenuRow<QuoVelanta>;
    // The heading row has no run, and as a heading it never acts. The website rows build their
    // addresses by appending a page path to kMakerWebSite.
    static const MenuTable<QuoVelanta> table({
        Row{.text = "Help", .run = [](QuoVelanta& a) { a.openAddress(helpFilePath()); }},
        Row{.text = "Hot Keys", .run = openPage<&WindowHooks::showHotKeysPage>},
        Row{.text = "Troubleshooting - Sound Test", .run = soundTest},
        Row{.text = "About", .run = openPage<&WindowHooks::showAboutPage>},
        Row{.text = "-^W e b s i t e :"},
        Row{.text = "-Home", .run = [](QuoVelanta& a) { a.openAddress(kMakerWebSite); }},
        Row{.text = "Videos",
            .run = [](QuoVelanta& a) { a.openAddress(std::string(kMakerWebSite) + kVideosPage); }},
        Row{.text = "Support",
            .run = [](QuoVelanta& a) { a.openAddress(std::string(kMakerWebSite) + kSupportPage); }},
        Row{.text = "Check For Updates", .run = [](QuoVelanta& a) { a.openAddress(updatePageAddress()); }},
    });
    return table;
}

Llist<std::string> QuoVelanta::helpMenuItems() const {
    return helpMenuTable().items(*this);
}

bool QuoVelanta::runHelpMenu() {
    const int i = popupMenuUnderTitle(kMenuHelp, helpMenuItems());
    return i >= 0 && (runHelpItem(i), true);
}

bool QuoVelanta::runHelpItem(int i) {
    // Like the other menus, the item is re-checked against the Help menu as it is now before it
    // runs.
    return helpMenuTable().choose(*this, i);
}
