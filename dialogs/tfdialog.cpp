/*
 * Builds and runs the dialog pages. Each TFdialog draws a frame, a title and its page's
 * decorations into its own image, adds widgets, copies the image to the window, then blocks in
 * showPage until closePage sets closed_. A static list of pages whose wait is running lets
 * topDialogPage, isDialogVisible and closeDialogPages see the stack: showPage pushes the page and
 * removes it when its wait ends, and the destructor removes it too. Input handlers feed the
 * controls, the bottom buttons and the page's callbacks; any callback may close the page, so
 * handlers read closed_ again after each call-out.
 */
#include "dialogs/tfdialog.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "app/utilities.h"
#include "engine/options.h"
#include "engine/qvcore.h"
#include "foundation/strutil.h"
#include "platform/qt/font.h"
#include "platform/qt/keymap.h"
#include "ui/geometry.h"
#include "ui/modalloop.h"

namespace {

// The pages whose wait is running, oldest first.
std::vector<TFdialog*>& openPages() {
    // One list for all pages, built on first use. It holds plain pointers that each page takes out
    // of the list itself.
    static std::vector<TFdialog*> pages;
    return pages;
}

// Builds the QColor from the TColor's three channel extractors.
QColor qcolour(TColor c) {
    return QColor(colourRed(c), colourGreen(c), colourBlue(c));
}

// Corners are inclusive, so the +1 turns them into the bounds given to fillRect; an inverted box
// draws nothing.
void fillBox(Canvas& c, int left, int top, int right, int bottom, TColor colour) {
    if (right < left || bottom < top) return;
    c.brush = {colour, false};
    c.fillRect({left, top, right + 1, bottom + 1});
}

// One-pixel row at y from x0 to x1, both ends included.
void hline(Canvas& c, int x0, int x1, int y, TColor colour) {
    fillBox(c, x0, y, x1, y, colour);
}

} // namespace

DialogServices& dialogServices() {
    static DialogServices services;
    return services;
}

// Returns an invalid empty QSize when there is neither a hook nor a primary screen; beginPage then
// leaves the window where it is.
QSize dialogScreenSize() {
    const DialogServices& s = dialogServices();
    if (s.screenSize) return s.screenSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().size();
    return {};
}

// An index out of range, such as -1 for "no choice", gives an empty text instead of reaching
// list.at.
std::string slotItem(const Llist<std::string>& list, int index) {
    if (index < 0 || index >= list.count()) return {};
    return list.at(index);
}

// Walks newest to oldest and skips pages already closed whose wait has not yet unwound, so a
// closed message box does not hide the page under it.
TFdialog* topDialogPage() {
    std::vector<TFdialog*>& pages = openPages();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        if (!(*it)->isClosed()) return *it;
    return nullptr;
}

// Counts any listed page that is visible, closed or not.
bool isDialogVisible() {
    for (TFdialog* page : openPages())
        if (page->isVisible()) return true;
    return false;
}

int currentDialogPageId() {
    TFdialog* top = topDialogPage();
    return top ? top->dialogPageId : kNoPage;
}

void closeDialogPages() {
    // Iterates over a copy of the list. closePage only marks each page; each wait then sees
    // closed_ on its next check and returns -1.
    const std::vector<TFdialog*> pages = openPages();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) (*it)->closePage(-1);
}

// A frameless top-level window, modal to the whole application. Mouse tracking delivers moves
// without a button held, which the About page's link cursor needs. beginPage sets
// keepPlaybackRunning again.
TFdialog::TFdialog(int pageId) : dialogPageId(pageId) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(makeQFont(Font{})); // the form's 11 px type, which its edit, memo and list take on
    scContext.aaPen = &aaPen;
    scContext.uiReady = true;
    // A -1 rect marks a bottom-button slot as unused; mouseReleaseEvent skips those.
    bottomButtonRects.fill({-1, -1, -1, -1});
    keepPlaybackRunning = pageId != kPageReferenceTones;
}

// Removes this page from the open list in case it is destroyed while still listed.
TFdialog::~TFdialog() {
    std::vector<TFdialog*>& pages = openPages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
    restoreMainDrawing();
}

