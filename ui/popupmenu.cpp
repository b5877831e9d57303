/*
 * Shows a modal pop-up menu or grid of text items in a frameless, always-on-top Qt window and
 * returns the index of the chosen item, or -1. showPopupMenu and showPopupGrid fill a stack-local
 * TFmenu through showMenu, which calls run. In run, sizeAndPlace lays the items out and clamps the
 * window to the screen, paintMenu draws every item into an off-screen image through MenuPainter
 * and copies it to the window, and a modal loop spins until a click, a key, a click on another
 * window or a loss of activation closes the menu. While it runs, the menu filters events
 * application-wide. How it ended is kept in file-level state for lastDismissClick and
 * lastClosedByKey, and desktop queries go through a replaceable PopupDesktop.
 */
#include "ui/popupmenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "platform/qt/keymap.h"
#include "ui/geometry.h"
#include "ui/modalloop.h"

bool PopupDesktop::applicationActive() const {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool PopupDesktop::windowActive(const QWidget& window) const {
    return window.isActiveWindow();
}

TPoint PopupDesktop::cursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

// Falls back to the primary screen, and to an empty rectangle when there is no screen at all.
// Right and Bottom are exclusive: a 1920 x 1080 screen at the origin gives (0, 0, 1920, 1080).
TRect PopupDesktop::screenAt(TPoint point) const {
    QScreen* screen = QGuiApplication::screenAt(QPoint(point.x, point.y));
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    const QRect g = screen->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

namespace {

// Answers desktop queries whenever no other PopupDesktop is installed.
PopupDesktop qtDesktop;
PopupDesktop* installedDesktop = nullptr;

// Every button other than right and middle, including the extra buttons, counts as the left
// button.
int buttonCode(Qt::MouseButton button) {
    if (button == Qt::RightButton) return mouse::Right;
    if (button == Qt::MiddleButton) return mouse::Other;
    return mouse::Left;
}

// Dots every 3 px along a row, from x0 to x1 (exclusive).
void dottedLine(Canvas& c, int x0, int x1, int y, TColor colour) {
    // With x0 = 0 and x1 = 10, dots fall at 0, 3, 6 and 9.
    for (int x = x0; x < x1; x += 3) c.setPixel(x, y, colour);
}

// Paints the items of one showing of a menu into its image.
struct MenuPainter {
    Canvas& c;
    const MenuLayout& layout;
    const Theme& theme;
    bool grid;
    bool chooser; // a colour chooser: a swatch before every item
    // The index that is painted with white ink and the highlight fill; -1 means no item.
    int hovered;
    int current;       // the item with the bullet (in a menu of one column)
    TColor m;          // the menu's colour
    TColor b;          // its background
    TColor rowLine;    // between rows and between columns
    TColor lineColour; // separators and the frame

    // Where an item lies: its cell's column, row, left and top, and its content's left.
    struct Place {
        int col, row, cx, x, y;
    };

    // Paints in this order: the cell, the chooser swatch, then the marks and texts inside a clip.
    // The clip stops 5 px short of the column's right edge, so a long label cannot run into the
    // next column.
    void paintItem(int i, const MenuItem& item) const {
        const int col = layout.column(i);
        const int cx = col * layout.columnWidth;
        const Place p{col, layout.row(i), cx, cx + (item.indent ? kMenuIndent : 0),
                      layout.row(i) * layout.rowHeight};
        paintCell(i, p, item);
        if (chooser)
            drawGradient(c, p.x + 3, p.y + 3, p.x + 12, p.y + layout.rowHeight - 3,
                         scaleColour(theme.displayTextColour(i), 1.07f),
                         scaleColour(theme.displayTextColour(i), 0.67f), true);
        clipToRect(c, {p.x, p.y, cx + layout.columnWidth - 5, p.y + layout.rowHeight - 1});
        // rightInk is derived before the heading mix, so a heading's right-aligned text keeps the
        // undimmed ink.
        TColor ink = i == hovered ? 0xFFFFFF : 0;
        if (item.dimmed) ink = mixColours(b, ink, 0.27f);
        const TColor rightInk = item.rightDimmed ? mixColours(b, ink, 0.25f) : ink;
        if (item.heading) ink = mixColours(b, ink, 0.35f);
        paintMarks(i, p, item, ink);
        paintTexts(p, item, ink, rightInk);
        clearClip(c);
    }

    // The cell's shading, its lines, the lines above the item (across the whole menu) and the
    // highlight of the hovered item or a heading.
    void paintCell(int i, const Place& p, const MenuItem& item) const {
        const int cw = layout.columnWidth;
        const int rh = layout.rowHeight;
        const int group = layout.shadingGroup;
        if (grid) {
            // Shades alternating bands of `group` items, and the col * group term shifts the
            // pattern in each column. With group 3 in column 0, items 0–2 are darker (scale 0.9),
            // items 3–5 are plain and items 6–8 are darker again.
            c.brush = {(p.col * group + i) % (2 * group) < group ? scaleColour(m, 0.9f) : m, false};
            c.fillRect({p.cx + 1, p.y + 1, p.cx + cw, p.y + rh});
        }
        c.pen = {rowLine, false};
        // Lines are drawn below every row except the last and right of every column except the
        // last. The outer edges are left to the frame drawn in paintMenu.
        if (p.row != layout.rowsPerColumn - 1) {
            c.moveTo(p.cx + 1, p.y + rh);
            c.lineTo(p.cx + cw, p.y + rh);
        }
        if (p.col != layout.columns - 1) {
            c.moveTo(p.cx + cw, p.y + 1);
            c.lineTo(p.cx + cw, p.y + rh);
        }
        // A separator or a dotted line runs across the full menu width at the top of the item's
        // row, not just across its column.
        if (item.separator) {
            c.pen = {lineColour, false};
            c.moveTo(0, p.y);
            c.lineTo(layout.width, p.y);
        }
        if (item.dotted) dottedLine(c, 0, layout.width, p.y, lineColour);
        // The fill is inset 2 px from the cell lines. A heading takes a darker shade of the
        // background, and a hovered dimmed item is mixed toward the background.
        if (i == hovered || item.heading) {
            TColor fill = chooser ? 0x808080 : theme.dimTextColour();
            if (item.heading)
                fill = scaleColour(b, 0.9f);
            else if (item.dimmed)
                fill = mixColours(fill, b, 0.7f);
            c.brush = {fill, false};
            c.fillRect({p.cx + 2, p.y + 2, p.cx + cw - 1, p.y + rh - 1});
        }
    }

    // The tick and the bullet.
    void paintMarks(int i, const Place& p, const MenuItem& item, TColor ink) const {
        if (item.tick) {
            c.pen = {ink, false};
            // Each stroke of the tick is drawn twice, one pixel apart, which makes it 2 px thick.
            for (int k = 0; k < 2; ++k) {
                c.moveTo(p.x + 5, p.y + 10 + k);
                c.lineTo(p.x + 7, p.y + 12 + k);
                c.lineTo(p.x + 13, p.y + 6 + k);
            }
        }
        // Bullets appear only in a single-column menu, either for items marked with a bullet or
        // for the `current` index.
        if ((item.bullet || i == current) && layout.columns == 1) {
            c.pen = {ink, false};
            c.brush = {ink, false};
            c.ellipse(p.x + 7, p.y + 8, p.x + 12, p.y + 13);
        }
    }

    // The label (a heading centred) and the right-aligned text.
    void paintTexts(const Place& p, const MenuItem& item, TColor ink, TColor rightInk) const {
        const int cw = layout.columnWidth;
        c.font = Font{"Tahoma", -11, item.heading, false, ink};
        // The menu keeps an 18 px left margin, which leaves room for the tick and the bullet; the
        // grid, which has neither, keeps 4 px.
        const int ty = grid ? p.y + 1 : p.y + 3;
        int tx = grid ? p.x + 4 : p.x + 18;
        // Centres the heading in its cell. With cw = 120 and a text 40 px wide, tx = cx + 40.
        if (item.heading) tx = p.cx + cw / 2 - c.textWidth(item.label) / 2;
        c.textOut(tx, ty, item.label);
        if (!item.right.empty()) {
            c.font = Font{"Tahoma", -11, false, false, rightInk};
            // Every right text in a column starts at the same x. With cw = 150 and rightWidth =
            // 30, it starts at cx + 105.
            c.textOut(p.cx + cw + 1 - layout.rightWidth - 16, ty, item.right);
        }
    }
};

} // namespace

// Returns the previous desktop so that the caller can restore it. Passing null brings back the Qt
// desktop.
PopupDesktop* setPopupDesktop(PopupDesktop* desktop) {
    PopupDesktop* previous = installedDesktop;
    installedDesktop = desktop;
    return previous;
}

PopupDesktop& popupDesktop() {
    return installedDesktop != nullptr ? *installedDesktop : qtDesktop;
}

PopupSettings& popupSettings() {
    static PopupSettings settings;
    return settings;
}

// StrongFocus lets the window receive key presses, and mouse tracking delivers moves without a
// pressed button so that the hover can follow the cursor.
TFmenu::TFmenu() : WindowSurface(nullptr) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::NoDropShadowWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    image.canvas(); // nothing until the first showing
    reset();
}

// Removes the application-wide filter if the menu is destroyed while its loop is still running.
TFmenu::~TFmenu() {
    if (running_) qApp->removeEventFilter(this);
}

void TFmenu::reset() {
    colour = kDefaultColour;
    position = {0, 0};
    grid = false;
    // -1 marks the layout sizes as unset for layoutMenu and marks no item as hovered or chosen.
    hovered = rowsPerColumn = shadingGroup = columnWidth = current = columns = result = -1;
    cancelled = false;
    rightWidth = 0;
    itemRects.clear();
    dismissClick = {};
}

// Empty items or an empty configured name never make a chooser.
bool TFmenu::isColourChooser() const {
    return items.count() > 0 && !popupSettings().firstColourName.empty() &&
           items.at(0) == popupSettings().firstColourName;
}

void TFmenu::sizeAndPlace() {
    // Measures text on a scratch bitmap, in the same font that paintTexts uses, so that the
    // measured widths match the painted ones.
    Bitmap24 scratch;
    Canvas& c = scratch.canvas();
    c.font = Font{"Tahoma", -11};
    const MenuMeasure measure = [&c](const std::string& text) { return c.textWidth(text); };
    layout = layoutMenu(items, grid, rowsPerColumn, shadingGroup, columnWidth, measure);
    rowsPerColumn = layout.rowsPerColumn;
    shadingGroup = layout.shadingGroup;
    columnWidth = layout.columnWidth;
    columns = layout.columns;
    rightWidth = layout.rightWidth;
    setFixedSize(layout.width, layout.height);
    const TRect screen = popupDesktop().screenAt(position);
    // Clamps only to a non-empty screen rectangle, since screenAt returns an empty one when no
    // screen exists.
    if (screen.Right > screen.Left && screen.Bottom > screen.Top)
        position = clampToScreen(position, layout.width, layout.height, screen);
    move(position.x, position.y);
}

void TFmenu::paintMenu() {
    // Painting is skipped while the menu is hidden or before a layout exists. A shadingGroup of 0
    // would also make paintCell take a remainder by zero.
    if (!isVisible() || layout.rowsPerColumn <= 0 || layout.shadingGroup <= 0) return;
    if (!image.setSize(layout.width, layout.height, true)) return;
    modalLoop().tick(false);
    Canvas& c = *image.canvas();
    c.clearClip();
    const bool chooser = isColourChooser();
    // The chooser uses a fixed grey. A grid's background is the menu colour itself, while a menu's
    // background is that colour scaled by 1.72.
    const TColor m = chooser ? 0x787878 : colour;
    const TColor b = grid ? m : scaleColour(m, 1.72f);
    const MenuPainter painter{c,
                              layout,
                              popupSettings().theme,
                              grid,
                              chooser,
                              hovered,
                              current,
                              m,
                              b,
                              grid ? scaleColour(m, 1.125f) : scaleColour(b, 0.95f),
                              grid ? scaleColour(scaleColour(0xCCF4FF, 0.1f), 0.67f) : scaleColour(b, 0.67f)};
    image.fill(grid ? m : b);
    // The hit rectangles are rebuilt on every paint from the current layout.
    itemRects.clear();
    for (int i = 0; i < items.count(); ++i) {
        painter.paintItem(i, parseMenuItem(items.at(i)));
        itemRects.add(layout.hitRect(i));
    }
    // Only the non-grid menu gets an outer frame, drawn with the brush's second field set.
    if (!grid) {
        c.pen = {painter.lineColour, false};
        c.brush = {0, true};
        c.rectangle(0, 0, layout.width, layout.height);
    }
    Canvas& screen = canvas();
    screen.clearClip();
    // The whole image reaches the window in a single draw.
    screen.draw(0, 0, *image.bitmap());
}

// Repaints only when the item under the cursor changes.
void TFmenu::menuMouseMove(int x, int y) {
    const int now = layout.itemAt(x, y);
    if (now == hovered) return;
    hovered = now;
    paintMenu();
}

void TFmenu::menuMouseDown(int x, int y) {
    menuMouseMove(x, y); // a press without a move before it still picks the item under it
    // Takes whatever itemAt gave; run later turns any value outside 0..count-1 into -1.
    result = hovered;
    closeMenu();
}

void TFmenu::menuKeyDown(int vk) {
    (void)vk;
    // Any key cancels the menu, and the key code is ignored. cancelled is what lastClosedByKey
    // later reports.
    result = -1;
    cancelled = true;
    closeMenu();
}

void TFmenu::menuLeave() {
    // Leaving the window clears the hover, and nothing happens when no item was hovered.
    if (hovered < 0) return;
    hovered = -1;
    paintMenu();
}

void TFmenu::dismissByClick(TPoint global, int button, int modifiers) {
    // Keeps the click's place, button and modifiers so that the caller can act on it after the
    // menu returns, through lastDismissClick.
    dismissClick = {true, global, button, modifiers};
    result = -1;
    closeMenu();
}

void TFmenu::closeMenu() {
    // closed_ is what makes the loop predicate in run stop.
    closed_ = true;
    hide();
}

void TFmenu::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    menuMouseMove(p.x(), p.y());
}

