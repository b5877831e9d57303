/*
 * A frameless window of faders bound straight to the fields of the core's session mix, with a
 * reset toggle per group, a custom mix menu and Close. buildMixerPanel lays the controls out
 * through ui and registers handleMixerChange as the change callback; each change resets a group or
 * names the fader moved, sends the group volumes and layers to the core, recomputes the reset
 * flags, redraws the host's faders bound to the same fields and records a history step. Key
 * presses other than Escape go on to the main window, and toggle places the window once over the
 * main window before showing or hiding it.
 */
#include "dialogs/mixerwindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "app/dialoghost.h"
#include "engine/customstylemixes.h"
#include "engine/qvhistory.h"
#include "platform/qt/keymap.h"
#include "ui/popupmenu.h"
#include "ui/theme.h"

namespace {

// Used in the menu items and in the history text.
constexpr const char* kCustomMix = "style's custom mix";

// The ids of the panel's buttons.
constexpr int kCloseButtonId = 0;
constexpr int kCustomMixButtonId = 1;

// The custom mix menu's items, in order.
enum CustomMixItem : int {
    kSaveMixItem = 0,
    kLoadMixItem = 1,
    kDeleteMixItem = 2,
};

// Built anew from the options on each call, so it follows their current values.
Theme themeOf(const DialogHost& app) {
    Theme t;
    t.whiteModel = app.engine.options.whiteModel;
    t.displayTextColor = app.engine.options.displayTextColor;
    return t;
}

} // namespace

// Compared exactly, so only values equal to these, as the resets in handleMixerChange assign,
// count as default.
bool drumsMixAtDefault(const QvSessionMix& m) {
    return m.volDrums == 0.8 && m.mixKick == 0.5 && m.mixSnare == 0.5 && m.mixHihat == 0.5 &&
           m.mixExtra == 0.5 && m.mixRide == 0.5 && m.mixCrash == 0.5 && m.mixFxCym == 0.5;
}

bool bassMixAtDefault(const QvSessionMix& m) {
    return m.volBass == 0.8;
}

bool chordsMixAtDefault(const QvSessionMix& m) {
    return m.volChords == 0.8 && m.mixA == 1.0 && m.mixB == 1.0 && m.mixC == 1.0;
}

// Each request flag is cleared so it is handled once; minimising only applies to a visible window.
// True when either request was acted on.
bool handleTitleBoxes(ShadeUI& ui, QWidget& window) {
    bool acted = false;
    if (ui.closeRequested) {
        ui.closeRequested = false;
        window.hide();
        acted = true;
    }
    if (ui.minimiseRequested) {
        ui.minimiseRequested = false;
        if (window.isVisible()) window.showMinimized();
        acted = true;
    }
    return acted;
}

TFmixer::TFmixer(DialogHost& app_, QvHistory* history_, CustomStyleMixes* mixes_, QWidget* mainWindow_)
    : ShadeWindow(ui, mainWindow_), app(app_), history(history_), mixes(mixes_), mainWindow(mainWindow_) {
    // Frameless: the title boxes are drawn by ui and answered through handleTitleBoxes.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle("Session Mixer");
    setFixedSize(kClientWidth, kClientHeight);
    // The default menu; customMixMenu treats an empty popupMenu as no choice.
    popupMenu = [](const Llist<std::string>& items, int x, int y, TColor colour) {
        return showPopupMenu(items, -1, x, y, colour);
    };
    buildMixerPanel();
}

TFmixer::~TFmixer() = default;