void TFdialog::tickPlayback() {
    if (keepPlaybackRunning) modalLoop().tick(false);
}

// Created hidden on first use; styleControls later shows it only on the pages that use it. The
// event filter sends its Enter and Esc keys to the page.
QLineEdit* TFdialog::Esequence() {
    if (!edit_) {
        edit_ = new QLineEdit(this);
        edit_->hide();
        edit_->move(24, 70);
        edit_->setFixedHeight(22);
        edit_->installEventFilter(this);
    }
    return edit_;
}

QPlainTextEdit* TFdialog::Mnotes() {
    if (!memo_) {
        memo_ = new QPlainTextEdit(this);
        memo_->hide();
        memo_->move(24, 52);
        memo_->installEventFilter(this);
    }
    return memo_;
}

QListWidget* TFdialog::Llistbox() {
    if (!list_) {
        list_ = new QListWidget(this);
        list_->hide();
        list_->move(24, 52);
        list_->installEventFilter(this);
        // A click reports the row. A double click ends the page with result 0, the same as the
        // first bottom button.
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            if (onListClick) onListClick(list_->row(item));
        });
        connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { closePage(0); });
    }
    return list_;
}

// Takes the look from the options when they are set, otherwise keeps the theme's own. It then
// picks the page colours: fixed ones for About, light ones for the white model, dark ones
// otherwise. Finally it aims the widget context at the image and sets the control colours, where
// About shares the white model's.
void TFdialog::selectDialogDrawing() {
    const Options* options = dialogServices().options;
    if (options) {
        theme.whiteModel = options->whiteModel;
        theme.displayTextColor = options->displayTextColor;
    }
    if (dialogPageId == kPageAbout) {
        pageBackground = 0xF0F0F0;
        pageTextColour = 0x000000;
    } else if (theme.whiteModel) {
        pageBackground = 0xE8E8E8;
        pageTextColour = 0x505050;
    } else {
        pageBackground = 0x505050;
        pageTextColour = 0x88AEBE;
    }
    pageLineColour = scaleColour(pageTextColour, 0.8f);
    scContext.scTarget = &dialogImage;
    scContext.scCanvas = &canvas();
    scContext.scFaceColour = theme.whiteModel || dialogPageId == kPageAbout
                                 ? RGB(214, 214, 214)
                                 : scaleColour(pageBackground, 1.3f);
    scContext.scTextColour =
        theme.whiteModel || dialogPageId == kPageAbout ? RGB(40, 40, 40) : scaleColour(pageTextColour, 1.1f);
    scContext.scLedColour = theme.controlHighlightColour();
    scContext.scBoxColour = theme.whiteModel || dialogPageId == kPageAbout
                                ? RGB(150, 190, 235)
                                : scaleColour(theme.displayTextColour(-1), 0.75f);
}

// Also drops any grabbed fader, so a drag cannot outlive the page.
void TFdialog::restoreMainDrawing() {
    scContext.scTarget = nullptr;
    scContext.scCanvas = nullptr;
    if (scContext.grabbedFader != nullptr) scContext.grabbedFader = nullptr;
}

// Draws nothing while the image has no bitmap. The clip is cleared first so that the whole picture
// lands on the window.
void TFdialog::present() {
    if (!dialogImage.isValid() || dialogImage.bitmap() == nullptr) return;
    Canvas& c = canvas();
    c.clearClip();
    c.draw(0, 0, *dialogImage.bitmap());
}

// The first result wins: a button click followed by Esc keeps 0. showPage clears closed_ when the
// page is shown again.
void TFdialog::closePage(int result) {
    if (closed_) return;
    dialogResult = result;
    closed_ = true;
}

// Mixes each pixel of column x with a near-black at weight 0.6, skipping negative pixel values.
void TFdialog::darkSeam(int x, int h) {
    for (int y = 0; y < h; ++y) {
        const TColor p = dialogImage.pixel(x, y);
        if (p < 0) continue;
        dialogImage.canvas()->setPixel(x, y, mixColours(p, 0x141414, 0.6f));
    }
}