void TFmenu::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    menuMouseDown(p.x(), p.y());
}

void TFmenu::keyPressEvent(QKeyEvent* event) {
    menuKeyDown(qtKeyToVk(event->key(), event->modifiers())); // any key, Shift, Ctrl or Alt alone too
}

void TFmenu::keyReleaseEvent(QKeyEvent* event) {
    // Key releases go to the keyUp callback only when one is set.
    if (popupSettings().keyUp) popupSettings().keyUp(qtKeyToVk(event->key(), event->modifiers()));
}

void TFmenu::leaveEvent(QEvent* event) {
    menuLeave();
    WindowSurface::leaveEvent(event);
}

void TFmenu::closeEvent(QCloseEvent* event) {
    event->ignore(); // the window is reused: closing only hides it
    result = -1;
    closeMenu();
}

bool TFmenu::eventFilter(QObject* watched, QEvent* event) {
    // Acts only while the loop runs, and lets every event for the menu's own window through.
    if (!running_ || closed_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() == this) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint g = e->globalPosition().toPoint();
        // Only one modifier is reported: Shift wins over Control, and Alt is never passed on.
        const int modifiers = e->modifiers().testFlag(Qt::ShiftModifier)     ? keymod::Shift
                              : e->modifiers().testFlag(Qt::ControlModifier) ? keymod::Control
                                                                             : keymod::None;
        dismissByClick({g.x(), g.y()}, buttonCode(e->button()), modifiers);
        // Swallowing the press keeps the other window from acting on the click that dismissed the
        // menu.
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true; // the other windows take no input while the menu is open
    case QEvent::MouseButtonRelease:
        return false; // but the release of the click that opened the menu still ends that click
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        // A key aimed at another window is swallowed either way, and it cancels the menu only when
        // keyGate_ admits it.
        if (keyGate_.admit(*e)) menuKeyDown(qtKeyToVk(e->key(), e->modifiers()));
        return true;
    }
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        if (keyGate_.admit(*e) && popupSettings().keyUp)
            popupSettings().keyUp(qtKeyToVk(e->key(), e->modifiers()));
        return true;
    }
    default:
        return false;
    }
}

