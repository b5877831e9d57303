#include "ui/shadedialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include "platform/qt/keymap.h"
#include "ui/geometry.h"
#include "ui/modalloop.h"

namespace {

TPoint toPoint(const QPoint& p) {
    return {p.x(), p.y()};
}

bool isBold(const std::string& line) {
    return !line.empty() && line[0] == '~';
}

std::string shownText(const std::string& line) {
    return isBold(line) ? line.substr(1) : line;
}

} // namespace

std::string shadeLinkToken(const std::string& line, std::size_t* start) {
    const std::size_t www = line.find("www.");
    if (www == std::string::npos) return {};
    std::size_t from = www;
    while (from > 0 && line[from - 1] != ' ' && line[from - 1] != '\t') --from;
    std::size_t to = www;
    while (to < line.size() && line[to] != ' ' && line[to] != '\t') ++to;
    if (start != nullptr) *start = from;
    return line.substr(from, to - from);
}

// One process-wide hook, empty unless set, called once per dialog from inside its modal loop.
std::function<void(TFshadeDialog&)>& TFshadeDialog::onShown() {
    static std::function<void(TFshadeDialog&)> hook;
    return hook;
}

TFshadeDialog::TFshadeDialog() : ShadeWindow(ui) {
    setWindowModality(Qt::ApplicationModal);
}

void TFshadeDialog::prepare() {
    callShadePaintHook();
    Bitmap24 scratch;
    Canvas& measure = scratch.canvas();
    measure.font = Font{"Tahoma", -11};
    // The same lineHeight spaces the lines here and when painting, so layout and drawing agree.
    lineHeight = measure.textHeight("X") + 3;
    int widest = 0;
    for (const std::string& line : lines) {
        measure.font.bold = isBold(line);
        // Each line is measured in the weight it will be painted in, so bold lines are not
        // clipped.
        widest = std::max(widest, measure.textWidth(shownText(line)));
    }
    // Widened to long long so a very long list cannot overflow; 75 leaves room for the button row,
    // which sits 48 above the bottom. Example: topMargin 20, 3 lines of 16 gives 20 + 75 + 48 =
    // 143.
    long long height =
        static_cast<long long>(topMargin) + 75 + static_cast<long long>(lines.count()) * lineHeight;
    // Never narrower than 480, whatever the text width.
    long long width = std::max<long long>(480, widest + 2LL * leftMargin);
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the size is capped only at 10000 by 10000.
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 10000, 10000);
    height = std::min<long long>(height, area.height());
    width = std::min<long long>(width, area.width());
    setFixedSize(static_cast<int>(width), static_cast<int>(height));
    // Centres the clamped size on the screen area.
    move(area.left() + (area.width() - this->width()) / 2, area.top() + (area.height() - this->height()) / 2);

    callShadePaintHook();
    ui.attach(this, title, true, true);
    const int w = this->width();
    const int h = this->height();
    // Only the three result ids close the box; any other click leaves it open.
    ui.begin(
        [this] {
            if (ui.buttonClicked &&
                (ui.clickedId == kShadeOk || ui.clickedId == kShadeNo || ui.clickedId == kShadeCancel))
                ui.closeRequested = true;
        },
        nullptr);
    // The button cursor starts 48 above the bottom and 124 from the right edge, with 100-wide
    // buttons.
    ui.setWidth(100).setY(h - 48).setX(w - 124);
    if (hasCancel) ui.button("Cancel", kShadeCancel).setX(w - 100 - 132);
    if (hasNo) ui.button("No", kShadeNo).addX(-108);
    // With hasNo this button reads Yes, but its id is kShadeOk either way.
    ui.button(hasNo ? "Yes" : "OK", kShadeOk);
}

void TFshadeDialog::paintDialog() {
    callShadePaintHook();
    if (!ui.image.isValid()) return;
    Canvas& c = *ui.image.canvas();
    c.clearClip();
    const TColor linkColour = shadeDarkSkin() ? 0xFFB0B0 : 0xFF0000;
    int y = topMargin;
    for (const std::string& line : lines) {
        const std::string text = shownText(line);
        // The font is rebuilt for each line, so underline and link colour never carry over from
        // the line before.
        c.font = Font{"Tahoma", -11, isBold(line), false, ui.textColour};
        std::size_t start = 0;
        const std::string link = shadeLinkToken(text, &start);
        if (link.empty()) {
            c.textOut(leftMargin, y, text);
        } else {
            const std::string before = text.substr(0, start);
            const std::string after = text.substr(start + link.size());
            // The link's x is measured in the plain font of the text before it.
            const int x0 = leftMargin + c.textWidth(before);
            c.textOut(leftMargin, y, before);
            c.font.underline = true;
            c.font.color = linkColour;
            c.textOut(x0, y, link);
            const int x1 = x0 + c.textWidth(link);
            c.font.underline = false;
            c.font.color = ui.textColour;
            c.textOut(x1, y, after);
            // A 2-pixel margin pads the hit box. Each line with a link overwrites linkRect and
            // linkText, so only the last such line stays clickable.
            linkRect = {x0 - 2, y - 2, x1 + 2, y + lineHeight};
            linkText = link;
        }
        y += lineHeight;
    }
    ui.present();
}