// Draws a 7-pixel column from x0 to x0+6: a lighter top row, the body in p, and a gradient from
// rows h-64 to h-57 into p2 that lines up with drawFrame's bottom band. For h = 160, the upper
// body ends at row 95, the gradient covers rows 96 to 103, p2 fills rows 104 to 158, and row 159
// is the darker last row.
void TFdialog::drawPillar(int x0, int h, TColor p, TColor p2) {
    if (dialogImage.canvas() == nullptr) return;
    Canvas& c = *dialogImage.canvas();
    const int x1 = x0 + 6;
    hline(c, x0, x1, 0, scaleColour(p, 1.15f));
    fillBox(c, x0, 1, x1, 23, p);
    drawGradient(c, x0, 24, x1, 31, scaleColour(p, 0.85f), p, false);
    fillBox(c, x0, 32, x1, h - 65, p);
    drawGradient(c, x0, h - 64, x1, h - 57, p, p2, false);
    fillBox(c, x0, h - 56, x1, h - 2, p2);
    hline(c, x0, x1, h - 1, scaleColour(p2, 0.85f));
}

// About gets a white face with a black frame. Every other page gets its background, a two-row seam
// under the title bar at rows 24 and 25, and a 56-row darker band behind the buttons (not on
// message boxes). The page's own decorations, the pillars and the title follow.
void TFdialog::drawFrame(int w, int h, const std::string& title) {
    if (dialogImage.canvas() == nullptr) return; // no memory for the picture: the page is not shown
    Canvas& c = *dialogImage.canvas();
    const TColor b = pageBackground;
    if (dialogPageId == kPageAbout) {
        dialogImage.fill(0xFFFFFF);
        c.pen = {0x000000, false};
        c.brush = {0x000000, false}; // a frame is drawn with the brush
        c.frameRect({0, 0, w, h});
        c.brush = {0, true};
        drawGradient(c, 2, 2, w / 2, 80, 0xD0C0C0, 0xFFFFFF, false);
        return;
    }
    dialogImage.fill(b);
    hline(c, 0, w - 1, 24, scaleColour(b, 0.9f));
    hline(c, 0, w - 1, 25, scaleColour(b, 1.15f));
    if (dialogPageId != kPageMessageBox) {
        drawGradient(c, 0, h - 64, w - 1, h - 57, b, scaleColour(b, 0.85f), false);
        fillBox(c, 0, h - 56, w - 1, h - 1, scaleColour(b, 0.85f));
    }
    hline(c, 0, w - 1, h - 1, scaleColour(b, 0.75f));

    const TColor mixedText = mixColours(b, pageTextColour, 0.25f);
    if (dialogPageId == kPageReferenceTones) {
        // The rounded panel and the "use keys" hint with an up box and a down box. Each arrow is
        // four rows that widen by 2 each step: the up arrow spans 102..102 at top+5 and 99..105 at
        // top+8.
        drawRoundRectAA(aaPen.setTarget(&dialogImage), c, 250, 38, 126, h - 113, 5,
                        scaleColour(b, theme.whiteModel ? 0.935f : 1.13f), b);
        const TColor hint = scaleColour(theme.dimTextColour(), 1.15f);
        c.font = Font{};
        c.font.color = hint;
        c.textOut(76, 128, "use");
        c.textOut(113, 128, "keys");
        c.pen = {hint, false};
        c.brush = {hint, false}; // the boxes are framed with the brush
        for (int top : {120, 137}) {
            c.frameRect({96, top, 96 + 13, top + 15});
            const bool up = top == 120;
            for (int i = 0; i < 4; ++i) {
                const int y = up ? top + 5 + i : top + 9 - i;
                hline(c, 102 - i, 102 + i, y, hint);
            }
        }
    } else if (dialogPageId == kPageAccompaniment) {
        // A filled circle centred at (248, 165) with radius 7, holding a centred bold "?".
        // helpRect spans 241..255 by 158..172 for the page's click handling.
        aaPen.setTarget(&dialogImage).setColour(mixedText).circle(248, 165, 7, true);
        c.font = Font{};
        c.font.bold = true;
        c.font.color = pageTextColour;
        c.textOut(248 - c.textWidth("?") / 2, 165 - c.textHeight("?") / 2, "?");
        helpRect = {241, 158, 255, 172};
    } else if (dialogPageId == kPageSoundTest && dialogServices().soundTestPicture != nullptr) {
        // The picture is a grey-level mask on black: tinted, then added to the dark page (table 3,
        // a screen blend) or taken from the light one (table 7), so that its black leaves the page
        // as it is.
        Limage picture;
        picture.assign(*dialogServices().soundTestPicture);
        BlitArgs a;
        a.source = &picture;
        a.target = &dialogImage;
        a.x = 26;
        a.y = 30;
        a.tint = 0x84B0B0;
        a.tintTable = 13;
        a.table = theme.whiteModel ? 7 : 3;
        Limage::blitTintedBlend(a);
    }

    // The side pillars and their seams.
    const bool white = theme.whiteModel;
    // Red stays at 192. The white model gives grey 192,192,192; the dark one scales green and blue
    // to 192, 176, 138 (192 × 0.92 = 176.64 and 192 × 0.72 = 138.24, truncated).
    const TColor p = RGB(192, truncToInt(192 * (white ? 1.0 : 0.92)), truncToInt(192 * (white ? 1.0 : 0.72)));
    // A message box has no bottom band, so its pillars keep one colour all the way down.
    const TColor p2 = dialogPageId == kPageMessageBox ? p : scaleColour(p, 0.85f);
    drawPillar(0, h, p, p2);
    drawPillar(w - 7, h, p, p2);
    // Columns 0 and 6 are the left pillar's edges and 7 is the first page column; w-7 and w-1 are
    // the right pillar's edges.
    for (int x : {0, 6, 7, w - 7, w - 1}) darkSeam(x, h);

    // The title bar.
    fillBox(c, 9, 2, w - 8 - (white ? 0 : 1), 23, scaleColour(b, white ? 1.07f : 1.2f));
    const TColor accent = scaleColour(theme.displayTextColour(-1), 0.84f);
    c.font = Font{};
    c.font.height = -17;
    c.font.color = scaleColour(accent, white ? 0.8f : 1.25f);
    // The clip stops a long title at the right pillar.
    c.setClipRect({9, 0, w - 8, 24});
    c.textOut(16, 1, title);
    c.clearClip();
    c.font = Font{};
    if (dialogPageId == kPageTranspose) {
        const TColor sep = mixColours(b, pageTextColour, 0.35f);
        hline(c, 25, w / 2 - 16, 72, sep);
        hline(c, w / 2 + 16, w - 25, 279, sep);
    }
}

