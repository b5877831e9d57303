#pragma once
// The main application object: connects the window to the session and the playback engine, and
// carries the operations every part of the interface uses to play, stop and switch styles. Its engine
// side needs no window: repaints go to a QvHost, questions to a Prompt. It builds on the window's
// painting (WindowPainter), the selector overlay (SelectorContents) and the dialogs' view (DialogHost).
#include <cstdint>
#include <optional>
#include <string>

#include "app/windowpainter.h"
#include "engine/prompt.h"
#include "engine/qvapoint.h"
#include "engine/sessionfile.h"
#include "foundation/textstream.h"

// lo <= v <= hi.
bool inRange(int v, int lo, int hi);

class GlobalNotes;
class QvHistory;
class RecentFiles;

class QuoVelanta : public TextStream, public WindowPainter {
  public:
    // Builds the seven voices (voice i on partMidiChannel (i)) and the seven track engines, opens
    // the MIDI output and starts a new session silently. engine, host and prompt outlive the object.
    QuoVelanta(QvEngine& engine, QvHost& host, Prompt& prompt);
    // Closes the MIDI output first.
    ~QuoVelanta() override;
    QuoVelanta(const QuoVelanta&) = delete;
    QuoVelanta& operator=(const QuoVelanta&) = delete;

    static constexpr const char* kDocumentVersion = "2.2";
    Prompt& prompt;
    std::string fileVersion = kDocumentVersion; // version text of the open session file
    // Flags of the main loop.
    bool quitRequested = false;       // ends the main loop
    bool minimiseRequested = false;   // the main loop minimises the window while the program is active
    bool closeRequestPending = false; // the desktop asked to close; the main loop asks the quit question
    bool mainLoopEnded = false;       // the window may close without asking
    bool playbackTickRunning = false; // guards playbackTick against running inside itself

    // Lists the devices, settles the device option, opens the device, moves every voice to its
    // channel, sends the master tuning and reselects the style (programs, volumes, pans again).
    void openMidiOutput();
    void openMidiOutputFrom(const Llist<std::string>& names) override;
    void playbackTick() override;
    void selectStyle(int styleId, bool setTempo, bool repaintPanels, bool askMeter) override;
    // Counts what a conversion to 3/4 would drop and asks; true = convert (also when nothing is
    // lost); Cancel or a closed question is false.
    bool confirmConvertTo34();
    void convertAllPagesMeter(bool to34);
    void togglePlay(); // the play/stop command
    // A new session: playback stops, the session, voices, engines and clock are reset and the style
    // is selected again. Without silent it first asks to save changes (false: the user declined or the
    // save failed, nothing changed), and afterwards repaints and resets the history.
    bool newSession(bool silent);

    // ---- The session document (sessionfile.cpp) and its exports (midiexport.cpp, chordexport.cpp) ----
    // Set by the program context; without them the flows keep no history and list no recent files.
    QvHistory* history = nullptr;
    RecentFiles* recentFiles = nullptr;
    void serialize() override; // the session file body (header "QuoVelanta Session")
    SessionCuts readCuts;      // what reading the open session's file left out to fit the limits
    // The open session lost part of its file when it was read: it counts as changed until it is
    // saved or replaced, so that it is never written over its file without the user choosing to.
    bool openedWithCuts = false;
    // Asks "Save changes to session ...?" when there are unsaved changes; true to go on (No, nothing
    // to save, or Yes with a successful save), false to stop (Cancel, closed, or the save failed).
    bool querySaveChanges();
    // Opens a session file (an empty path asks with the open dialog); true when a file was read. A
    // file that cannot be read whole is reported, and the current session stays as it was.
    bool openSession(const std::string& path);
    // Saves to the session's path (a new session goes through Save As); true when written. A failed
    // write is reported with the file and the reason and offers to save under another name.
    bool saveSession();
    bool saveSessionAs();
    // Writes the session body to path atomically; the reason when it failed. Without memory for the
    // body it throws std::bad_alloc and writes nothing.
    FileProblem writeSessionFile(const std::string& path);
    // The same, telling the user when memory was short (false: nothing was written).
    bool writeSessionFileOrTell(const std::string& path, FileProblem& problem);
    // "Failed to save file." with the file and the reason; true when the user wants another name.
    bool offerSaveAs(const std::string& path, FileProblem problem);
    // Closes an open selector overlay and stops playback (before file commands and dialogs).
    void stopAndCloseSelector();
    void afterHistoryRestore(); // after the history wrote a copy back into the live session
    void afterNewSession();     // a new session that is not silent: windows refreshed, history reset
    // Renders the whole song into a Standard MIDI File; a failure is reported to the user.
    bool exportMidiFile(const std::string& path);
    // The save dialog, then the MIDI file or the chord chart; false when cancelled or failed.
    bool saveMidiFileAs();
    bool saveChordsAsText();
    void exportChordsAsText(Llist<std::string>& lines) const; // the chord chart as text lines

