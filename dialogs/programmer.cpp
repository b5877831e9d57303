/*
 * Runs the Style Programmer: a tool window that paints into an offscreen image shown on a surface
 * that ignores the mouse, with line edits for the style's fields and a track-library list under a
 * category strip. Editing goes through ProgrammerModel, whose style is the buffer in
 * app.styleEdits. startEditing refills that buffer from the current style unless it holds
 * unwritten edits. apply marks the buffer edited and selects the style again so changes are heard.
 * Grid presses change the model at once but are applied only on mouse release (pendingApply), so a
 * drag is applied once. paintProgrammer repaints everything, or only the grid while editing cells.
 */
#include "dialogs/programmer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/dialoghost.h"
#include "app/paintutil.h"
#include "engine/harmony.h"
#include "engine/midiout.h"
#include "engine/qvcore.h"
#include "foundation/strutil.h"
#include "platform/qt/keymap.h"
#include "platform/qt/windowsurface.h"
#include "ui/geometry.h"

namespace {

constexpr TColor kGridBase = 3684408;   // dark grey
constexpr TColor kRowC = 6307904;       // the rows of the note C
constexpr TColor kStrumLine = 49407;    // orange
constexpr TColor kNoteColour = 8438015; // C, E, G and drum notes
constexpr TColor kNoteA = 16763016;     // A
constexpr TColor kNoteOther = 6316287;  // every other pitch class
constexpr TColor kNoteEnd = 57600;      // green mark at a note's end
constexpr TColor kPanelDark = 2631720;  // track panel cells
constexpr int kCellTextGap = 4;         // blank columns at least between two track panel values
constexpr TColor kSilver = 13158600;
constexpr TColor kEditBack = 4473924;

constexpr int kPanelRight = 287; // the right part starts at width - 287
// The style-field edits sit at this top and height; their captions are drawn 15 px higher, at y 2.
constexpr int kEditTop = 17;
constexpr int kEditHeight = 18;

// A track that is off is silver whatever its type. Otherwise drums, bass and all other tracks each
// get a fixed colour.
TColor trackColour(const StyleTrack& t) {
    if (t.mode == kTrackOff) return kSilver;
    if (t.type == kTrackDrums) return 11858100;
    if (t.type == kTrackBass) return 10537200;
    return 15780000;
}

bool isBlackKey(int key) {
    // Folds negative keys into 0..11 first: -1 gives 11 (white) and -2 gives 10 (black).
    switch (((key % 12) + 12) % 12) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

// The background of a grid row: the rows of C lighter, black keys darker; on a chord-code track the
// chord-code rows set apart from the pitches below them, the voices' codes brightest.
TColor gridRowColour(int row, int type) {
    const int key = row + kGridLowestKey;
    const bool codes = type == kTrackChordCodes;
    TColor base = kGridBase;
    // On a chord-code track, rows above kChordCodeAllTones start from a base at 0.4 brightness.
    if (codes && key > kChordCodeAllTones) base = scaleColour(base, 0.4f);
    TColor colour = base;
    if (isBlackKey(key)) colour = scaleColour(base, 0.8f);
    // Every twelfth row, starting at row 1, takes the C colour and overrides the black-key shade.
    if (row % 12 == 1) colour = kRowC;
    if (codes) {
        // Chord-code rows at or above kChordSplitKey are brightened by 1.2 and those below are
        // dimmed to 0.75; the voice-code rows then get their own bright colour.
        colour = scaleColour(colour, key >= kChordSplitKey ? 1.2f : 0.75f);
        if (key >= kChordCodeFirstVoice && key < kChordCodeFirstVoice + kVoicingVoices)
            colour = scaleColour(kRowC, 1.2f);
    }
    return colour;
}

// A note's colour: by its pitch class on bass and chord tracks (C, E and G; A; the others), one
// colour for drum notes and chord codes.
TColor noteColour(int key, int type) {
    const bool pitch =
        type >= kTrackBass && type <= kTrackChordCodes && (type != kTrackChordCodes || key < kChordSplitKey);
    if (!pitch) return kNoteColour;
    const int pc = key % 12;
    if (pc == 0 || pc == 4 || pc == 7) return kNoteColour;
    if (pc == 9) return kNoteA;
    return kNoteOther;
}

void fill(Canvas& c, int left, int top, int right, int bottom, TColor colour) {
    c.brush.clear = false;
    c.brush.color = colour;
    c.fillRect(TRect{left, top, right, bottom});
}

void hline(Canvas& c, int x0, int x1, int y, TColor colour) {
    c.pen.clear = false;
    c.pen.color = colour;
    c.moveTo(x0, y);
    c.lineTo(x1, y);
}

void vline(Canvas& c, int x, int y0, int y1, TColor colour) {
    c.pen.clear = false;
    c.pen.color = colour;
    c.moveTo(x, y0);
    c.lineTo(x, y1);
}

void text(Canvas& c, int x, int y, const std::string& s, int height, TColor colour, bool bold = false) {
    c.font.name = "Tahoma";
    c.font.height = -height;
    c.font.bold = bold;
    c.font.color = colour;
    c.textOut(x, y, s);
}

// One shared stylesheet is used for every line edit and list.
QString editStyle() {
    return QStringLiteral(
        "QLineEdit, QListWidget { background: #444444; color: #C0C0C0; border: 1px solid #202020;"
        " selection-background-color: #606060; font-family: 'DejaVu Sans Condensed';"
        " font-size: 11px; }"
        "QListWidget::item { padding: 0px; }"
        "QListWidget::item:selected { background: #606060; color: #FFFFFF; }");
}

} // namespace

TFprogrammer::TFprogrammer(DialogHost& app_, QWidget* parent)
    : QWidget(parent, Qt::Tool), model(&app_.styleEdits.style), app(app_) {
    setWindowTitle("Style Programmer");
    setFixedSize(kClientWidth, kClientHeight);
    setFocusPolicy(Qt::StrongFocus);
    surface = new WindowSurface(this);
    surface->setGeometry(0, 0, kClientWidth, kClientHeight);
    // The surface only displays the image; mouse input passes through it to this window's
    // handlers.
    surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    image.setSize(kClientWidth, kClientHeight, true);

    const int W = kClientWidth;
    auto makeEdit = [&](int x, int w) {
        auto* e = new QLineEdit(this);
        e->setGeometry(x, kEditTop, w, kEditHeight);
        e->setStyleSheet(editStyle());
        e->installEventFilter(this);
        return e;
    };
    EstyleName = makeEdit(W - 280, 136);
    EstyleTempo = makeEdit(W - 140, 40);
    EstyleStepsPerBeat = makeEdit(W - 96, 40);
    EstyleStepsPerBar = makeEdit(W - 52, 45);
    EarpLength = makeEdit(300, 50);
    // The length edit is moved from the style-field row to the top left, beside the "Length"
    // caption.
    EarpLength->setGeometry(300, 4, 50, kEditHeight);
    for (QLineEdit* e : {EstyleName, EstyleTempo, EstyleStepsPerBeat, EstyleStepsPerBar})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // Programmatic setText calls clear fieldsReady first, so only typing is read back into
            // the model. Typing is ignored while a popup is open.
            if (fieldsReady && !inPopup) readStyleFields();
        });
    // The clamped tempo is shown once the field is left or Enter is pressed.
    connect(EstyleTempo, &QLineEdit::editingFinished, this, [this] { showLimitedTempo(); });

    Larp = new QListWidget(this);
    // The library list runs from y 197 to 7 px above the bottom, and the one-row category strip
    // sits 3 px above it at y 172.
    Larp->setGeometry(W - 280, 197, 280 - 7, kClientHeight - 7 - 197);
    LarpCat = new QListWidget(this);
    LarpCat->setGeometry(W - 280, 197 - 3 - 22, 280 - 7, 22);
    LarpCat->setFlow(QListView::LeftToRight);
    LarpCat->setWrapping(false);
    LarpCat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LarpCat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LarpCat->setUniformItemSizes(true);
    LarpCat->setTextElideMode(Qt::ElideNone);
    // Each category cell is (273 - 4) / 5 = 53 px wide, so five fit in the strip without
    // scrolling.
    LarpCat->setGridSize(QSize((280 - 7 - 4) / 5, 18));
    for (const char* c : kLibraryCategories) LarpCat->addItem(QString::fromUtf8(c));
    for (QListWidget* l : {Larp, LarpCat}) {
        l->setStyleSheet(editStyle());
        l->installEventFilter(this);
    }
    connect(LarpCat, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseCategory(LarpCat->row(item)); });
    connect(Larp, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseLibraryRow(Larp->row(item)); });

    // The buffer is filled before the fields and grid are read from model.style.
    startEditing();
    showStyleFields();
    loadGrid();
}