// Marks the run before laying out, so that the early return can undo it. The filter and keyGate_
// are opened only after the window is shown and painted.
int TFmenu::run() {
    running_ = true;
    closed_ = false;
    everActive_ = false;
    sizeAndPlace();
    // Without memory for its picture or window the menu is not shown (the failure is reported).
    if (!image.setSize(layout.width, layout.height, true) || !imageReady()) {
        closed_ = true;
        running_ = false;
        return -1;
    }
    modalLoop().tick(false);
    // Above a modal window (a dialog page that opened the menu) the menu must not count as blocked.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this) {
        // create() makes the native window exist, so that its handle can take the modal window as
        // its transient parent before show.
        create();
        if (windowHandle() != nullptr && modal->windowHandle() != nullptr)
            windowHandle()->setTransientParent(modal->windowHandle());
    }
    show();
    if (QGuiApplication::platformName() != "offscreen") raise();
    activateWindow();
    paintMenu();
    qApp->installEventFilter(this);
    keyGate_.open();
    modalLoop().tick(false);
    // The predicate returns true to end the loop. A loop that ends without it returning true
    // counts as a cancel.
    const bool finished = runModalLoop([this] {
        if (closed_ || !isVisible()) return true;
        const PopupDesktop& desktop = popupDesktop();
        const bool menuActive = desktop.windowActive(*this);
        // Activation may arrive a few passes after showing: the menu counts as left only once it has
        // been active.
        if (menuActive) everActive_ = true;
        // Once the menu has been active, losing either the application's or the menu's activation
        // closes it like a click elsewhere.
        if (everActive_ && (!desktop.applicationActive() || !menuActive)) {
            result = -1;
            closeMenu();
            return true;
        }
        return false;
    });
    if (!finished) result = -1;
    // Teardown closes the key gate and removes the filter before hiding the window, and it clears
    // running_ last.
    keyGate_.close();
    qApp->removeEventFilter(this);
    closeMenu();
    running_ = false;
    // A dimmed item, a heading or a line is chosen like any other: the caller ignores what it does
    // not act on.
    return result >= 0 && result < items.count() ? result : -1;
}

