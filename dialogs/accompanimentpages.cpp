/*
 * Provides four small setting pages built on TFdialog, plus helpers that turn the fade-out setting
 * into text and back and that build the auto-cymbal choices. Each page follows the same order:
 * `beginPage`, then the rows and bound check boxes are drawn, then lambdas are assigned to the
 * page's callbacks, and finally `showPage` runs it. The lambdas capture the page and its locals by
 * reference, so they are only valid while the `show…` function is running. A selector click writes
 * its choice straight into the engine's core or options, redraws the row and presents the page.
 * The Accompaniment and Fade Out pages also record an undo step through `app.recordStep`.
 */
#include "dialogs/accompanimentpages.h"

#include <algorithm>

#include "app/dialoghost.h"
#include "dialogs/settingspages.h"
#include "dialogs/tfdialog.h"
#include "engine/qvcore.h"
#include "foundation/strutil.h"
#include "platform/qt/keymap.h"
#include "ui/shadedialog.h"

namespace {

// Removes only one leading '-', so "--x" gives "-x". Empty text is returned unchanged.
std::string withoutMark(const std::string& text) {
    return !text.empty() && text[0] == '-' ? text.substr(1) : text;
}

std::string onOff(bool v) {
    return v ? "on" : "off";
}

// Both sides are upper-cased before searching. An empty `part` counts as found, because `find("")`
// returns 0.
bool containsNoCase(const std::string& text, const std::string& part) {
    return upperCase(text).find(upperCase(part)) != std::string::npos;
}

// The one text shared by `fadeOutText` and `fadeOutValue`, so the setting and its choice text
// match in both directions.
const std::string kFromLastPoint = std::string("From last ") + "Arrangement Point";

} // namespace

// The two special values are checked first, so they never reach the bar or second branches. A
// negative value counts bars: -4 gives "4 " plus the bar unit plus "s", while -1 gives no "s". Any
// other value counts seconds, so 10 gives "10 " plus the second unit. The value is widened to long
// long before it is negated, so the most negative int has a positive counterpart.
std::string fadeOutText(int v) {
    if (v == kFadeOutOff) return "Off";
    if (v == kFadeFromLastPoint) return kFromLastPoint;
    if (v < 0) {
        const long long bars = -static_cast<long long>(v);
        return std::to_string(bars) + " " + QvCore::kUnitBar + (bars >= 2 ? "s" : "");
    }
    return intToText(v) + " " + QvCore::kUnitSec;
}

// The inverse of `fadeOutText`. After the mark is stripped, "4 bars" splits at its first blank
// into the number 4 and the unit "bars". The unit matches by substring, so a plural still matches
// the bar unit, and the result is -4. Text with no blank, a number that is not positive, or an
// unknown unit gives 0.
int fadeOutValue(const std::string& choiceText) {
    const std::string text = withoutMark(choiceText);
    if (containsNoCase(text, kFromLastPoint)) return kFadeFromLastPoint;
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) return 0;
    const std::string unit = text.substr(blank + 1);
    const int number = textToInt(text.substr(0, blank));
    // The upper bound keeps every parsed number below `kFadeFromLastPoint`, so a typed count
    // cannot come back as that special value.
    if (number <= 0 || number >= kFadeFromLastPoint) return 0;
    // Bars are tested before seconds, so a unit text containing both counts as bars.
    if (unit.find(QvCore::kUnitBar) != std::string::npos) return -number;
    if (unit.find(QvCore::kUnitSec) != std::string::npos) return number;
    return 0;
}

// Starts from the core's cymbal choices and replaces item 0 with the style's own interval: 4 gives
// "Style's default: 4" and 0 gives "Style's default: off". An empty list is returned unchanged.
Llist<std::string> autoCymbalItems(int styleNthBar) {
    Llist<std::string> items = QvCore::cymbalChoices();
    const std::string first =
        std::string("Style's default: ") + (styleNthBar == 0 ? std::string("off") : intToText(styleNthBar));
    if (items.count() > 0) items.at(0) = first;
    return items;
}