TFprogrammer::~TFprogrammer() = default;

// ---------------------------------------------------------------------------------------------
// Showing and refreshing

void TFprogrammer::startEditing() {
    // Edits that are not written stay in the buffer; otherwise the window follows the current style.
    if (!app.styleEdits.edited) app.styleEdits.take(app.engine.styles);
    model.style = &app.styleEdits.style;
    // The track index is kept within 0..kStyleTrackCount-1, in case the style changed while the
    // window was hidden.
    model.currentTrack = std::clamp(model.currentTrack, 0, kStyleTrackCount - 1);
}

void TFprogrammer::showProgrammer() {
    // A visible window is only brought to the front, so its fields and grid are not reloaded.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Without memory for its picture or window the Style Programmer is not shown (the failure is
    // reported).
    if (!image.isValid()) image.setSize(kClientWidth, kClientHeight, true);
    if (!image.isValid() || !surface->imageReady()) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - kClientWidth) / 2, area.y() + (area.height() - kClientHeight) / 2);
    }
    show();
}

void TFprogrammer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every showing starts on the first library category.
    LarpCat->setCurrentRow(0);
    onShow();
}

// The buffer is taken first, since the library, fields and grid are all read from model.style.
void TFprogrammer::onShow() {
    startEditing();
    if (LarpCat->currentRow() < 0) LarpCat->setCurrentRow(0);
    fillLibrary();
    showStyleFields();
    loadGrid();
    paintProgrammer(false);
}