// Shows each control that exists only on its own pages. The memo and the list keep equal side
// margins and leave 88 rows at the bottom: at (24, 52) in a 500×300 page, a box is 452 wide and
// 160 high.
void TFdialog::styleControls() {
    const bool white = theme.whiteModel;
    if (edit_) {
        const bool shown = dialogPageId == kPagePageSequence || dialogPageId == kPageSessionLinks;
        edit_->setVisible(shown);
        // The page sequence takes 80 characters, a link as many as a session file keeps of it (at
        // most three bytes a character), or a longer text read from a file whole.
        const int length = static_cast<int>(edit_->text().size());
        // The limit is never below the current length, because setMaxLength cuts longer text.
        edit_->setMaxLength(dialogPageId == kPagePageSequence ? std::max(80, length)
                                                              : std::max(kMaxLinkBytes / 3, length));
        edit_->move(24, dialogPageId == kPageSessionLinks ? 90 : 70);
        QPalette pal = edit_->palette();
        pal.setColor(QPalette::Base, qcolour(theme.displayTextColour(-1)));
        pal.setColor(QPalette::Text, Qt::black);
        edit_->setPalette(pal);
    }
    const int w = width(), h = height();
    auto styleBox = [&](QWidget* box, bool shown) {
        box->setVisible(shown);
        box->resize(std::max(1, w - 2 * box->x()), std::max(1, h - box->y() - 88));
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, white ? Qt::white : qcolour(0x404040));
        pal.setColor(QPalette::Text, white ? Qt::black : qcolour(theme.themeShadeColour()));
        box->setPalette(pal);
    };
    if (memo_) styleBox(memo_, dialogPageId == kPageTextList);
    if (list_) {
        styleBox(list_, dialogPageId == kPageHistory || dialogPageId == kPagePresetProgressions);
        if (dialogPageId == kPagePresetProgressions) {
            list_->setFlow(QListView::TopToBottom);
            list_->setWrapping(true);
            list_->setResizeMode(QListView::Adjust);
            // Three columns: a 452-wide list gives cells (452 − 4) / 3 = 149 wide and 16 high.
            list_->setGridSize(QSize(std::max(1, (list_->width() - 4) / 3), 16));
        }
    }
}

