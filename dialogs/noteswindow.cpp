/*
 * Shows and edits the session's notes in a frameless, fixed-size window centred on the primary
 * screen, with a plain-text memo inside a Shade panel that has one Close button. loadNotes fills
 * the memo from the session's note lines with the loading flag set, so the change handlers neither
 * mark the memo changed nor trim it. Typing sets changed. storePending writes the memo back and
 * records one history step when the window is deactivated, hidden or closed. Each insertion is
 * noted by the contentsChange handler and trimmed in the textChanged handler by keepWithinLimits.
 * Esc closes the window whether the frame or the memo has the focus.
 */
#include "dialogs/noteswindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <utility>

#include "app/dialoghost.h"
#include "dialogs/mixerwindow.h"
#include "engine/qvcore.h"
#include "engine/qvhistory.h"
#include "platform/qt/font.h"
#include "platform/qt/keymap.h"
#include "ui/theme.h"

namespace {

constexpr int kCloseButtonId = 0; // the panel's one button

// Builds an opaque QColor from a TColor's red, green and blue components.
QColor qcolour(TColor c) {
    return QColor(colourRed(c), colourGreen(c), colourBlue(c));
}

} // namespace

TFnotes::TFnotes(DialogHost& app_, QvHistory* history_, QWidget* parent)
    : ShadeWindow(ui, parent), app(app_), history(history_) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle("Session Notes");
    setFixedSize(kClientWidth, kClientHeight);
    Mnotes = new QPlainTextEdit(this);
    Mnotes->setObjectName("Mnotes");
    Mnotes->setGeometry(24, 40, 557, 224);
    Mnotes->setFrameShape(QFrame::NoFrame);
    Mnotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Mnotes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Mnotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The memo usually has the focus and would take Esc itself, so eventFilter sees its key
    // presses first.
    Mnotes->installEventFilter(this);
    // An insertion is measured once the edit is complete (the document is not changed from inside
    // its own change notice).
    connect(Mnotes->document(), &QTextDocument::contentsChange, this, [this](int at, int, int added) {
        // Only the start of an insertion is kept. A replacement that also adds text counts as one,
        // while a pure deletion leaves insertedAt at -1.
        if (!loading && added > 0) insertedAt = at;
    });
    connect(Mnotes, &QPlainTextEdit::textChanged, this, [this] {
        if (loading) return;
        changed = true;
        // std::exchange puts insertedAt back to -1, so each insertion is trimmed only once and an
        // edit that only removed text skips the trimming.
        const int at = std::exchange(insertedAt, -1);
        if (at >= 0) keepWithinLimits(at);
    });
    // Centres on the available area. For example, on a 1920 x 1040 area at the origin the window
    // goes to (658, 350).
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    buildPanel();
}

TFnotes::~TFnotes() = default;

void TFnotes::buildPanel() {
    const bool white = app.engine.options.whiteModel;
    Theme theme;
    theme.whiteModel = white;
    theme.displayTextColor = app.engine.options.displayTextColor;
    // The skin flag is set before ui.attach so the panel is drawn dark or light to match the
    // memo's colours.
    shadeDarkSkin() = !white;
    QPalette p = Mnotes->palette();
    p.setColor(QPalette::Base, white ? QColor(255, 255, 255) : qcolour(0x404040));
    p.setColor(QPalette::Text, white ? QColor(0, 0, 0) : qcolour(theme.themeShadeColour()));
    Mnotes->setPalette(p);
    ui.attach(this, "Session Notes", false, true);
    ui.begin(
        [this] {
            // This only raises the flag; mousePressEvent calls closeForm after the press has been
            // handled.
            if (ui.buttonClicked && ui.clickedId == kCloseButtonId) closeFlag = true;
        },
        nullptr);
    // Places the button 128 px from the right edge and 48 px from the bottom, that is at (476,
    // 292) in the 604 x 340 window.
    ui.setX(width() - 128).setY(height() - 48).setWidth(104).setHeight(22).button("Close", kCloseButtonId);
    ui.present();
}