void TFprogrammer::refresh() {
    // Skipped while hidden, and skipped while apply is reselecting the style, so a refresh
    // arriving then does not rewrite the fields being typed into.
    if (!isVisible() || applying) return;
    onShow();
}

void TFprogrammer::showStyleFields() {
    const StyleFile& s = *model.style;
    // Setting the texts fires textChanged; with fieldsReady false, readStyleFields does not run on
    // its own values.
    fieldsReady = false;
    EstyleName->setText(QString::fromStdString(s.name));
    EstyleTempo->setText(QString::number(s.bpm));
    EstyleStepsPerBeat->setText(QString::number(s.stepsPerBeat));
    EstyleStepsPerBar->setText(QString::number(s.stepsPerBar));
    fieldsReady = true;
}

void TFprogrammer::readStyleFields() {
    // The old step counts are kept so the grid is repainted only when they change.
    const int perBeat = model.style->stepsPerBeat, perBar = model.style->stepsPerBar;
    if (model.setStyleFields(EstyleName->text().toStdString(), EstyleTempo->text().toStdString(),
                             EstyleStepsPerBeat->text().toStdString(),
                             EstyleStepsPerBar->text().toStdString()))
        apply();
    // A tempo above the range shows its limit at once (more digits cannot bring it back); one below
    // it (the first digit of a tempo being typed) once the field is left or Enter is pressed.
    if (textToInt(EstyleTempo->text().toStdString()) > kMaxTempo) showLimitedTempo();
    // The picture shows the step grid, not the name or the tempo: a full paint for every typed
    // character would hold up the keys that follow it.
    if (model.style->stepsPerBeat != perBeat || model.style->stepsPerBar != perBar) paintProgrammer(false);
}