    // ---- Commands: keys, transport and count-in, sound, tempo, key, repeat and loop, chords, pages
    // and the clipboard (keyboard.cpp, transport.cpp, soundcommands.cpp, pagecommands.cpp). Every
    // session change ends with one undo step.
    // Any key but Shift and Ctrl ends a count-in first; then every matching row of the key table runs.
    void keyDown(int virtualKey, bool ctrl, bool shift) override;
    // The quit request: true (and quitRequested set) when nothing unsaved would be lost.
    bool requestQuit();
    bool countIn(); // the precount clicks before playback; true when playback may start
    // Ends a running count-in; with cancel its waits give up and nothing starts.
    void stopCountIn(bool cancel);
    // With stopIfPlaying a running playback stops instead; otherwise playback starts (after the
    // count-in) at the song start, the edited page, the loop start (nothing without a loop) or the
    // play-from marker.
    void playFromStart(bool stopIfPlaying);
    void playFromCurrentPage(bool stopIfPlaying);
    void playFromLoopStart(bool stopIfPlaying);
    void playFromPosition();
    // While playing: waits (at most one second) until the play position reaches the end of a beat
    // group, so that an arrangement change lands on the beat.
    void waitForBeat();
    void cyclePrecount(); // precountMode 0 -> 1 -> 2 -> 0
    // A control changed the variable at `changed` (the session volume, the mute switch, a part
    // volume, the tempo slider, or one of the three reset buttons).
    void adjustSoundMix(const void* changed, bool record);
    void followMixChange() override;
    void stepTempo(bool up);
    void shiftKey(bool up);
    void resetKeyShift(bool record);
    void setRepeatMode(int mode); // -1 cycles; above 2 nothing
    void toggleLoop();
    void clearLoop();
    static void toggleFlag(bool& flag) { flag = !flag; }
    void toggleMute(); // key U
    void toggleMixer();
    void showReferenceTones() override;
    void showVisualTranspose();
    void openSessionLink(int link);
    void editSessionLinks(int link);
    // For the style selector: switches to a style the user picked (customMixMark: the click fell on
    // the style's custom-mix mark). A switch into 3/4 is asked about first; declined, nothing changes
    // (false). Otherwise the mix is reset or the custom mix applied (unless the volume levels are
    // locked), the style selected and "Set style: " + name recorded.
    bool chooseStyle(int styleId, bool customMixMark);
    // Chords, pages and the clipboard (all on the edited page).
    void openChordEditor();
    void loadChordEditorBuffer();
    void openArrangementPointEditor();
    void openPageSlotMenu(bool blit);
    void deleteChord();
    void deleteArrangementPoint();
    void cutOrCopyChords(bool cut);
    // index -1: after the last chord; replacePage: the page's content is replaced (only when the
    // paste is taken; a refused paste leaves the page as it was).
    void pasteChords(int index, bool replacePage);
    void selectAllChords();
    void deselectChords();
    void clearPage();
    void editPageSequenceAsText();
    void clearPageSequence();
    void afterPageChange(bool repaintPage);
    void undo();
    void redo();
    // For the mouse input: a "no chord" appended on the add-chord area (its length the last chord's,
    // cut to the zoomed page's room); returns its index, -1 when there is no room.
    int addChordAtEnd();
    // For the mouse input: the last entry's page appended to the sequence and edited (at most 80
    // entries); returns the new entry, -1 when the sequence is full.
    int addPageToSequence();
    static constexpr int kMaxSequenceEntries = kMaxPageSlots;
    // Closes an open selector overlay (with repaint); the editor and menu indexes go with it.
    void closeSelectorOverlay();
    // Every index and drag bound to the edited page is forgotten and an open chord or point editor
    // closed: after undo, redo, delete, cut, paste, new, open and whenever the edited page changes.
    void cancelInteractions();
    // Runs cancelInteractions when the edited page changed since the indexes were taken (playback
    // followed to another page, a page was chosen). Every input event calls it first, before it
    // takes new indexes on the page it shows (keyDown does; so must the mouse handlers).
    void checkPageBinding();
    void recordStep(const std::string& description, bool merge) override;

    // ---- The Style Programmer's edits (styleedits.cpp) ----
    bool confirmStyleEdits(int nextStyleId) override;
    StyleEditEnd closeStyleEdits() override;
    // The two questions and the write; the buffer's edits are forgotten unless KeepEditing.
    StyleEditEnd resolveStyleEdits();
    std::string lastStyleWrite; // the file the last write went to (empty when none)
    // selectStyle's guard: false when the switch must not happen; may move id back to the edited style.
    bool keepStyleEdits(int styleId, int& id);

    // ---- The main loop's ticks (mainlayout.cpp, hint.cpp) ----
    // The idle tick of the loops: a playback tick, the displayed page following playback, the
    // play-position repaints, the Ctrl/Shift poll and the menu bar hover.
    void idleTick();
    // The edited position follows the playing one; every page-bound index is reset.
    void followPlayingPage();
    void idleFlash(); // the attention flash over the display once the hint is done