int TFshadeDialog::run() {
    prepare();
    // Without memory for its picture or window the box is not shown (the failure is reported).
    if (!ui.image.isValid() || !imageReady()) return kShadeCancel;
    show();
    // raise is skipped on the offscreen platform.
    if (QGuiApplication::platformName() != "offscreen") raise();
    activateWindow();
    paintDialog();
    keyGate_.open();
    bool shownCalled = false;
    // The predicate runs repeatedly. Its first run fires onShown once the box is visible and
    // painted, and the loop ends when a close is requested or the window is hidden.
    const bool finished = runModalLoop([&] {
        if (!shownCalled) {
            shownCalled = true;
            if (onShown()) onShown()(*this);
        }
        callShadePaintHook();
        return ui.closeRequested || !isVisible();
    });
    // A hidden window or an unfinished loop yields kShadeCancel even if a button id was recorded.
    const int result = finished && ui.closeRequested ? ui.clickedId : kShadeCancel;
    keyGate_.close();
    hide();
    return result;
}

// Enter gives kShadeOk and Esc gives kShadeCancel even when no Cancel button is shown.
void TFshadeDialog::dialogKeyDown(int vk) {
    if (vk == vk::Return) {
        ui.setClickedIdOk();
        ui.closeRequested = true;
    } else if (vk == vk::Escape) {
        ui.clickedId = kShadeCancel;
        ui.closeRequested = true;
    }
}

void TFshadeDialog::dialogMouseDown(TPoint client, TPoint screen) {
    ui.mouseDown(client, screen);
    // The container sees the press first; then a press inside the padded link box opens the link.
    // A Left of -1 is treated as no link.
    if (linkRect.Left != -1 && pointInRect(client.x, client.y, linkRect)) openWebLink(this, linkText);
}

void TFshadeDialog::dialogMouseMove(TPoint client, TPoint screen) {
    ui.mouseMove(client, screen);
    // The cursor is reset only when it is the hand, so other cursor shapes are left alone.
    if (linkRect.Left != -1 && pointInRect(client.x, client.y, linkRect))
        setCursor(Qt::PointingHandCursor);
    else if (cursor().shape() == Qt::PointingHandCursor)
        setCursor(Qt::ArrowCursor);
}

void TFshadeDialog::keyPressEvent(QKeyEvent* event) {
    dialogKeyDown(qtKeyToVk(event->key(), event->modifiers()));
}

void TFshadeDialog::mousePressEvent(QMouseEvent* event) {
    dialogMouseDown(toPoint(event->position().toPoint()), toPoint(event->globalPosition().toPoint()));
}

void TFshadeDialog::mouseMoveEvent(QMouseEvent* event) {
    dialogMouseMove(toPoint(event->position().toPoint()), toPoint(event->globalPosition().toPoint()));
}

int showShadeDialog(ShadeUI* colourSource, Llist<std::string>& lines, bool hasCancel, bool hasNo) {
    ShadeUI* previous = currentShadeUI();
    TFshadeDialog dialog;
    // Removing the "title:" line also changes the caller's list, since lines is a reference.
    // Example: "title:Save" sets the title to "Save".
    if (lines.count() > 0 && lines.at(0).rfind("title:", 0) == 0) {
        dialog.title = lines.at(0).substr(6);
        lines.remove(0);
    }
    if (colourSource != nullptr) {
        dialog.ui.faceColour = colourSource->faceColour;
        dialog.ui.textColour = colourSource->textColour;
    }
    dialog.lines = lines;
    dialog.hasCancel = hasCancel;
    dialog.hasNo = hasNo;
    const int result = dialog.run();
    // Restores whichever container was current before, since the dialog's own container may have
    // become current.
    setCurrentShadeUI(previous);
    return result;
}

int ShadeUI::showDialog(Llist<std::string>& lines, bool hasCancel, bool hasNo) {
    return showShadeDialog(this, lines, hasCancel, hasNo);
}