void TFprogrammer::showLimitedTempo() {
    const QString limited = QString::number(model.style->bpm);
    // Skipped when the field already shows the model's tempo, so the text being typed is left
    // alone.
    if (EstyleTempo->text() == limited) return;
    fieldsReady = false;
    EstyleTempo->setText(limited);
    fieldsReady = true;
}

void TFprogrammer::loadGrid() {
    // The length edit is set without being read back, then the model rebuilds its cells from the
    // current track.
    fieldsReady = false;
    EarpLength->setText(QString::number(model.arp().length));
    fieldsReady = true;
    model.loadGrid();
}

void TFprogrammer::apply(bool edited) {
    // Clears any grid edit waiting for mouse release, since this apply covers it.
    pendingApply = false;
    // With edited false the style is only played again and the buffer is not marked.
    if (edited) {
        app.styleEdits.beginEdit(app.engine.core.tempoValue);
        app.styleEdits.markEdited(app.engine.styles);
    }
    applying = true;
    // applying stays set for the duration of the reselect, so refresh does nothing meanwhile.
    app.selectStyle(DialogHost::kReloadStyle, false, false, false);
    applying = false;
    ++applies;
}

// ---------------------------------------------------------------------------------------------
// Track library

void TFprogrammer::fillLibrary() {
    // Every row carries the style and track it copies; the list is built again from the library as
    // it is now, keeping its scroll position.
    const int scroll = Larp->verticalScrollBar()->value();
    // A negative current row (none selected) reads as category 0.
    library = model.libraryItems(app.engine.styles, std::max(0, LarpCat->currentRow()));
    Larp->clear();
    for (const LibraryItem& item : library) Larp->addItem(QString::fromStdString(item.text));
    Larp->verticalScrollBar()->setValue(scroll);
    app.playbackTick(); // the listing can take a while
}

void TFprogrammer::chooseCategory(int category) {
    // Rows outside the category list are ignored.
    if (category < 0 || category >= kLibraryCategoryCount) return;
    if (LarpCat->currentRow() != category) LarpCat->setCurrentRow(category);
    fillLibrary();
}

void TFprogrammer::chooseLibraryRow(int row) {
    // Does nothing while a popup is open, for out-of-range rows, or when the model copies nothing.
    if (inPopup || row < 0 || row >= int(library.size())) return;
    if (!model.copyFromLibrary(app.engine.styles, library[row])) return;
    loadGrid();
    apply();
    paintProgrammer(false);
}

// ---------------------------------------------------------------------------------------------
// Input

void TFprogrammer::mouseDown(int x, int y, bool right, bool ctrl, bool alt, bool shift) {
    if (inPopup) return;
    // A press always starts as a fresh click, so margin actions and track selection can run.
    dragging = false;
    press(x, y, right, ctrl, alt, shift);
}

void TFprogrammer::mouseMove(int x, int y, bool leftHeld, bool rightHeld, bool ctrl, bool alt, bool shift) {
    if (inPopup || (!leftHeld && !rightHeld)) return;
    dragging = true;
    // With both buttons held the left one wins: right is only true when the left is not held.
    press(x, y, !leftHeld, ctrl, alt, shift);
    dragging = false;
}

void TFprogrammer::mouseUp() {
    // Applies all the cell changes of one press or drag at once, as a single edit.
    if (pendingApply) apply();
}

