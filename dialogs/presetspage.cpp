/*
 * Lets the user pick a preset chord progression from a single-selection list. Separators become
 * blank rows that cannot be selected, and the first real row becomes current. Until a real row is
 * selected, the "Replace Page" and "Add To Page" buttons lose their hit rects and are blended
 * towards the page background. The result is checked again after the page closes, so replace or
 * add with no valid selection becomes cancel.
 */
#include "dialogs/presetspage.h"
#include "app/windowhooks.h"

#include <QListWidget>
#include <array>

#include "dialogs/tfdialog.h"
#include "platform/qt/keymap.h"
#include "ui/geometry.h"

namespace {

// An empty name also counts as a separator.
bool isSeparator(const std::string& name) {
    return name.empty() || name == "-";
}

} // namespace

int choosePresetProgression(const Llist<std::string>& names, int& chosenIndex) {
    TFdialog page(kPagePresetProgressions);
    QListWidget* list = page.Llistbox();
    list->clear();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    int first = -1;
    for (int i = 0; i < names.count(); ++i) {
        const std::string& name = names.at(i);
        auto* item =
            new QListWidgetItem(QString::fromStdString(isSeparator(name) ? std::string() : " " + name));
        if (isSeparator(name)) {
            item->setFlags(Qt::NoItemFlags); // a separator cannot be selected or double clicked
        } else if (first < 0) {
            first = i;
        }
        list->addItem(item);
    }
    // If every entry is a separator, no row is made current.
    if (first >= 0) list->setCurrentRow(first);
    page.beginPage(560, 457, "Preset Chord Progressions");

    auto selected = [&]() -> int {
        const int row = list->currentRow();
        // A current row alone is not enough, since Qt can have a current row that is not selected.
        // Out-of-range rows, separators and unselected rows all give -1.
        if (row < 0 || row >= names.count() || isSeparator(names.at(row))) return -1;
        const QListWidgetItem* item = list->item(row);
        return item != nullptr && item->isSelected() ? row : -1;
    };
    // "Replace Page" and "Add To Page" work only with a progression selected: otherwise their hit
    // rects are taken away and they are drawn greyed.
    std::array<TRect, 3> liveRects{};
    bool shown = false;
    auto updateButtons = [&] {
        // liveRects is only known once the page has been shown, so calls before onShown do
        // nothing.
        if (!shown) return;
        const bool usable = selected() >= 0;
        for (int i = 0; i < 2; ++i) {
            // A rect of {-1, -1, -1, -1} takes clicks away from the button; a usable selection
            // restores the saved rect.
            page.bottomButtonRects[i] = usable ? liveRects[i] : TRect{-1, -1, -1, -1};
            for (ScButton& b : page.controls.buttons)
                if (b.rect == liveRects[i]) b.paint();
            if (!usable) {
                const TRect& r = liveRects[i];
                Limage& image = page.dialogImage;
                for (int y = r.Top; y < r.Bottom; ++y)
                    for (int x = r.Left; x < r.Right; ++x) {
                        const TColor p = image.pixel(x, y);
                        // Each pixel inside the button is mixed with the page background to grey
                        // it out; pixels with a negative value are left as they are.
                        if (p >= 0) image.canvas()->setPixel(x, y, mixColours(p, page.pageBackground, 0.6f));
                    }
            }
        }
        page.present();
    };
    page.onShown = [&] {
        // The page's first two bottom buttons are Replace and Add. Their rects are copied once
        // here, before any of them can be removed.
        liveRects = page.bottomButtonRects;
        shown = true;
        updateButtons();
        list->setFocus();
    };
    QObject::connect(list, &QListWidget::itemSelectionChanged, &page, [&] { updateButtons(); });
    page.onKeyDown = [&](int key, bool, bool) {
        return key == vk::Return && selected() < 0; // Enter with nothing usable selected does nothing
    };
    const int result = page.showPage("Replace Page", "Add To Page", "Cancel");
    // chosenIndex is written even for cancel or close, and it can be -1.
    chosenIndex = list->currentRow();
    // The selection is checked again because the page can close with Replace or Add after the
    // selection was lost.
    if ((result == kPresetReplace || result == kPresetAdd) && selected() < 0) return kPresetCancel;
    return result;
}
