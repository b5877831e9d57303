#pragma once
// What the dialog pages, the tool windows, the Style Programmer and the windows around the main form
// ask of the main object: the engine, the repaint host, the window hooks, the Style Programmer's edit
// buffer, and the operations below. The main object implements it; the dialogs reach the main window
// only through it, never through its layout, its paint flags or its back buffer.
#include <functional>
#include <string>

#include "app/qvhost.h"
#include "app/styleeditbuffer.h"
#include "app/windowhooks.h"
#include "engine/qvengine.h"
#include "foundation/llist.h"
#include "platform/qt/gditypes.h"

class Canvas;
class FileDialogs;
class QvAPoint;
class QvChord;
class TFmain;
struct MarkerGeometry;
struct Theme;

// MIDI channel index of part 0..6: part 0 (and below) is the drum part on index 9; parts 1..6 use six
// consecutive indexes from midiChannels (the option, 0..9), skipping index 9.
int partMidiChannel(int part, int midiChannels);

class DialogHost {
  public:
    DialogHost(QvEngine& engine_, QvHost& host_) : engine(engine_), host(host_) {}
    virtual ~DialogHost() = default;
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    QvEngine& engine;
    QvHost& host;
    std::string sessionPath; // the open session's file, empty for an untitled session
    WindowHooks hooks;       // windows and overlays of other parts of the program (empty: nothing opens)
    FileDialogs* fileDialogs = nullptr; // set by the program context; null: nothing is asked
    // The style the Style Programmer edits. selectStyle puts the edited copy back whenever it selects
    // that style again, and asks before another style replaces it.
    StyleEditBuffer styleEdits;
    // Windows of other parts the mouse opens: the arrangement point menu (index, opened by the menu
    // button; true when something was chosen) and the Transpose page on the selected chords (true on OK).
    std::function<bool(int point, bool onMenuButton)> arrangementPointMenu;
    std::function<bool()> transposeSelectedChords;

    int partMidiChannel(int part) const { return ::partMidiChannel(part, engine.options.midiChannels); }
    int currentStyle() const { return engine.core.styleNumber; }
    // A dialog page is shown: the main form then forwards no input.
    bool isDialogVisible() const { return hooks.isDialogVisible && hooks.isDialogVisible(); }
    std::string sessionPathText() const { return sessionPath; }
    // Any of the live mix's gains differs from its default.
    bool isSoundMixChanged() const;

    // One playback poll (nothing while the export captures); repaints when playback ended in it.
    virtual void playbackTick() = 0;
    // One undo step (nothing without a history).
    virtual void recordStep(const std::string& description, bool merge) = 0;
    // Switches the music style: kSessionStyle the session's own style, kReloadStyle reload the current
    // style and take its tempo. With askMeter a switch into 3/4 asks before chords or points are dropped.
    static constexpr int kSessionStyle = -1, kReloadStyle = -2;
    virtual void selectStyle(int styleId, bool setTempo, bool repaintPanels, bool askMeter) = 0;
    // Opens the MIDI output over a device list already taken (the Options page opens from the list it
    // shows). A stored device name found in the list is preferred to the stored index.
    virtual void openMidiOutputFrom(const Llist<std::string>& names) = 0;
    // The main window's keys (Windows virtual-key numbers), also typed into the tool windows.
    virtual void keyDown(int virtualKey, bool ctrl, bool shift) = 0;
    virtual void keyUp(int key, bool ctrl, bool shift) = 0;
    virtual void showReferenceTones() = 0;
    // The mix changed outside the control panel: its reset switch follows (on when every gain is at
    // its default) and is drawn again.
    virtual void followMixChange() = 0;
    // The mixer window calls it after a custom mix was saved or deleted.
    virtual void repaintStyleSelector() = 0;
    // A popup menu of another window is open (true) or closed: the window counts as busy meanwhile.
    virtual void markPopupMenuOpen(bool open) = 0;
    // The main window's colours as painted now.
    virtual const Theme& windowTheme() const = 0;
    // The whole main window laid out and painted again on form (after the look or the layout changed).
    virtual void paintWindow(TFmain* form) = 0;
    virtual void paintTransposingInstrumentBox() = 0;

    // How the Style Programmer's editing ends; see closeStyleEdits.
    enum class StyleEditEnd { KeepEditing, Unchanged, Overwritten, NewFile, Discarded };
    // Before something replaces the edited style (nextStyleId: the style that plays next; -1 another
    // session): when there are unsaved edits of another style, asks "Save changes to style N?" with
    // Yes, Discard and Cancel (Yes then asks for the file, as closing does). True to go on (nothing
    // to ask, written, or discarded); false keeps the edits (Cancel, a closed question, a failed
    // write), and the caller then changes nothing.
    virtual bool confirmStyleEdits(int nextStyleId) = 0;
    // The close of the Style Programmer: with unsaved edits asks as above; afterwards the library is
    // read again, the session's style selected again and the window repainted. KeepEditing: the
    // window stays open with its edits.
    virtual StyleEditEnd closeStyleEdits() = 0;

    // ---- The main window's pointer and menus, for the windows around it ----
    // Recomputes every hover member and repaints what changed.
    virtual void updateHover() = 0;
    // The drags and the click memory are forgotten (the session changed under them).
    virtual void cancelMouseState() = 0;
    // From the idle tick while a popup menu shows: the mouse over another title requests that menu
    // and closes the popup.
    virtual void trackMenuBarHover() = 0;
    // A click that closed a menu elsewhere on the window is replayed (as a synthetic mouse-down at
    // x, y) once the running mouse-down has ended.
    virtual void scheduleClickReplay(int x, int y, int button, int modifier) = 0;
    // The context menu of arrangement point `point` of the edited page, or of the strip position under
    // the mouse when there is no such point (nothing there: false); true when something was done.
    virtual bool showPointMenuOf(int point, bool onMenuButton) = 0;

    // ---- The selector overlay over the main window (painted on canvas, the form's) ----
    // The chord editor over chord cell `chord` on a copy `target`; nothing when no such cell is shown.
    virtual void openChordEditorOver(int chord, const QvChord& target, Canvas* canvas) = 0;
    // The arrangement point editor on a copy of point above the strip, centred on x (-1: the area).
    virtual void openPointEditorAt(const QvAPoint& point, int x, Canvas* canvas) = 0;
    // The page menu above slot `slot` for page `page`; with blit copied to the window at once.
    virtual void openPageMenuOver(int slot, int page, Canvas* canvas, bool blit) = 0;
    // The open overlay painted again over the window (copied to it unless the painters defer).
    virtual void paintSelectorOverlay() = 0;
    // The open overlay's rectangle on the window (inclusive); {0, 0, -1, -1} when none is open.
    virtual TRect selectorOverlayRect() const = 0;

    // ---- The play-from marker above the chord page ----
    // Where the marker's box goes: the position scale, the page's top, zoom, meter and length.
    virtual MarkerGeometry markerGeometry() const = 0;
    // The position to mark (the count-in's while a click-to-play count-in runs), -1 none; whether a
    // marker may show (no selector but the chord or point editor, no chord being resized).
    virtual int markerPosition() const = 0;
    virtual bool markerAllowed() const = 0;
    // The page painted again beneath the marker (back buffer only); the play-from position is kept.
    virtual void repaintPageUnderMarker() = 0;
    // Grey blended over rect of the window's image (lightening it as a screen does).
    virtual void blendMarkerBox(const TRect& rect, int grey) = 0;
    // Copies a rectangle of the window's image (inclusive) to the window and shows it at once.
    virtual void presentNow(const TRect& rect) = 0;
};