void TFprogrammer::press(int x, int y, bool right, bool ctrl, bool alt, bool shift) {
    // The label margin has two actions: a right click opens the pattern operations menu, and a
    // left click replays the style.
    if (x < kLabelMargin) {
        // Margin actions act on the press alone, never again while the mouse moves.
        if (dragging) return;
        if (right)
            openOperationsMenu();
        else
            apply(false); // the style is played again as it stands
        return;
    }
    int column = 0, row = 0;
    if (ProgrammerModel::cellAt(x, y, column, row)) {
        // dragging lets the model tell a painting drag apart from a fresh press on a cell.
        if (model.gridPress(column, row, right, ctrl, alt, shift, dragging)) {
            // Heard when the mouse is released; the buffer holds an edit from now on, so that
            // nothing that selects the style meanwhile takes it back.
            app.styleEdits.beginEdit(app.engine.core.tempoValue);
            pendingApply = true;
            paintProgrammer(true);
        }
        return;
    }
    // A drag outside the grid does nothing more, so track and parameter cells change only on a
    // press.
    if (dragging) return;
    const int W = kClientWidth;
    bool repaint = false;
    for (int t = 0; t < kStyleTrackCount; ++t) {
        TRect r = ProgrammerModel::trackRowRect(t, W);
        // A press on the row of the track that is already current does not reload the grid.
        if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom && t != model.currentTrack) {
            model.selectTrack(t);
            loadGrid();
            repaint = true;
        }
    }
    int track = 0;
    TrackParam p = TrackParam::Volume;
    if (model.paramAt(x, y, W, track, p)) {
        app.playbackTick();
        // The program opens a picker grid. Other parameters step up or down, depending on the
        // right button and Ctrl, and are applied when they change.
        if (p == TrackParam::Program) {
            openProgramGrid(track);
        } else if (model.stepParam(track, p, right, ctrl)) {
            // A mode change releases the sustain pedal on all 16 MIDI channels.
            if (p == TrackParam::Mode)
                for (int ch = 0; ch < 16; ++ch) app.engine.midi.sendSustain(false, ch);
            apply();
        }
        repaint = true;
    }
    if (repaint) paintProgrammer(false);
}

void TFprogrammer::openOperationsMenu() {
    // A grid edit still waiting for release is applied before the menu runs, so it is heard and
    // marked.
    if (pendingApply) apply();
    Llist<std::string> items(0, 1, true);
    for (const PatternOperation& op : kPatternOperations) items.add(op.text);
    int chosen = -1;
    if (popupMenu) {
        // inPopup blocks mouse, key and library input while the menu is open. The host is told
        // about the menu for the duration.
        inPopup = true;
        app.markPopupMenuOpen(true);
        chosen = popupMenu(items, -1, -1000, -1000, -1, -1);
        app.markPopupMenuOpen(false);
        inPopup = false;
    }
    // A cancelled menu, or no popup function, returns without reloading or repainting.
    if (chosen < 0 || chosen >= items.count()) return;
    if (model.runOperation(kPatternOperations[chosen].tag)) apply();
    // The grid is reloaded and repainted even when the operation changed nothing.
    loadGrid();
    paintProgrammer(false);
}

void TFprogrammer::openProgramGrid(int track) {
    Llist<std::string> names(0, 1, true);
    // The picker lists all 128 General MIDI program names, indexed 0 to 127.
    for (int p = 0; p < 128; ++p) names.add(gmProgramName(p));
    int chosen = -1;
    if (popupGrid) {
        inPopup = true;
        app.markPopupMenuOpen(true);
        chosen = popupGrid(names, model.paramValue(track, TrackParam::Program), 32, 8, -1000, -1000, -1);
        app.markPopupMenuOpen(false);
        inPopup = false;
    }
    // chosen stays -1 when no grid is set or nothing is picked; setProgram decides whether
    // anything changed.
    if (model.setProgram(track, chosen)) apply();
}

bool TFprogrammer::keyDown(int vk) {
    if (inPopup) return false;
    // F1 to F4 select grid pages 0 to 3, after applying any pending grid edit.
    if (vk >= vk::F1 && vk <= vk::F1 + 3) {
        if (pendingApply) apply();
        model.selectPage(vk - vk::F1);
        loadGrid();
        paintProgrammer(false);
        return true;
    }
    if (vk == vk::F1 + 7) { // F8: the current track's notes go
        if (model.clearTrackNotes()) apply();
        loadGrid();
        paintProgrammer(true);
        return true;
    }
    if (vk == vk::Escape) {
        requestClose();
        return true;
    }
    return false;
}