// A session value of 0 means the style's interval is followed, so the box shows item 0's text. Any
// other value is shown as its number.
std::string autoCymbalText(int sessionNthBar, int styleNthBar) {
    if (sessionNthBar == 0) return autoCymbalItems(styleNthBar).at(0);
    return intToText(sessionNthBar);
}

// The check boxes are bound to core fields, so a change takes effect while the page is still open.
// Returns true only when `showPage` reports the first button, OK.
bool showAccompanimentPage(DialogHost& app) {
    QvCore& core = app.engine.core;
    TFdialog page(kPageAccompaniment);
    page.beginPage(400, 264, "Accompaniment");
    page.drawPageText(25, 50, "Auto cymbal");
    const int everyBox = page.addCheckBox(118, 50, "Every n-th bar", &core.autoCymbal);
    (void)everyBox;
    page.addCheckBox(118, 80, "On page start", &core.cymbalOnPageStart);
    // These three lines draw a bracket from the "Auto cymbal" label to both check boxes. The boxes
    // sit at y 50 and 80 and are 22 high, so their middles are at 61 and 91. The line runs right
    // to x 103, down to 91, then right to the second box at x 118.
    page.drawPageLine(88, 61, 118, 61);
    page.drawPageLine(103, 61, 103, 91);
    page.drawPageLine(103, 91, 118, 91);
    page.addCheckBox(25, 125, "Restart music style on page change", &core.restartStyleOnPageChange);
    page.addCheckBox(25, 155, "Repeat music style segment in loops", &core.rewindStyleInLoops);
    // The current style is read on every call, so each redraw reflects the style that is active at
    // that moment.
    auto styleNthBar = [&app] { return app.engine.styles.current().autoCymbal_nthBar; };
    // The box text and its slot list are refreshed together, so the list a click offers always
    // carries the current style label.
    auto drawRow = [&] {
        page.drawAutoCymbalRow(autoCymbalText(core.autoCymbal_nthBar, styleNthBar()));
        page.slotItems[kSlotAutoCymbal] = autoCymbalItems(styleNthBar());
    };
    drawRow();

    // The list is rebuilt exactly as `drawRow` builds it, so the index means the same item. Item 0
    // stores 0, meaning follow the style. Other items are parsed from their text, and a negative
    // or unparsable number is raised to 0.
    page.onSelectorClick = [&](int slot, int index) {
        if (slot != kSlotAutoCymbal) return;
        const Llist<std::string> items = autoCymbalItems(styleNthBar());
        if (index < 0 || index >= items.count()) return;
        const std::string text = withoutMark(items.at(index));
        core.autoCymbal_nthBar = index == 0 ? 0 : std::max(0, textToInt(text));
        drawRow();
        page.present();
        app.recordStep("Auto cymbal every n-th bar: " + text, true);
    };
    // The variable is identified by comparing its address with the bound core fields, and the new
    // value has already been written when this runs. An unknown address records nothing.
    page.onValueChanged = [&](void* variable, bool) {
        std::string text;
        if (variable == &core.autoCymbal)
            text = "Auto cymbal every n-th bar: " + onOff(core.autoCymbal);
        else if (variable == &core.cymbalOnPageStart)
            text = "Auto cymbal on page start: " + onOff(core.cymbalOnPageStart);
        else if (variable == &core.restartStyleOnPageChange)
            text = "Restart music style on page change: " + onOff(core.restartStyleOnPageChange);
        else if (variable == &core.rewindStyleInLoops)
            text = "Repeat music style segment in loops: " + onOff(core.rewindStyleInLoops);
        if (!text.empty()) app.recordStep(text, true);
    };
    // A left click inside the help area shows the help text in a shade dialog coloured like the
    // page. Afterwards the page is activated again, unless it was closed in the meantime.
    page.onMouseDown = [&](int x, int y, int button) {
        if (button != mouse::Left || !pointInRect(x, y, page.helpRect)) return;
        Llist<std::string> lines(0, 1, true);
        for (const char* line :
             {"If enabled, the accompaniment pattern will be synchronized to the song position whenever a "
              "loop restarts (similarly to a CD player).",
              "",
              "If disabled (default), the accompaniment pattern will loop independently (i.e. it will play "
              "its full length pattern regardless of the",
              "length of the loop). This way it is possible, for example, to define a short progression "
              "(e.g. two chords in two bars) and have an",
              "8-bar accompaniment pattern playing its full length without restarting after the first two "
              "bars every time.",
              "", ""})
            lines.add(line);
        ShadeUI colours;
        colours.faceColour = page.pageBackground;
        colours.textColour = page.pageTextColour;
        showShadeDialog(&colours, lines, false, false);
        if (!page.isClosed()) page.activateWindow();
    };
    return page.showPage("OK", "", "") == 0;
}

