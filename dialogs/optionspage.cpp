/*
 * Builds the Options page and the Hot Keys page on TFdialog. layOutOptionsPage draws the rows and
 * check boxes bound to fields of Options, so a click writes the option directly. OptionsPage::run
 * shows the page in a loop: selector picks go to choose and check-box clicks go to changed. A
 * change that alters the page's own look or rows closes the page with a reopen request, and the
 * loop builds a fresh page at the same position. showHotKeysPage draws the kHotKeys table in two
 * columns with only an OK button.
 */
#include "dialogs/optionspage.h"

#include <QPoint>
#include <optional>

#include "app/dialoghost.h"
#include "dialogs/settingspages.h"
#include "dialogs/tfdialog.h"
#include "engine/options.h"

// Lays out a 708 x 397 page. The vertical line at x = 354 divides it into a left and a right
// column.
void layOutOptionsPage(TFdialog& page, Options& o) {
    page.beginPage(708, 397, "Options");
    page.drawPageLine(354, 50, 354, 312);
    page.drawMidiDeviceRow();
    page.drawMidiChannelsRow();
    page.addCheckBox(25, 140, "Warning before deleting an unsaved session", &o.warnSessionDelete);
    page.addCheckBox(25, 170, "Flat notes by default in new session", &o.flatNotesByDefault);
    page.drawPageText(25, 230, "Automatically close");
    // These lines form a bracket from the "Automatically close" caption to the three boxes. Each
    // branch ends 11 px below a box's top (241, 271 and 301 for boxes at 230, 260 and 290).
    page.drawPageLine(121, 241, 151, 241);
    page.drawPageLine(136, 241, 136, 301);
    page.drawPageLine(136, 271, 151, 271);
    page.drawPageLine(136, 301, 151, 301);
    page.addCheckBox(151, 230, "Style selector", &o.closeStyleSelector);
    page.addCheckBox(151, 260, "Tempo selector", &o.closeTempoSelector);
    page.addCheckBox(151, 290, "Key shift selector", &o.closeKeySelector);
    page.drawPageText(372, 50, "Model");
    page.drawPageLine(405, 61, 435, 61);
    page.drawPageLine(420, 61, 420, 121);
    page.drawPageLine(420, 91, 435, 91);
    page.drawPageLine(420, 121, 435, 121);
    page.addCheckBox(435, 50, "White", &o.whiteModel);
    page.addCheckBox(435, 80, "Wide", &o.wideModel);
    page.addCheckBox(435, 110, "Key shift buttons", &o.keyShiftButtons);
    page.drawTextColorRow();
    page.drawChordColorsRow();
    page.drawChordLookRow();
    page.drawChordCursorRow();
    page.drawVisualizeNotesRow();
    // This row exists only for spectrum colouring and above, which is why a change of
    // chordColoring rebuilds the page.
    if (o.chordColoring >= kColoringSpectrum) {
        page.drawPageLine(494, 223, 494, 230);
        page.addCheckBox(482, 230, "Color gradient for slash chords", &o.biColor);
    }
}

namespace {

// One showing of the Options page. A change that alters the page's own look or rows rebuilds it at
// the same screen position: the page's wait ends and the loop in showOptionsPage builds it again, so
// pages never nest.
class OptionsPage {
  public:
    // options refers to the engine's own Options object, so every change takes effect at once.
    explicit OptionsPage(DialogHost& app_) : app(app_), options(app_.engine.options) {}

    void run() {
        // Empty on the first pass, so the page opens at its usual place. Each reopen then uses the
        // position the closed page had.
        std::optional<QPoint> position;
        for (;;) {
            // The device list as it is now; a choice opens from this same list.
            app.engine.midi.listMidiOutDevices(devices);
            options.midiDeviceNames.clear();
            // Entry 0 of the selector is "Midi Mapper" and the devices follow, so list entry i is
            // devices[i - 1] (see choose).
            options.midiDeviceNames.add("Midi Mapper");
            for (const std::string& name : devices) options.midiDeviceNames.add(name);

            // A new page is built on each pass and destroyed at the end of the pass. current is
            // cleared after showPage so no callback reaches a dead page.
            TFdialog page(kPageOptions);
            page.reopenPosition = position;
            current = &page;
            reopen = false;
            build(page);
            page.showPage("OK", "", "");
            current = nullptr;
            // A plain close (OK or the window's close) ends the loop. Only reopenOptionsPage sets
            // reopen.
            if (!reopen) break;
            position = reopenAt;
        }
    }

  private:
    DialogHost& app;
    Options& options;
    // Holds the same device list the selector shows, so a chosen index and the output that is
    // opened agree.
    Llist<std::string> devices;
    TFdialog* current = nullptr;
    bool reopen = false;
    QPoint reopenAt;

    // Only the reopen flag decides whether run builds the page again; this value just ends the
    // page's wait.
    static constexpr int kReopenResult = 100;