void TFmixer::buildMixerPanel() {
    const Theme theme = themeOf(app);
    // The global dark skin is set from the theme before ui attaches.
    shadeDarkSkin() = !theme.whiteModel;
    ui.attach(this, "Session Mixer", false, true);
    QvSessionMix& mix = app.engine.core.mix;
    const TColor normal = ui.textColour;
    const TColor dim = scaleColour(theme.dimTextColour(), theme.whiteModel ? 0.93f : 1.45f);

    ui.begin([this] { handleMixerChange(); }, nullptr);
    // Group faders at y 50, 100 high; their x is kept for the group marks.
    auto big = [&](int index, int x, const char* label, double* bound) {
        groupFaderX[index] = x;
        groupFaderY[index] = 50;
        ui.setX(x).setY(50).setHeight(100).fader(label, bound, 0, 10, -1);
    };
    // Drum faders have 4 ticks centred on 2; the layer faders 10 ticks and no centre (-1).
    auto small = [&](int x, const char* label, double* bound, int ticks, int centre) {
        ui.setX(x).setY(87).setHeight(50).fader(label, bound, 1, ticks, centre);
    };
    // The toggles are bound to the AtDefault flags; handleMixerChange takes a change of one as a
    // reset of its group.
    auto reset = [&](int x, bool* flag) {
        ui.setX(x).setY(123).setHeight(20).setWidth(20).toggle("<reset>", flag);
    };

    big(0, 29, "Drums", &mix.volDrums);
    // The dim colour covers only the drum faders and the cymbal label; the layer faders use the
    // normal colour.
    ui.textColour = dim;
    small(77, "kick", &mix.mixKick, 4, 2);
    small(119, "snare", &mix.mixSnare, 4, 2);
    small(161, "hi-hat", &mix.mixHihat, 4, 2);
    small(203, "extra", &mix.mixExtra, 4, 2);
    small(245, "ride", &mix.mixRide, 4, 2);
    small(287, "crash", &mix.mixCrash, 4, 2);
    small(329, "fx", &mix.mixFxCym, 4, 2);
    ui.setX(284).setY(66).label("cymbal");
    ui.textColour = normal;
    reset(368, &drumsAtDefault);
    big(1, 422, "Bass", &mix.volBass);
    reset(467, &bassAtDefault);
    big(2, 521, "Chords", &mix.volChords);
    small(569, "a", &mix.mixA, 10, -1);
    small(611, "b", &mix.mixB, 10, -1);
    small(653, "c", &mix.mixC, 10, -1);
    reset(692, &chordsAtDefault);

    // Group marks.
    ui.setX(243).setY(83).line(115);
    ui.setX(567).setY(83).line(115);
    ui.setX(613).setY(66).label("layer");
    for (int i = 0; i < 3; ++i) {
        // Short marks on either side of each group fader, at y 103.
        ui.setX(groupFaderX[i] - 6).setY(103).line(6);
        ui.setX(groupFaderX[i] + 33).setY(103).line(6);
    }

    // Bottom row.
    const char* mixLabel = "Music style's custom mix";
    ui.setX(24).setY(245).label(mixLabel);
    // The button stands right of the label, also where the label's font runs wider.
    int dotsX = 144;
    // Example: a label 130 px wide puts the button at 24 + 130 + 6 = 160; without a valid image it
    // stays at 144.
    if (ui.image.isValid()) {
        Canvas& c = *ui.image.canvas();
        c.font = Font{"Tahoma", -11, false, false, ui.textColour};
        dotsX = std::max(dotsX, 24 + c.textWidth(mixLabel) + 6);
    }
    ui.setX(dotsX).setY(241).setWidth(22).setHeight(22).button("...", kCustomMixButtonId);
    // Right-aligned: kClientWidth - 128 + 104 leaves 24 px to the right edge.
    ui.setX(kClientWidth - 128).setY(241).setWidth(104).setHeight(22).button("Close", kCloseButtonId);
    // The flags are set before the first present, so the toggles show the current mix.
    updateMixResetFlags();
    ui.present();
}

void TFmixer::updateMixResetFlags() {
    const QvSessionMix& mix = app.engine.core.mix;
    drumsAtDefault = drumsMixAtDefault(mix);
    bassAtDefault = bassMixAtDefault(mix);
    chordsAtDefault = chordsMixAtDefault(mix);
    ui.redrawBoundTo(&drumsAtDefault);
    ui.redrawBoundTo(&bassAtDefault);
    ui.redrawBoundTo(&chordsAtDefault);
}