// A chosen item is stored through `fadeOutValue`, redrawn, and then applied through
// `updateFadeOut` before the undo step is recorded.
void showFadeOutPage(DialogHost& app) {
    QvCore& core = app.engine.core;
    TFdialog page(kPageFadeOut);
    page.beginPage(297, 160, "Fade Out");
    auto drawRow = [&] {
        page.drawFadeOutRow(fadeOutText(core.fadeOutMode));
        page.slotItems[kSlotFadeOut] = QvCore::fadeOutChoices();
    };
    drawRow();
    page.onSelectorClick = [&](int slot, int index) {
        const Llist<std::string>& items = QvCore::fadeOutChoices();
        if (slot != kSlotFadeOut || index < 0 || index >= items.count()) return;
        const std::string text = withoutMark(items.at(index));
        core.fadeOutMode = fadeOutValue(text);
        drawRow();
        page.present();
        core.updateFadeOut(true);
        app.recordStep("Fade out: " + text, false);
    };
    page.showPage("OK", "", "");
}

// These settings live in the options rather than the session, and no undo step is recorded. The
// fader's length of 50 is below 70, so `addFader` gives it 4 ticks.
void showPrecountPage(DialogHost& app) {
    Options& options = app.engine.options;
    TFdialog page(kPagePrecount);
    page.beginPage(310, 240, "Precount");
    auto drawRows = [&] {
        page.drawPrecountModeRow();
        page.drawPrecountSoundRow();
        page.drawPrecountWaitRow();
    };
    drawRows();
    page.addFader(185, 50, "Volume", &options.precountVolume, 50);
    page.onSelectorClick = [&](int slot, int index) {
        if (slot == kSlotPrecountMode) {
            options.precountMode = index;
            app.host.repaintPrecountBox();
        } else if (slot == kSlotPrecountSound) {
            options.precountSound = index;
        } else if (slot == kSlotPrecountWait) {
            // The wait row shows `precountWait + 1`, so item 0 is stored as -1 and item 3 as 2.
            options.precountWait = index - 1;
        } else {
            return;
        }
        // Every row shows its value again (a choice may have been made in any of them).
        drawRows();
        page.present();
    };
    page.showPage("OK", "", "");
}

// Selector clicks and check-box changes both end with `selectDialogDrawing`, which is called after
// the host has repainted.
void showVisualTransposePage(DialogHost& app) {
    Options& options = app.engine.options;
    TFdialog page(kPageVisualTranspose);
    page.beginPage(477, 205, "Visual Transpose");
    page.drawTransposingInstrumentRow();
    page.addCheckBox(68, 95, "Instrument selector on main display", &options.visualTranspose_selector);
    page.onSelectorClick = [&](int slot, int index) {
        if (slot != kSlotTransposingInstrument) return;
        options.visualTranspose = index;
        page.drawTransposingInstrumentRow();
        page.present();
        app.host.repaintPageArea(true);
        // The settings window's own instrument box is repainted when its hook is set. Otherwise
        // the host refreshes its panels.
        if (settingsWindowHooks().repaintTransposingInstrumentBox)
            settingsWindowHooks().repaintTransposingInstrumentBox();
        else
            app.host.refreshPanels();
        page.selectDialogDrawing();
    };
    page.onValueChanged = [&](void* variable, bool) {
        if (variable != &options.visualTranspose_selector) return;
        app.host.refreshPanels();
        page.selectDialogDrawing();
    };
    page.showPage("OK", "", "");
}