    void build(TFdialog& page) {
        layOutOptionsPage(page, options);
        page.onSelectorClick = [this](int slot, int index) { choose(slot, index); };
        page.onValueChanged = [this](void* variable, bool isClick) {
            // Only clicks are handled. Any other value change is ignored here.
            if (isClick) changed(variable);
        };
    }

    void reopenMidiOutput() {
        app.openMidiOutputFrom(devices);
        // After the output is opened, drawing is set back to the page.
        if (current) current->selectDialogDrawing();
    }

    void choose(int slot, int index) {
        TFdialog& page = *current;
        Options& o = options;
        switch (slot) {
        case kSlotMidiDevice:
            // Entry 0, the Midi Mapper, gives device -1 and an empty name. Entry 3 gives device 2
            // and devices.at(2). An index beyond the list also gives an empty name.
            o.midiDevice = index - 1;
            o.midiDeviceName = index >= 1 && index - 1 < devices.count() ? devices.at(index - 1) : "";
            page.drawMidiDeviceRow();
            page.present();
            reopenMidiOutput();
            return;
        case kSlotMidiChannels:
            o.midiChannels = index;
            page.drawMidiChannelsRow();
            page.present();
            reopenMidiOutput();
            return;
        case kSlotTextColor:
            o.displayTextColor = index;
            page.drawTextColorRow();
            // The text colour goes through changed, which rebuilds the page with the new skin.
            changed(&o.displayTextColor);
            return;
        case kSlotChordColors:
            o.chordColoring = index;
            page.drawChordColorsRow();
            changed(&o.chordColoring);
            return;
        case kSlotChordLook:
            o.chordLook = index;
            page.drawChordLookRow();
            changed(&o.chordLook);
            return;
        case kSlotChordCursor:
            // The cursor mode only redraws its row; it needs no relayout or rebuild.
            o.cursorMode = index;
            page.drawChordCursorRow();
            page.present();
            return;
        case kSlotVisualizeNotes:
            o.visualizeMode = index;
            page.drawVisualizeNotesRow();
            changed(&o.visualizeMode);
            return;
        default:
            return;
        }
    }

    void changed(void* variable) {
        Options& o = options;
        TFdialog& page = *current;
        // These options change only the main window, so the page stays open. Drawing is turned
        // back to the page, which is presented and activated again.
        if (variable == &o.keyShiftButtons || variable == &o.biColor || variable == &o.chordLook ||
            variable == &o.visualizeMode) {
            relayoutMainWindow(app);
            page.selectDialogDrawing();
            page.present();
            page.activateWindow();
        } else if (variable == &o.whiteModel || variable == &o.displayTextColor) {
            reopenOptionsPage(true);
        } else if (variable == &o.wideModel || variable == &o.chordColoring) {
            reopenOptionsPage(false);
        }
    }

    // Rebuilds the page in place after a change of its own look or rows.
    void reopenOptionsPage(bool skinChanged) {
        // The main window is laid out first, and the tool windows are reskinned only when the hook
        // is set. The position is saved before closePage, which ends showPage in run.
        relayoutMainWindow(app);
        if (skinChanged && settingsWindowHooks().reskinToolWindows) settingsWindowHooks().reskinToolWindows();
        reopen = true;
        reopenAt = current->pos();
        current->closePage(kReopenResult);
    }
};

// y is the row's top on the page. The action is drawn at x 25 and the key at x 225.
struct HotKey {
    int y;
    const char* action;
    const char* key;
};

// Rows are 16 px apart, and a 32 px step separates the groups (playback, toggles, undo and
// history, chord editing, close).
const HotKey kHotKeys[] = {
    {50, "Play from actual page", "Space"},
    {66, "Play from start", "Home"},
    {82, "Play from loop start", "Enter"},
    {98, "Stop", "Space"},
    {130, "Tempo +/-", "+/-"},
    {146, "Key shift +/-", "Up/Down arrows"},
    {162, "Select repeat mode", "R"},
    {178, "Activate/deactivate loop", "L"},
    {194, "Clear loop", "C"},
    {210, "Select precount mode", "P"},
    {226, "Show mixer", "M"},
    {242, "Show session notes", "N"},
    {258, "Show/hide reference tones", "T"},
    {274, "Mute", "U"},
    {306, "Undo", "Ctrl+Z"},
    {322, "Redo", "Ctrl+Y"},
    {338, "History", "H"},
    {370, "Cut chords", "Ctrl+X"},
    {386, "Copy chords", "Ctrl+C"},
    {402, "Paste chords", "Ctrl+V"},
    {418, "Select all chords on page", "Ctrl+A"},
    {434, "Delete selected chords", "Del"},
    {466, "Close active window", "Esc"},
};

} // namespace

void showOptionsPage(DialogHost& app) {
    OptionsPage(app).run();
}

void showHotKeysPage() {
    TFdialog page(kPageHotKeys);
    // Sets up a fixed 440 x 574 page with no option bindings.
    page.beginPage(440, 574, "Hot Keys");
    for (const HotKey& k : kHotKeys) {
        page.drawPageText(25, k.y, k.action);
        page.drawPageText(225, k.y, k.key);
    }
    page.showPage("OK", "", "");
}