    // ---- Mouse input (maininput.cpp, selectorclicks.cpp) ----
    // The form's input entry points (button 1 left, 2 right, 0 other; modifier 2 Shift, 1 Ctrl).
    void mouseDown(int x, int y, int button, int modifier, bool synthetic);
    void mouseMove(int x, int y, bool leftDown, int modifier);
    void mouseUp(int x, int y, int button, int modifier);
    void keyUp(int key, bool ctrl, bool shift) override;
    // The position under the mouse in 48ths of a bar from the page start: row 0 the band under the
    // chord cells (snapped down to the beat), row 1 the arrangement strip (nearest beat); -1 none.
    int positionAtMouse(int row) const;
    // The song bar under the mouse on the ruler (during a loop drag clamped to the page), -1 none.
    int loopBarAtMouse() const;
    // The window's title area, where a press moves the window.
    bool isInDragArea(int x, int y) const;
    void updateHover() override;
    void cancelMouseState() override;
    // Chord menu actions.
    void splitChord();
    void insertChord();
    // The replay of a closing click is flat, never nested: it takes the button of the click that
    // opened the menu and no modifier, whatever button and modifier closed it.
    void scheduleClickReplay(int x, int y, int button, int modifier) override;
    // Every hover, click, drag and editing index back to "none", the loop flags cleared (new session).
    void resetWindowInputState();

  private:
    void mouseDownOnce(int x, int y, int button, int modifier, bool synthetic);
    class MouseDownSteps; // mouseDownOnce's steps (mousedown.cpp)
    // At (x, y) on the screen (-1000: the mouse), in colour (-1 grey), columnWidth wide (-1 measured).
    // A menu dismissed by a click on the main window has that click replayed.
    int runContextMenu(const Llist<std::string>& items, int x = -1000, int y = -1000, TColor colour = -1,
                       int columnWidth = -1);
    // The point editor's mode and cymbal popups under sensor id: the choice, or -1 (then the sensor
    // remembers its dismissal so that the replayed click on it does not reopen it).
    int arrangementSensorPopup(int id, const Llist<std::string>& names, int current);
    void selectorClick(int x, int y, int button, int kindAtEntry, bool& done);
    void arrangementEditorClick(int x, int y, int button);
    void showChordMenu();
    void showAddChordMenu();
    void showRulerMenu(int bar);
    void showSlotMenu(int slot);
    void showDisplayMenu();
    void endPointDrag(int modifier);
    void endChordDrag(int modifier);
    void flushBlit();
    void dropDrags(); // every chord, arrangement-point and loop drag is dropped
    // The chord indexes after chords were removed or inserted (the point indexes stay valid).
    void forgetChordIndexes();
    bool countInWait(std::int64_t untilMs);

  public:
    // ---- Menu bar, menus and pointer helpers (menubar.cpp, pointmenu.cpp) ----
    GlobalNotes* globalNotes = nullptr;     // set by the program context
    std::optional<QvAPoint> pointClipboard; // the arrangement point clipboard; empty: nothing copied
    // How the menus shown from the menu bar ended (MenuBarResult).
    int runMenuBar();
    void trackMenuBarHover() override;
    // The items under title index, at (title.Left + 6, title.Top + 21); the chosen index (also of an
    // item that does not act) or -1 when the menu closed without a choice.
    int popupMenuUnderTitle(int index, const Llist<std::string>& items);
    // The items of each menu, as its table (app/menubar.h) gives them now.
    Llist<std::string> fileMenuItems() const;
    Llist<std::string> editMenuItems() const;
    Llist<std::string> playMenuItems() const;
    Llist<std::string> optionsMenuItems() const;
    Llist<std::string> helpMenuItems() const;
    // The preset progression entries of the Edit menu's page, in catalogue order (a separator never
    // first nor after another); indexes (may be null) gets each entry's catalogue index, -1 for a
    // separator.
    static Llist<std::string> presetProgressionMenuNames(Llist<int>* indexes);
    // Each builds, shows and runs one menu; true when an item was chosen (a dimmed one, which does
    // nothing, included).
    bool runFileMenu();
    bool runEditMenu();
    bool runPlayMenu();
    bool runOptionsMenu();
    bool runHelpMenu();
    // Runs item i of a menu as if chosen (a dimmed item does nothing); true when it acted.
    bool runFileItem(int i);
    bool runEditItem(int i);
    bool runPlayItem(int i);
    bool runOptionsItem(int i);
    bool runHelpItem(int i);
    std::string undoDescription() const;
    std::string redoDescription() const;
    // The Edit menu's preset progressions: the page (hooks.choosePresetProgression), then the chords
    // added or replacing the page. True when the page changed.
    bool presetChordProgressions();
    // entry (an index of the catalogue) added to (replace false) or replacing the edited page; false
    // with a message when it does not fit.
    bool applyPresetProgression(int entry, bool replace);
    // The global notes on the text-list page, saved when confirmed.
    void editGlobalNotes();
    // Shows a help or web address; a failure is told to the user.
    void openAddress(const std::string& target);
    // The context menu of the arrangement point at position (48ths of a bar) of the edited page.
    bool showArrangementPointMenu(int position, bool fromEditor);
    bool showPointMenuOf(int point, bool onMenuButton) override;
    Llist<std::string> arrangementPointMenuItems(int position) const;
    bool runArrangementPointItem(int position, int item);
    void updateMousePosition();
};