void TFmixer::refreshMixer(bool force) {
    // Skipped while hidden unless forced.
    if (!force && !isVisible()) return;
    updateMixResetFlags();
    ui.drawAll();
}

void TFmixer::handleMixerChange() {
    QvCore& core = app.engine.core;
    QvSessionMix& mix = core.mix;
    if (ui.buttonClicked) {
        if (ui.clickedId == kCustomMixButtonId) customMixMenu();
        // closeFlag is acted on by mousePressEvent after the base handler returns.
        if (ui.clickedId == kCloseButtonId) closeFlag = true;
        return;
    }
    void* v = ui.changedVariable;
    if (v == nullptr) return;
    std::string step;
    bool reset = false;
    // The group's fields get the values the AtDefault tests check, so its flag comes back true
    // below.
    if (v == &drumsAtDefault) {
        mix.volDrums = 0.8;
        mix.mixKick = mix.mixSnare = mix.mixHihat = mix.mixExtra = mix.mixRide = mix.mixCrash = mix.mixFxCym =
            0.5;
        reset = true;
        step = "reset drums";
    } else if (v == &bassAtDefault) {
        mix.volBass = 0.8;
        reset = true;
        step = "reset bass";
    } else if (v == &chordsAtDefault) {
        mix.volChords = 0.8;
        mix.mixA = mix.mixB = mix.mixC = 1.0;
        reset = true;
        step = "reset chords";
    } else if (v == &mix.volDrums) {
        step = "adjust drums volume";
    } else if (v == &mix.volBass) {
        step = "adjust bass volume";
    } else if (v == &mix.volChords) {
        step = "adjust chords volume";
    } else if (v == &mix.mixA) {
        step = "adjust volume of layer a";
    } else if (v == &mix.mixB) {
        step = "adjust volume of layer b";
    } else if (v == &mix.mixC) {
        step = "adjust volume of layer c";
    } else if (v == &mix.mixKick) {
        step = "adjust velocity of kick drum";
    } else if (v == &mix.mixSnare) {
        step = "adjust velocity of snare drum";
    } else if (v == &mix.mixHihat) {
        step = "adjust velocity of hi-hat";
    } else if (v == &mix.mixExtra) {
        step = "adjust velocity of extra perc.";
    } else if (v == &mix.mixRide) {
        step = "adjust velocity of ride cymbal";
    } else if (v == &mix.mixCrash) {
        step = "adjust velocity of crash cymbal";
    } else if (v == &mix.mixFxCym) {
        step = "adjust velocity of fx cymbal";
    } else {
        // A change to any other variable leaves without sending, redrawing or history.
        return; // not one of ours
    }
    // The drum levels scale each drum note as it plays: nothing to send for them.
    if (reset || v == &mix.volDrums || v == &mix.volBass || v == &mix.volChords || v == &mix.mixA ||
        v == &mix.mixB || v == &mix.mixC)
        core.applyMix(core.masterVolume(), false);
    // Recomputed after every change: moving kick off 0.5 makes drumsAtDefault false.
    updateMixResetFlags();
    ui.drawAll();
    // The main window's faders bound to the same group volumes follow.
    app.host.redrawBoundTo(&mix.volDrums);
    app.host.redrawBoundTo(&mix.volBass);
    app.host.redrawBoundTo(&mix.volChords);
    app.followMixChange();
    if (history) history->record("Mixer - " + step, true);
}