namespace {

DismissClick lastDismiss;
bool lastByKey = false;
// Points at showMenu's stack-local menu only while run executes, and is null otherwise.
TFmenu* openMenu = nullptr;

int showMenu(const Llist<std::string>& items, int current, int x, int y, TColor colour, bool grid,
             int rowsPerColumn, int shadingGroup, int columnWidth) {
    // A nested request returns -1 at once and leaves the open menu and the last-dismiss state
    // untouched.
    if (openMenu != nullptr) return -1; // one menu at a time
    TFmenu menu;
    lastDismiss = {};
    lastByKey = false;
    menu.items = items;
    menu.current = current;
    menu.grid = grid;
    menu.rowsPerColumn = rowsPerColumn;
    menu.shadingGroup = shadingGroup;
    menu.columnWidth = columnWidth;
    const int offset = grid ? 0 : 10;
    const TPoint mouse = popupDesktop().cursorPos();
    // -1000 for a coordinate means "at the cursor". A menu opens 10 px up and left of it, so the
    // cursor lands inside the menu: a cursor at (500, 300) gives (490, 290).
    menu.position = {x == -1000 ? mouse.x - offset : x, y == -1000 ? mouse.y - offset : y};
    // A colour of -1 keeps kDefaultColour from reset.
    if (colour != -1) menu.colour = colour;
    openMenu = &menu;
    const int r = menu.run();
    openMenu = nullptr;
    lastDismiss = menu.dismissClick;
    lastByKey = menu.cancelled;
    return r;
}

} // namespace

int showPopupMenu(const Llist<std::string>& items, int current, int x, int y, TColor colour,
                  int columnWidth) {
    // -1 for rowsPerColumn and shadingGroup leaves those sizes to layoutMenu.
    return showMenu(items, current, x, y, colour, false, -1, -1, columnWidth);
}

int showPopupGrid(const Llist<std::string>& items, int current, int rowsPerColumn, int shadingGroup, int x,
                  int y, TColor colour) {
    // A grid passes -1 as its column width, which leaves that width to layoutMenu.
    return showMenu(items, current, x, y, colour, true, rowsPerColumn, shadingGroup, -1);
}

DismissClick lastDismissClick() {
    return lastDismiss;
}

bool lastClosedByKey() {
    return lastByKey;
}

bool popupMenuOpen() {
    return openMenu != nullptr;
}

TFmenu* activePopupMenu() {
    return openMenu;
}