bool TFprogrammer::requestClose() {
    // Guards against a second close request while the question from closeStyleEdits is still open.
    if (closing) return false;
    if (pendingApply) apply();
    closing = true;
    DialogHost::StyleEditEnd end = app.closeStyleEdits();
    closing = false;
    // When the user keeps editing, the window stays open and is repainted.
    if (end == DialogHost::StyleEditEnd::KeepEditing) {
        if (isVisible()) paintProgrammer(false);
        return false;
    }
    hide();
    return true;
}

void TFprogrammer::closeEvent(QCloseEvent* event) {
    // The question runs outside the close event; the window stays until it is answered.
    event->ignore();
    QTimer::singleShot(0, this, [this] { requestClose(); });
}

void TFprogrammer::keyPressEvent(QKeyEvent* event) {
    if (!keyDown(qtKeyToVk(event->key(), event->modifiers()))) QWidget::keyPressEvent(event);
}

bool TFprogrammer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int vk = qtKeyToVk(key->key(), key->modifiers());
        // Enter in the length field sets the pattern length and reloads the field, which shows the
        // model's value if the text was refused.
        if (watched == EarpLength && vk == vk::Return) {
            if (!inPopup && model.setPatternLength(EarpLength->text().toStdString())) apply();
            loadGrid();
            paintProgrammer(false);
            return true;
        }
        // Other keys in the edits and lists go through keyDown, so F-keys and Esc work whichever
        // child has the focus.
        if (keyDown(vk)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFprogrammer::mousePressEvent(QMouseEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    // Middle and other buttons are ignored.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    const QPoint p = event->position().toPoint();
    mouseDown(p.x(), p.y(), event->button() == Qt::RightButton, m & Qt::ControlModifier, m & Qt::AltModifier,
              m & Qt::ShiftModifier);
}

void TFprogrammer::mouseMoveEvent(QMouseEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    const QPoint p = event->position().toPoint();
    mouseMove(p.x(), p.y(), event->buttons() & Qt::LeftButton, event->buttons() & Qt::RightButton,
              m & Qt::ControlModifier, m & Qt::AltModifier, m & Qt::ShiftModifier);
}

void TFprogrammer::mouseReleaseEvent(QMouseEvent*) {
    mouseUp();
}

// ---------------------------------------------------------------------------------------------
// Painting

void TFprogrammer::present() {
    // Nothing is drawn when the image has no bitmap.
    if (image.bitmap()) surface->canvas().draw(0, 0, *image.bitmap());
}

void TFprogrammer::paintProgrammer(bool gridOnly) {
    Canvas* cp = image.canvas();
    if (!cp) return;
    Canvas& c = *cp;
    app.playbackTick();
    // Grid-only mode skips the labels, the track panel and the headers; it is used after cell
    // edits.
    if (gridOnly) {
        paintGrid(false);
        present();
        return;
    }
    const int W = kClientWidth;
    c.clearClip();
    fill(c, 0, 0, W - kPanelRight, kClientHeight, 0);
    fill(c, W - kPanelRight, 0, W, kClientHeight, kGridBase);
    // Pages are numbered from 1 for display.
    text(c, 100, 2, "Page " + intToText(model.gridPage + 1), 17, kSilver);
    // The note-count box is cleared and clipped to 161..231, so a long count cannot spill into the
    // "Length" caption.
    fill(c, 161, 7, 231, 20, 0);
    c.setClipRect(TRect{161, 7, 231, 20});
    text(c, 163, 7, intToText(model.arp().notes.count()) + " notes", 11, scaleColour(kSilver, 0.67f));
    c.clearClip();
    text(c, 256, 6, "Length", 11, scaleColour(kSilver, 0.8f));
    // Playback gets a tick between the costly stages of a full paint.
    app.playbackTick();
    paintGrid(true);
    app.playbackTick();
    paintTrackPanel();
    const TColor label = scaleColour(kSilver, 0.8f);
    text(c, W - 280, kEditTop - 15, "Style name", 11, label);
    text(c, W - 140, kEditTop - 15, "BPM", 11, label);
    text(c, W - 96, kEditTop - 15, "s/b", 11, label);
    text(c, W - 52, kEditTop - 15, "s/B", 11, label);
    present();
}

void TFprogrammer::paintGrid(bool labels) {
    Canvas& c = *image.canvas();
    c.clearClip();
    // Without labels the fill starts at kGridLeft, so the row labels stay as they are.
    fill(c, labels ? 0 : kGridLeft, kGridTop - 2, kGridLeft + kGridColumns * kCellWidth + 8,
         kGridTop + kGridRows * kCellHeight + 2, 0);
    // Pass 1: backgrounds, lines and the row labels.
    for (int row = 0; row < kGridRows; ++row) paintGridRow(row, labels);
    // Pass 2: the notes.
    for (int column = 0; column < kGridColumns; ++column)
        for (int row = 0; row < kGridRows; ++row) paintGridNote(column, row);
}

void TFprogrammer::paintGridRow(int row, bool labels) {
    Canvas& c = *image.canvas();
    const StyleTrack& track = model.track();
    const StyleFile& style = *model.style;
    const int perBeat = std::max(1, style.stepsPerBeat);
    const int perBar = std::max(1, style.stepsPerBar);
    // A strum height h marks row h + 36; a zero height gives -1, which matches no row.
    const int strumRow = track.arp.strumHeight > 0 ? track.arp.strumHeight + 36 : -1;
    const int key = row + kGridLowestKey;
    const TColor colour = gridRowColour(row, track.type);
    const TColor line = scaleColour(colour, 0.6f);
    for (int column = 0; column < kGridColumns; ++column) {
        TRect r = ProgrammerModel::cellRect(column, row);
        fill(c, r.Left, r.Top, r.Right, r.Bottom, colour);
        hline(c, r.Left, r.Right, r.Bottom - 1, line);
        const int step = model.stepOf(column);
        // Bar lines are brightened by 1.85 and beat lines by 1.25. For example, with 4 steps a
        // beat and 16 a bar, step 16 is a bar line, step 4 a beat line and step 5 a plain line.
        float f = step % perBar == 0 ? 1.85f : step % perBeat == 0 ? 1.25f : 1.0f;
        vline(c, r.Left, r.Top, r.Bottom, scaleColour(line, f));
        if (row == strumRow) hline(c, r.Left, r.Right, r.Top + kCellHeight / 2, kStrumLine);
        if (column == 0 && labels) {
            // Labels are clipped to the margin left of the grid.
            c.setClipRect(TRect{0, r.Top - 2, kGridLeft - 2, r.Bottom});
            fill(c, 0, r.Top - 2, kGridLeft - 2, r.Bottom, 0);
            text(c, 8, r.Top - 2, gridRowLabel(row), 11, scaleColour(colour, isBlackKey(key) ? 1.3f : 1.6f));
            c.clearClip();
        }
    }
}

void TFprogrammer::paintGridNote(int column, int row) {
    const ProgrammerCell& cell = model.cells[column][row];
    if (cell.empty()) return;
    Canvas& c = *image.canvas();
    const TColor colour = noteColour(row + kGridLowestKey, model.track().type);
    TRect r = ProgrammerModel::cellRect(column, row);
    // Bar height goes from 0.1 of a cell at velocity 0 to about 0.99 at 127; out-of-range
    // velocities are clamped first.
    const double barHeight = kCellHeight * (std::clamp(cell.velocity, 0, 127) * 0.9 / 128 + 0.1);
    const int top = r.Bottom - std::max(1, truncToInt(barHeight));
    // Length is in cells, capped at the grid width, and at least 1 px wide.
    const int right =
        r.Left + std::max(1, truncToInt(std::min(cell.length, double(kGridColumns)) * kCellWidth));
    // The clip keeps long notes inside the grid.
    c.setClipRect(TRect{kGridLeft, kGridTop, kGridLeft + kGridColumns * kCellWidth + 1,
                        kGridTop + kGridRows * kCellHeight});
    drawGradient(c, r.Left + 1, top, right - 1, r.Bottom - 2, colour, scaleColour(colour, 1.0f / 3), false);
    // The green end mark is drawn on every track except the drum track.
    if (model.currentTrack != kDrumTrack) c.setPixel(right - 1, top, kNoteEnd);
    c.clearClip();
}

void TFprogrammer::paintTrackCell(int t, TrackParam p) {
    Canvas& c = *image.canvas();
    const StyleTrack& track = model.style->tracks.at(t);
    TRect r = ProgrammerModel::paramRect(t, p, kClientWidth);
    fill(c, r.Left, r.Top + 1, r.Right, r.Bottom + 1, kPanelDark);
    TColor colour = track.mode == kTrackOff ? scaleColour(kSilver, 0.27f) : trackColour(track);
    // The interface font's stand-in has wider figures than the design's: a value that would run up
    // to the next cell's text is written smaller (down to 9 px, on the same baseline), so that
    // neighbouring values stay apart. Program names are only clipped.
    const std::string value = model.paramText(t, p);
    // Shrinks the text from 11 px towards 9 px while it is wider than the cell minus the gap. For
    // example, at size 9 the text is drawn at r.Top + 2.
    int size = 11;
    if (p != TrackParam::Program)
        while (size > 9 && paint::textWidth(c, value, size) > r.Right - r.Left - kCellTextGap) --size;
    const int y = r.Top + 11 - size; // the ascent shrinks with the size: one baseline
    c.setClipRect(TRect{r.Left, r.Top, r.Right, r.Bottom + 1});
    text(c, r.Left + 1, y, value, size, colour);
    c.clearClip();
}

void TFprogrammer::paintTrackPanel() {
    Canvas& c = *image.canvas();
    const int W = kClientWidth;
    const TColor caption = scaleColour(kSilver, 0.55f);
    // Header captions sit at y 33.
    const int headerTop = 17 * 0 + 33;
    static const char* const heads[kTrackParamCount] = {"Program", "Vol", "Tr", "Md", "Ty",
                                                        "L",       "BL",  "BV", "SV"};
    for (int k = 0; k < kTrackParamCount; ++k) {
        TRect r = ProgrammerModel::paramRect(0, TrackParam(k), W);
        text(c, r.Left + 1, headerTop, heads[k], 11, caption);
    }
    for (int t = 0; t < kStyleTrackCount && t < model.style->tracks.count(); ++t) {
        const StyleTrack& track = model.style->tracks.at(t);
        // Track t's row starts at 17 * (t + 1) + 33, so track 0 is at 50, under the headers.
        const int top = 17 * (t + 1) + 33;
        const bool current = t == model.currentTrack;
        fill(c, W - 280, top, W - 8, top + 15, kPanelDark);
        const TColor colour = trackColour(track);
        // A swatch at the left of the row in the track's colour, brighter for the current track.
        fill(c, W - 280, top, W - 264, top + 16, scaleColour(colour, current ? 0.8f : 0.4f));
        if (current) hline(c, W - 280, W - 8, top + 16, scaleColour(colour, 0.63f));
        // The drum track is labelled "D" and the others by their index.
        text(c, W - 276, top - 2, t == kDrumTrack ? "D" : intToText(t), 17,
             scaleColour(colour, current ? 2.0f : 1.25f));
        for (int k = 0; k < kTrackParamCount; ++k)
            if (ProgrammerModel::hasParam(t, TrackParam(k))) paintTrackCell(t, TrackParam(k));
    }
}