// Resets the per-page state, sizes the window, and either keeps reopenPosition or centres the
// window on the screen. It then allocates the image, draws the frame, and clears the widgets and
// slot items. The row functions must come after this call, or their widgets would be cleared.
void TFdialog::beginPage(int width, int height, const std::string& title) {
    linkRect = {-1, -1, -1, -1};
    tabRects.clear();
    selectedLinkTab = 0;
    keepPlaybackRunning = dialogPageId != kPageReferenceTones;
    width = std::max(1, width);
    height = std::max(1, height);
    begun_ = true;

    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setFixedSize(width, height);
    if (reopenPosition) {
        move(*reopenPosition);
    } else {
        const QSize screen = dialogScreenSize();
        // A 500×124 page on a 1920×1080 screen goes to (710, 478).
        if (screen.isValid()) move((screen.width() - width) / 2, (screen.height() - height) / 2);
    }
    dialogImage.setSize(width, height, true);
    tickPlayback();
    selectDialogDrawing();
    drawFrame(width, height, title.empty() ? std::string(kApplicationTitle) : title);
    styleControls();
    controls.clear();
    bottomButtonRects.fill({-1, -1, -1, -1});
    bottomButtonTexts.fill({});
    for (Llist<std::string>& items : slotItems) items.clear();
    tickPlayback();
}

int TFdialog::showPage(const std::string& text1, const std::string& text2, const std::string& text3) {
    if (running_) return -1; // this page is already waiting: a second wait on it would share its state
    // A page shown without beginPage gets a 500×124 frame with the application title.
    if (!begun_) beginPage(500, 124, "");
    if (!dialogImage.isValid() || !imageReady()) {
        // Memory for the page's picture or window could not be had (the failure is reported): the page
        // is not shown and ends as closed.
        restoreMainDrawing();
        dialogResult = -1;
        return dialogResult;
    }
    tickPlayback();
    const int w = dialogImage.width(), h = dialogImage.height();
    if (!text1.empty()) {
        // Up to three 104-wide buttons 112 apart, right-aligned; pages below About keep 9 more
        // pixels off the right pillar. Each empty text moves x0 112 to the right: with w = 500 and
        // one button, x0 = 500 − 343 − 9 + 224 = 372, and the button spans 372..476.
        int x0 = w - 343 - (dialogPageId < kPageAbout ? 9 : 0);
        if (text2.empty()) x0 += 112;
        if (text3.empty()) x0 += 112;
        const std::string texts[3] = {text1, text2, text3};
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && texts[i].empty()) continue;
            const int index = addPushButton(x0 + 112 * i, h - 48, 104, texts[i], false);
            // Recorded so that mouseReleaseEvent can turn the pressed button into result i.
            bottomButtonRects[i] = controls.buttons.at(index).rect;
            bottomButtonTexts[i] = texts[i];
        }
    }
    controls.drawAll();
    tickPlayback();
    present();

    // A page shown again starts open. Pushing it onto the list makes it the top page.
    dialogResult = -1;
    closed_ = false;
    running_ = true;
    openPages().push_back(this);
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
    keyGate_.open();
    // One pump shows the window before onShown runs. If that pump already closed the page, onShown
    // is skipped.
    modalLoop().pumpEvents();
    if (!closed_ && onShown) onShown();
    waitUntilClosed();
    keyGate_.close();
    // running_ is cleared before hide, so hideEvent does not treat this hide as one that ends the
    // page.
    running_ = false;
    hide();
    std::vector<TFdialog*>& pages = openPages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
    restoreMainDrawing();
    return dialogResult;
}