void TFnotes::keepWithinLimits(int at) {
    // A session file keeps at most kMaxNoteLines lines and kMaxNotesBytes bytes of notes (line breaks
    // not counted): what was just typed or pasted beyond them is not taken, so that nothing the window
    // shows is lost when the session is read again.
    QTextDocument* doc = Mnotes->document();
    const QString text = doc->toPlainText();
    // A positive value is the number of lines that must go.
    int extraLines = doc->blockCount() - kMaxNoteLines;
    // Counts the UTF-8 bytes without the line breaks, since each block after the first adds one
    // '\n'. For example, "ab\ncd" has 5 bytes and 2 blocks, so it counts as 4.
    qsizetype extraBytes = text.toUtf8().size() - (doc->blockCount() - 1) - kMaxNotesBytes;
    if (extraLines <= 0 && extraBytes <= 0) return;
    // Trimming runs backwards from the cursor, which stands at the end of what was just typed or
    // pasted.
    const int end = std::min(static_cast<int>(text.size()), Mnotes->textCursor().position());
    int from = end;
    while (from > at && from > 0 && (extraLines > 0 || extraBytes > 0)) {
        int n = 1;
        // A surrogate pair is stepped over whole, so no half character is left behind.
        if (from >= 2 && text.at(from - 1).isLowSurrogate() && text.at(from - 2).isHighSurrogate()) n = 2;
        from -= n;
        // A removed line break pays off one line. Any other character pays off its own UTF-8 size;
        // for example, 'é' pays 2 bytes, so an excess of 2 is settled by it alone.
        if (text.at(from) == QChar('\n'))
            --extraLines;
        else
            extraBytes -= text.mid(from, n).toUtf8().size();
    }
    // The selection from the new start to the old cursor is the part of the insertion that did not
    // fit.
    QTextCursor cut(doc);
    cut.setPosition(from);
    cut.setPosition(end, QTextCursor::KeepAnchor);
    // The earlier loading value is restored instead of being set to false.
    const bool wasLoading = loading;
    loading = true; // the cut belongs to the edit that overflowed
    cut.removeSelectedText();
    loading = wasLoading;
    QApplication::beep();
}

void TFnotes::loadNotes() {
    QStringList lines;
    // Each stored line is converted with displayText and the lines are joined with '\n'. The flags
    // keep this from counting as an edit.
    for (const std::string& line : app.engine.core.sessionNotes) lines << displayText(line);
    loading = true;
    Mnotes->setPlainText(lines.join('\n'));
    loading = false;
    changed = false;
}

void TFnotes::storeNotes() {
    Llist<std::string>& notes = app.engine.core.sessionNotes;
    notes.clear();
    const QString text = Mnotes->toPlainText();
    // An empty memo leaves no lines. Without this check, splitting "" would store one empty line.
    if (!text.isEmpty())
        for (const QString& line : text.split('\n')) notes.add(line.toStdString());
    changed = false;
}

bool TFnotes::storePending() {
    // If history is null the notes are still stored, but no undo step is recorded; the result is
    // true either way.
    if (!changed) return false;
    storeNotes();
    if (history) history->record("Edit session notes", false);
    return true;
}

void TFnotes::showNotes() {
    // Without memory for its picture or window the notes window is not shown (the failure is reported).
    if (!ui.image.isValid() || !imageReady()) buildPanel();
    if (!ui.image.isValid() || !imageReady()) return;
    // The session is read only into a hidden window, so a visible one keeps the text being typed.
    if (!isVisible()) loadNotes();
    if (isMinimized()) showNormal();
    show();
    // Presents after show so the freshly shown window has its panel painted.
    ui.present();
    raise();
    activateWindow();
    Mnotes->setFocus();
}

void TFnotes::closeForm() {
    // closeForm clears closeFlag and hides the window. hideEvent then stores any pending text, so
    // every way of closing saves it.
    closeFlag = false;
    hide();
}

void TFnotes::mousePressEvent(QMouseEvent* event) {
    ShadeWindow::mousePressEvent(event);
    // The base press runs the panel's callback, which may set closeFlag; the title-bar boxes are
    // then handled before the flag is checked.
    handleTitleBoxes(ui, *this);
    if (closeFlag) closeForm();
}

void TFnotes::keyPressEvent(QKeyEvent* event) {
    if (qtKeyToVk(event->key(), event->modifiers()) == vk::Escape) {
        closeForm();
        return;
    }
    ShadeWindow::keyPressEvent(event);
}

bool TFnotes::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Mnotes && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (qtKeyToVk(key->key(), key->modifiers()) == vk::Escape) {
            closeForm();
            return true;
        }
    }
    return ShadeWindow::eventFilter(watched, e);
}

bool TFnotes::event(QEvent* e) {
    // Deactivation stores any pending edit, so switching to the main window already records the
    // step.
    if (e->type() == QEvent::WindowDeactivate) formDeactivate();
    return ShadeWindow::event(e);
}

void TFnotes::hideEvent(QHideEvent* event) {
    storePending();
    closeFlag = false;
    ShadeWindow::hideEvent(event);
}

void TFnotes::closeEvent(QCloseEvent* event) {
    storePending();
    closeFlag = false;
    ShadeWindow::closeEvent(event);
}