void TFmixer::customMixMenu() {
    const int style = app.currentStyle();
    const bool has = mixes != nullptr && mixes->hasMix(style);
    Llist<std::string> items(0, 1, true);
    items.add(std::string("Save actual mix as ") + kCustomMix);
    // Load and Delete get an "@" prefix when the current style has no stored mix, and Delete also
    // a "-", as markers for the menu.
    items.add(std::string(has ? "" : "@") + "Load " + kCustomMix);
    items.add(std::string(has ? "-" : "-@") + "Delete " + kCustomMix);
    const TColor colour = scaleColour(themeOf(app).dimTextColour(), 0.95f);
    // The menu opens 150 px right of the window's left and 31 px above its bottom; without a menu
    // function the choice is -1 and nothing happens.
    const int choice = popupMenu ? popupMenu(items, x() + 150, y() + height() - 31, colour) : -1;
    QvCore& core = app.engine.core;
    if (mixes != nullptr) {
        if (choice == kSaveMixItem) {
            mixes->storeCurrentMix(core.mix, style);
        } else if (choice == kLoadMixItem && mixes->hasMix(style)) {
            mixes->applyMix(style, core.mix);
            // Forced, so the faders show the loaded mix whether or not the window counts as
            // visible.
            refreshMixer(true);
            core.applyMix(core.masterVolume(), false);
            app.host.redrawBoundTo(&core.mix.volDrums);
            app.host.redrawBoundTo(&core.mix.volBass);
            app.host.redrawBoundTo(&core.mix.volChords);
            app.followMixChange();
            if (history) history->record(std::string("Mixer - load ") + kCustomMix, false);
        } else if (choice == kDeleteMixItem && mixes->hasMix(style)) {
            mixes->removeMix(style);
        }
    }
    // Repainted after any choice, including none.
    app.repaintStyleSelector();
    // The release went to the menu: the button's pressed look ends here.
    ui.mouseUp();
}

void TFmixer::mousePressEvent(QMouseEvent* event) {
    ShadeWindow::mousePressEvent(event);
    handleTitleBoxes(ui, *this);
    if (closeFlag) closeForm();
}

void TFmixer::closeForm() {
    closeFlag = false;
    ui.mouseUp(); // no fader stays grabbed by a window that is gone
    hide();
}

void TFmixer::keyPressEvent(QKeyEvent* event) {
    // Escape closes the mixer even with a main window; other keys go to the main window as a copy,
    // and only without one does keyDown get them, with unmapped keys (vk 0) dropped.
    const int vk = qtKeyToVk(event->key(), event->modifiers());
    if (vk == vk::Escape) {
        closeForm();
        return;
    }
    if (mainWindow != nullptr) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
        QCoreApplication::sendEvent(mainWindow, &copy);
        return;
    }
    if (vk == 0) return;
    app.keyDown(vk, (event->modifiers() & Qt::ControlModifier) != 0,
                (event->modifiers() & Qt::ShiftModifier) != 0);
}

void TFmixer::keyReleaseEvent(QKeyEvent* event) {
    if (mainWindow == nullptr) return;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
    QCoreApplication::sendEvent(mainWindow, &copy);
}

void TFmixer::hideEvent(QHideEvent* event) {
    // Any hiding, including the title close box, clears a pending close.
    closeFlag = false;
    ShadeWindow::hideEvent(event);
}

void TFmixer::toggle() {
    // Visible and not minimised hides the window; a minimised one is restored instead.
    if (isVisible() && !isMinimized()) {
        closeForm();
        return;
    }
    // Placed only on the first showing; later showings keep the window where it was.
    if (notYetPlaced) {
        notYetPlaced = false;
        if (mainWindow != nullptr) {
            const QRect main = mainWindow->frameGeometry();
            // Centred horizontally over the main window, 37 px above its frame's top.
            int left = main.left() + (main.width() - width()) / 2;
            int top = main.top() - 37;
            // Kept on the screen, so that the title bar stays in reach.
            QScreen* screen = mainWindow->screen();
            if (screen != nullptr) {
                const QRect area = screen->availableGeometry();
                // The max keeps the upper bound from falling below the lower when the window is
                // larger than the screen; an area 0..1919 with width 700 allows left 0..1220.
                left = std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - width()));
                top = std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - height()));
            }
            move(left, top);
        }
    }
    // Without memory for its picture or window the mixer is not shown (the failure is reported).
    if (!ui.image.isValid() || !imageReady()) buildMixerPanel();
    if (!ui.image.isValid() || !imageReady()) return;
    refreshMixer(true);
    // A minimised window is restored before it is shown, raised and activated.
    if (isMinimized()) showNormal();
    show();
    ui.present();
    raise();
    activateWindow();
}