void TFdialog::waitUntilClosed() {
    bool first = true;
    // The first check runs no pass. eachPass may close the page itself, so closed_ is read again
    // after it.
    auto done = [&] {
        if (closed_) return true;
        if (!first && eachPass) eachPass();
        first = false;
        return closed_;
    };
    bool finished;
    if (keepPlaybackRunning) {
        // runModalLoop returns false when the wait was aborted rather than finished.
        finished = runModalLoop(done);
    } else {
        // Without playback ticks (the reference tones own the sound while their page shows).
        ModalLoop& loop = modalLoop();
        finished = false;
        for (;;) {
            if (done()) {
                finished = true;
                break;
            }
            if (loop.abortWaits()) break;
            loop.pumpEvents();
            if (done()) {
                finished = true;
                break;
            }
            if (loop.abortWaits()) break;
            loop.sleepMs(10); // the passes keep the page's 10 ms tone timer
        }
    }
    if (!finished) {
        // The program is quitting: the page ends as closed.
        closed_ = true;
        dialogResult = -1;
    }
}

// Returns -1 for a slot out of range, a point outside the box, no popup service, or no items. The
// menu opens at the box's bottom edge, 5 pixels left of it and 10 wider. popupOpen_ makes presses
// during the menu only close it. Any answer outside the items becomes -1.
int TFdialog::openSelectorPopup(int x, int y, const Llist<std::string>& items, int slot) {
    if (slot < 0 || slot >= kSlotCount) return -1;
    const ScValueBox& box = selectorSlots[slot];
    if (!ScValueBox::hitTest(box, x, y, -1)) return -1;
    DialogServices& s = dialogServices();
    if (!s.showPopupMenu || items.count() == 0) return -1;
    const QPoint at = mapToGlobal(QPoint(box.rect.Left - 5, box.rect.Bottom));
    const int boxWidth = box.rect.Right - box.rect.Left;
    popupOpen_ = true;
    const int chosen =
        s.showPopupMenu(items, -1, at.x(), at.y(), scaleColour(theme.dimTextColour(), 0.95f), boxWidth + 10);
    popupOpen_ = false;
    // The page is activated again only while it is still showing and open.
    if (isVisible() && !closed_) activateWindow();
    return chosen >= 0 && chosen < items.count() ? chosen : -1;
}

// onKeyDown sees every key first. Otherwise Enter gives 0, except on the text-list page, and Esc
// gives -1.
void TFdialog::handleKey(int key, bool ctrl, bool shift) {
    if (closed_) return;
    if (onKeyDown && onKeyDown(key, ctrl, shift)) return;
    if (key == vk::Return && dialogPageId != kPageTextList)
        closePage(0);
    else if (key == vk::Escape)
        closePage(-1);
}

void TFdialog::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    // Qt keys become the program's virtual key codes. The event is always accepted, so it is not
    // passed to the parent.
    handleKey(qtKeyToVk(event->key(), m), m & Qt::ControlModifier, m & Qt::ShiftModifier);
    event->accept();
}

bool TFdialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the page's own edit, memo and list are checked. Enter and Esc handled
    // here are consumed.
    if (event->type() == QEvent::KeyPress && (watched == edit_ || watched == memo_ || watched == list_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = qtKeyToVk(key->key(), key->modifiers());
        // The edit box and the list pass Enter and Esc to the page; the memo keeps Enter.
        const bool enter = code == vk::Return && watched != memo_;
        if (enter || code == vk::Escape) {
            handleKey(code, key->modifiers() & Qt::ControlModifier, key->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return WindowSurface::eventFilter(watched, event);
}

// While a popup is open, a press only closes it. A left press goes first to the widgets and then
// to the first slot that has items and whose box is hit, and that ends the press. Next comes
// onMouseDown, and then a drag of the title bar, except on About.
void TFdialog::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (closed_) return;
    DialogServices& s = dialogServices();
    if (popupOpen_ || (s.popupMenuVisible && s.popupMenuVisible())) {
        if (s.closePopupMenu) s.closePopupMenu();
        return;
    }
    const int x = event->position().toPoint().x(), y = event->position().toPoint().y();
    const int button = event->button() == Qt::LeftButton    ? mouse::Left
                       : event->button() == Qt::RightButton ? mouse::Right
                                                            : mouse::Other;
    if (button == mouse::Left) {
        void* changed = controls.mouse(x, y, true);
        if (changed != nullptr && onValueChanged) onValueChanged(changed, true);
        if (closed_) return;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (slotItems[slot].count() == 0 || !ScValueBox::hitTest(selectorSlots[slot], x, y, -1)) continue;
            const Llist<std::string> items = slotItems[slot]; // the handler may rebuild the rows
            const int chosen = openSelectorPopup(x, y, items, slot);
            if (chosen >= 0 && onSelectorClick && !closed_) onSelectorClick(slot, chosen);
            return;
        }
    }
    if (onMouseDown) onMouseDown(x, y, button);
    if (closed_) return;
    // kTitleBarHeight - 1 is row 23, so rows 0 to 23 start a drag.
    if (button == mouse::Left && y <= kTitleBarHeight - 1 && dialogPageId != kPageAbout) {
        QWindow* window = windowHandle();
        // When the system move is unavailable, the start points are recorded for the manual drag
        // in mouseMoveEvent.
        if (window != nullptr && window->startSystemMove()) return;
        dragArmed_ = true;
        dragMouse_ = event->globalPosition().toPoint();
        dragForm_ = pos();
    }
}

void TFdialog::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint p = event->position().toPoint();
    if (dialogPageId == kPageAbout) {
        // A Left below 0 means no link was drawn.
        const bool overLink = linkRect.Left >= 0 && pointInRect(p.x(), p.y(), linkRect);
        setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    if (closed_) return;
    if (event->buttons() & Qt::LeftButton) {
        // A held left button drags a widget, reported with isClick false.
        void* changed = controls.mouse(p.x(), p.y(), false);
        if (changed != nullptr && onValueChanged) onValueChanged(changed, false);
    }
    if (dragArmed_) {
        // The form follows the mouse's offset from the press: pressed at (100, 100) with the form
        // at (300, 200), a mouse at (110, 95) moves the form to (310, 195).
        const QPoint target = dragForm_ + (event->globalPosition().toPoint() - dragMouse_);
        if (target != pos()) move(target);
    }
}

void TFdialog::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The drag ends on every release, even on a closed page.
    dragArmed_ = false;
    if (closed_) return;
    const QPoint p = event->position().toPoint();
    const TRect pressed = controls.pressedRect();
    controls.releasePressed();
    // A bottom button closes the page only when the release lands inside the same button that was
    // pressed, so moving off it cancels.
    for (int i = 0; i < 3; ++i) {
        const TRect& r = bottomButtonRects[i];
        if (r.Left < 0 || !(pressed == r) || !pointInRect(p.x(), p.y(), r)) continue;
        closePage(i);
        return;
    }
    if (onMouseUp) onMouseUp(p.x(), p.y(), pressed);
}

void TFdialog::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second press is a press like the first.
    mousePressEvent(event);
}

void TFdialog::closeEvent(QCloseEvent* event) {
    // Closing the window counts as Esc: result -1.
    closePage(-1);
    event->accept();
}

void TFdialog::hideEvent(QHideEvent* event) {
    // Hidden by the program while waiting: the page ends as closed (the window system hiding it, as
    // when the program is minimised, does not end it).
    if (running_ && !event->spontaneous()) closePage(-1);
    WindowSurface::hideEvent(event);
}
