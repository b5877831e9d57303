// What each of the main window's selectors shows: the style, tempo, key, chord editor, page menu and
// arrangement point selectors, built on the one overlay; their rebuilding and closing.
#include "app/selectorcontents.h"

#include <string>

#include "engine/customstylemixes.h"
#include "engine/naming.h"
#include "engine/qvapoint.h"
#include "engine/styles.h"
#include "ui/qvselector.h"

namespace {

// Both ends of the range count, so styles 90 and 110 wait too. While such a style is the next
// entry, every cell outside the last column stays empty. The entries behind it are held back as
// well, not moved forward into those cells.
constexpr int kFirstUtilityId = 90; // utility styles wait for the last column
constexpr int kLastUtilityId = 110;

bool waitsForLastColumn(int id) {
    return id >= kFirstUtilityId && id <= kLastUtilityId;
}

// This range contains the utility range 90..110, so every utility style sorts into the trailing
// group of the entries, after all styles numbered outside 88..149.
bool listedLast(int id) {
    return id >= 88 && id <= 149;
}

// Turns a size into the corner-to-corner rect the overlay takes, for example cellRect(10, 31, 125,
// 19) gives {10, 31, 135, 50}.
TRect cellRect(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// Fills cells from..to of a page by the column rule; next is the next entry to place.
void fillCells(const Llist<StyleSelectorEntry>& entries, StyleSelectorPage& page, int from, int to,
               int& next) {
    for (int cell = from; cell <= to; ++cell) {
        StyleSelectorCell& c = page.at(cell);
        // Cells run column by column, so the column is the cell index divided by the row count.
        // With 8 rows and 7 columns, cells 48..55 form the last column.
        const bool lastColumn = cell / kStyleSelectorRows == kStyleSelectorColumns - 1;
        // A Ghost cell does not advance next. The same entry is tried again in the following cell,
        // which is how a utility style skips ahead to the last column.
        if (next >= entries.count() || (waitsForLastColumn(entries.at(next).id) && !lastColumn)) {
            c = StyleSelectorCell{StyleSelectorCell::Ghost, -1};
        } else {
            c = StyleSelectorCell{StyleSelectorCell::Style, next};
            ++next;
        }
    }
}

// fillCells writes through at(), so every page must already hold all its cells. A default cell is
// Ghost with entry -1, which leaves every unfilled cell empty.
StyleSelectorPage ghostPage() {
    StyleSelectorPage page;
    for (int i = 0; i < kStyleSelectorCells; ++i) page.add(StyleSelectorCell{});
    return page;
}

} // namespace

// The result is built afresh each call. Styles that share a name stay together, for example
// library A(1) "Pop", B(95) "Util", C(3) "Pop" gives entries A, C, B.
void styleSelectorEntries(const Styles& styles, Llist<StyleSelectorEntry>& out) {
    out.clear();
    // Names in library order, those numbered 88..149 last; each name once, followed at its place by
    // every style that carries it, so every style is listed exactly once.
    Llist<std::string> names;
    // Collects each distinct name once, at its first sighting: pass 0 over styles outside 88..149,
    // pass 1 over the rest. A name used in both groups keeps its pass-0 position.
    for (int pass = 0; pass < 2; ++pass)
        for (const StyleFile& s : styles) {
            if (listedLast(s.id) != (pass == 1)) continue;
            bool known = false;
            for (const std::string& n : names) known = known || n == s.name;
            if (!known) names.add(s.name);
        }
    // For each group and each name in order, adds the styles of that group with that name. A name
    // first seen in pass 1 matches nothing in pass 0, so it adds nothing there.
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& n : names)
            for (const StyleFile& s : styles)
                if (s.name == n && listedLast(s.id) == (pass == 1)) {
                    // A style whose id and name both match an entry already added is skipped, so a
                    // library that repeats one style lists it once.
                    bool taken = false;
                    for (const StyleSelectorEntry& e : out)
                        taken = taken || (e.id == s.id && e.name == s.name);
                    if (!taken) out.add(StyleSelectorEntry{s.id, s.name});
                }
}

// First tries a single page using all 56 cells. Only if entries remain does it start over and lay
// out pages that give up cells to the prev and next buttons.
void layoutStyleSelectorPages(const Llist<StyleSelectorEntry>& entries, Llist<StyleSelectorPage>& pages) {
    pages.clear();
    const int last = kStyleSelectorCells - 1;
    int next = 0;
    StyleSelectorPage page = ghostPage();
    fillCells(entries, page, 0, last, next);
    if (next >= entries.count()) {
        pages.add(page);
        return;
    }
    // Several pages: each places at least the seven styles of its last column before the "next" cell.
    next = 0;
    while (next < entries.count() || pages.empty()) {
        page = ghostPage();
        int from = 0;
        if (!pages.empty()) {
            page.at(0) = StyleSelectorCell{StyleSelectorCell::Prev, -1};
            from = 1;
        }
        // Style cells stop one short of the last cell, which is kept for either the next button or
        // one final style.
        fillCells(entries, page, from, last - 1, next);
        // With one entry left it takes the last cell, which is in the last column and so accepts
        // even a utility style. With none left that cell stays Ghost. Example with 60 plain
        // styles: page 0 places entries 0..54 and ends with next; page 1 places 55..59 after prev,
        // and its last cell is empty.
        if (entries.count() - next <= 1)
            fillCells(entries, page, last, last, next);
        else
            page.at(last) = StyleSelectorCell{StyleSelectorCell::Next, -1};
        pages.add(page);
    }
}

// The scan is over Style cells only, which always carry an entry of 0 or more. An entry of -1, as
// when the current style is not in the list, finds nothing and gives page 0.
int styleSelectorPageOf(const Llist<StyleSelectorPage>& pages, int entry) {
    for (int p = 0; p < pages.count(); ++p)
        for (const StyleSelectorCell& c : pages.at(p))
            if (c.kind == StyleSelectorCell::Style && c.entry == entry) return p;
    return 0;
}

void SelectorContents::beginSelector(int kind, Limage* target, Canvas* canvas, int left, int top, int width,
                                     int height) {
    // The kind is recorded before the overlay check, so the rebuild and close logic sees the kind
    // even when no overlay exists.
    selectorKind = kind;
    if (selector == nullptr) return;
    selector->open(target, canvas, left, top, width, height);
    selector->setKind(kind);
    // The colours and the volume lock are copied on every open, so option changes show up the next
    // time a selector is opened or rebuilt.
    selector->theme.displayTextColor = engine.options.displayTextColor;
    selector->theme.whiteModel = engine.options.whiteModel;
    selector->volumeLevelsLocked = engine.core.volumeLock;
}

void SelectorContents::openStyleSelector(Limage* target, Canvas* canvas, int x, int y, int currentStyleId,
                                         bool keepPage1, bool keepPage2) {
    engine.options.mainHintShown = true;
    // The stored position lets rebuildStyleSelector open the selector again at the same place.
    selectorPlace[0] = x;
    selectorPlace[1] = y;
    beginSelector(kSelectorStyle, target, canvas, x - 3, y + 1, kStyleSelectorWidth, kStyleSelectorHeight);
    if (selector == nullptr) return;
    QvSelector& s = *selector;
    Llist<StyleSelectorEntry> entries;
    styleSelectorEntries(engine.styles, entries);
    Llist<StyleSelectorPage> pages;
    layoutStyleSelectorPages(entries, pages);
    // rebuildStyleSelector passes its keepPage in both flags. Setting either flag keeps
    // styleSelectorPage unless the clamp below changes it.
    if (!keepPage1 && !keepPage2) {
        int current = -1;
        for (int i = 0; i < entries.count() && current < 0; ++i)
            if (entries.at(i).id == currentStyleId) current = i;
        styleSelectorPage = styleSelectorPageOf(pages, current);
    }
    // The layout always yields at least one page, so after these two clamps the index is valid.
    // The clamp matters when the library shrank since the page was chosen.
    if (styleSelectorPage > pages.count() - 1) styleSelectorPage = pages.count() - 1;
    if (styleSelectorPage < 0) styleSelectorPage = 0;

    const int W = kStyleSelectorWidth;
    // The lock toggles are placed from the right edge. With W = 901, their left edges are 588 and
    // 729.
    s.addSensor(cellRect(W - 313, 12, 25, 12), "<Lock>~Lock volume levels", engine.core.volumeLock,
                kLockVolumeLevelsId, kSensorToggle, true);
    s.addSensor(cellRect(W - 172, 12, 25, 12), "<Lock>~Lock tempo", engine.core.tempoLock, kLockTempoId,
                kSensorToggle, true);
    const StyleSelectorPage& page = pages.at(styleSelectorPage);
    for (int cell = 0; cell < page.count(); ++cell) {
        // Cell 9, for example, is column 1, row 1, giving the rect {136, 51, 261, 70}.
        const int col = cell / kStyleSelectorRows, row = cell % kStyleSelectorRows;
        const TRect r = cellRect(10 + 126 * col, 31 + 20 * row, 125, 19);
        const StyleSelectorCell& c = page.at(cell);
        switch (c.kind) {
        case StyleSelectorCell::Ghost:
            // A ghost cell still gets an inert sensor, with id -1, so selectorSensorAt reports it
            // as no sensor at all.
            s.addSensor(r, "<ghost>", false, -1, kSensorInert, false);
            break;
        case StyleSelectorCell::Next:
            s.addSensor(r, "<next>", false, kStyleNextPageId, kSensorInert, false);
            break;
        case StyleSelectorCell::Prev:
            s.addSensor(r, "<prev>", false, kStylePrevPageId, kSensorInert, false);
            break;
        case StyleSelectorCell::Style: {
            const StyleSelectorEntry& e = entries.at(c.entry);
            // A style cell's sensor id is the style number, and only the current style is shown
            // checked.
            s.addSensor(r, "@^" + e.name, e.id == currentStyleId, e.id, 0, true);
            // setLastExtra marks the sensor just added, so it has to follow that style's
            // addSensor.
            if (customStyleMixes != nullptr && customStyleMixes->hasMix(e.id)) s.setLastExtra(1);
            break;
        }
        }
    }
    s.paint(true);
}

void SelectorContents::openTempoSelector(Limage* target, Canvas* canvas, int x, int y, int currentTempo) {
    engine.options.mainHintShown = true;
    selectorPlace[0] = x;
    selectorPlace[1] = y;
    beginSelector(kSelectorTempo, target, canvas, x - 3, y + 1, kTempoSelectorWidth, kTempoSelectorHeight);
    if (selector == nullptr) return;
    for (int k = 0; k < kTempoCells; ++k) {
        // Ids are k, not the BPM: k = 0 is 25 BPM and k = 39 is 220 BPM. Cells go eight per
        // column, so k = 9 sits at left 57, top 30. No cell is checked when the tempo is not one
        // of these multiples of 5.
        const int bpm = 25 + 5 * k;
        selector->addSensor(cellRect(10 + 47 * (k / 8), 10 + 20 * (k % 8), 46, 19), "^" + std::to_string(bpm),
                            bpm == currentTempo, k, 0, true);
    }
    selector->paint(true);
}

void SelectorContents::openKeySelector(Limage* target, Canvas* canvas, int x, int y, bool present) {
    engine.options.mainHintShown = true;
    selectorPlace[0] = x;
    selectorPlace[1] = y;
    beginSelector(kSelectorKey, target, canvas, x - 3, y + 1, kKeySelectorWidth, kKeySelectorHeight);
    if (selector == nullptr) return;
    QvSelector& s = *selector;
    const bool sharps = engine.core.sharpFlatMode == kSharpSpelling;
    s.addSensor({10, 10, 56, 29}, "b", !sharps, kKeyFlatId, 1, true);
    s.addSensor({57, 10, 103, 29}, "#", sharps, kKeySharpId, 1, true);
    // Normalises the key into 0..11 even when it is negative, for example -1 becomes 11.
    const int key = ((engine.core.key % 12) + 12) % 12;
    for (int i = 0; i < 12; ++i) {
        // Buttons are 26 apart, and the unshifted button (i = 5) is 46 wide. The buttons after it
        // start 21 further right, so button 6 begins at 187, just past that button's right edge at
        // 186.
        const int left = 10 + 26 * i + (i > 5 ? 21 : 0);
        const int shift = i - 5;
        // Positive shifts get an explicit "+", negative ones carry the minus from to_string, and
        // the middle one reads "0".
        const std::string caption = "^" + std::string(shift > 0 ? "+" : "") + std::to_string(shift);
        // The unshifted button (i = 5) is checked for key 0. The -5 button (i = 0) is checked for
        // key 7, and +6 (i = 11) for key 6.
        s.addSensor(cellRect(left, 41, i == 5 ? 46 : 25, 19), caption, key == (i + 7) % 12,
                    kKeyShiftFirstId + i, 0, true);
    }
    s.paint(present);
}

void SelectorContents::openChordSelector(const QvChord& chord, Limage* target, Canvas* canvas, int cellX,
                                         int cellTop, int pageLeft, int pageRight) {
    // Without an overlay, beginSelector is never reached, so the kind is set here directly.
    if (selector == nullptr) {
        selectorKind = kSelectorChord;
        return;
    }
    QvSelector& s = *selector;
    if (target != nullptr) {
        selectorPlace[0] = cellX;
        selectorPlace[1] = cellTop;
        selectorPlace[2] = pageLeft;
        selectorPlace[3] = pageRight;
        int left = cellX;
        // The right limit keeps a 15 px margin from the page's right edge. The left limit is
        // applied last, so it wins on a narrow page. Example: pageLeft 0, pageRight 600 gives a
        // limit of 124, so a cell at x = 300 opens the editor at 124.
        const int most = pageRight - kChordSelectorWidth - 15;
        if (left > most) left = most;
        if (left < pageLeft + 16) left = pageLeft + 16;
        beginSelector(kSelectorChord, target, canvas, left, cellTop - kChordSelectorHeight - 1,
                      kChordSelectorWidth, kChordSelectorHeight);
    } else {
        // Rebuilding in place keeps the overlay's position and the stored place. Only the sensors
        // are replaced, and nothing is painted at the end.
        s.clear();
    }
    s.chord = chord;
    // The visual transpose is applied to both root and bass, so the checked buttons match the note
    // names the user sees.
    const int shown = engine.options.visualTranspose;
    for (int i = 0; i < 16; ++i) {
        const int v = kChordEditorVariants[i];
        // Ids are 100 plus the variant number, not the button index. The largest variant in the
        // table is 19, so ids stay within 100..119.
        s.addSensor(cellRect(10 + 26 * i, 10, 25, 25), chordTypeSuffix(v, true), chord.variant == v,
                    kChordVariantFirstId + v, 1, true);
    }
    const int root = chord.visualKey(shown);
    const int bass = chord.visualBass(shown);
    // With automatic bass there is no bass row, and each root button grows to 38 px high. This
    // fills the space down to 85, where the bass row would end.
    for (int i = 0; i < 12; ++i)
        s.addSensor(cellRect(10 + 26 * i, 47, 25, chord.autoBass ? 38 : 25),
                    sessionNoteName(i, engine.core.sharpFlatMode), root == i, kChordRootFirstId + i, 0, true);
    if (!chord.autoBass)
        for (int i = 0; i < 12; ++i) {
            const bool checked = bass == i;
            // Only the checked bass button can show the octave mark, and only when bassOctave is
            // set.
            s.addSensor(cellRect(10 + 26 * i, 73, 25, 12), checked && chord.bassOctave ? "<up>" : "", checked,
                        kChordBassFirstId + i, 2, true);
        }
    s.addSensor({426, 10, 451, 22}, "<invUp>", chord.inversion > 0, kChordInversionUpId, kSensorToggle, true);
    s.addSensor({426, 23, 451, 35}, "<invDown>", chord.inversion < 0, kChordInversionDownId, kSensorToggle,
                true);
    s.addSensor({322, 73, 347, 85}, "<bass>", !chord.autoBass, kChordBassToggleId, kSensorToggle, true);
    if (target != nullptr) s.paint(true);
}

void SelectorContents::openPageMenu(Limage* target, Canvas* canvas, int slotX, int slotTop, int currentPage,
                                    int pageLeft, int pageRight) {
    // The page menu stores its position in the same four slots as the chord editor, in the same
    // order as openPageMenu's arguments.
    selectorPlace[0] = slotX;
    selectorPlace[1] = slotTop;
    selectorPlace[2] = pageLeft;
    selectorPlace[3] = pageRight;
    int left = slotX;
    // 394 is kPageMenuWidth + 15, the same right margin the chord editor keeps. The left limit
    // again wins on a narrow page.
    if (left > pageRight - 394) left = pageRight - 394;
    if (left < pageLeft + 16) left = pageLeft + 16;
    beginSelector(kSelectorPageMenu, target, canvas, left, slotTop - kPageMenuHeight - 1, kPageMenuWidth,
                  kPageMenuHeight);
    if (selector == nullptr) return;
    QvSelector& s = *selector;
    for (int p = 0; p < kPageCount; ++p) {
        // Pages go twelve to a row, left to right, so page 13 is row 1, column 1.
        const int row = p / 12, col = p % 12;
        const bool used = !engine.core.pages.at(p).isEmpty();
        // Pages with content get the "^%" caption prefix, and the current page is shown checked.
        s.addSensor(cellRect(10 + 20 * col, 10 + 20 * row, 19, 19), (used ? "^%" : "") + pageLabel(p),
                    p == currentPage, p, 0, true);
    }
    const char* const commands[3] = {"Cut Content", "Copy Content", "Paste (Replace)"};
    for (int i = 0; i < 3; ++i) {
        const int cy = 19 + 20 * i;
        s.addLine(250, cy, 270, cy, 0, false);
        // The three command ids run from kPageCutId upward, matching the cut, copy and paste ids
        // in order.
        s.addSensor(cellRect(270, 10 + 20 * i, 99, 19), commands[i], false, kPageCutId + i, kSensorMomentary,
                    true);
    }
    s.paint(true);
}

void SelectorContents::openArrangementSelector(const QvAPoint& point, Limage* target, Canvas* canvas,
                                               int areaLeft, int stripTop, int areaRight, int pointX) {
    // These slots hold the arguments in their order, which differs from the chord and page menu
    // layout. rebuildArrangementSelector passes them back in that same order.
    selectorPlace[0] = areaLeft;
    selectorPlace[1] = stripTop;
    selectorPlace[2] = areaRight;
    selectorPlace[3] = pointX;
    const int W = kArrangementSelectorWidth;
    // Without a point position the overlay is centred over the area and not clamped. With one, it
    // starts 10 px left of the point and is kept inside the area, with the left edge winning when
    // the area is narrower than the overlay.
    int left = (areaLeft + areaRight) / 2 - W / 2;
    if (pointX != -1) {
        left = pointX - 10;
        if (left > areaRight - W - 1) left = areaRight - W - 1;
        if (left < areaLeft) left = areaLeft;
    }
    beginSelector(kSelectorArrangement, target, canvas, left, stripTop - kArrangementSelectorHeight - 1, W,
                  kArrangementSelectorHeight);
    if (selector == nullptr) return;
    QvSelector& s = *selector;
    s.power1On = point.arrangeEnabled;
    s.power2On = point.fillEnabled;
    s.addLabel(28, 4, "ARRANGEMENT", false);
    s.addLabel(W - 67, 4, "CYMBAL", false);
    // All the arrangement controls appear only while arrangement is on for this point. The mode
    // names are looked up by the point's current mode, so each mode value must be a valid index
    // into its list.
    if (point.arrangeEnabled) {
        s.addLabel(30, 27, "Drums", false);
        s.addSensor({17, 42, 78, 68}, QvAPoint::drumModeNames().at(point.mDrums), false,
                    kArrangementDrumModeId, kSensorMomentary, false);
        // The drum part toggles (ids 11..14) appear only while drums are not off, under a line
        // joining them to the mode button.
        if (point.mDrums != kDrumsOff) {
            const char* const parts[4] = {"k", "s", "h", "+"};
            const bool on[4] = {point.oKick, point.oSnare, point.oHihat, point.oPerc};
            s.addLine(77, 46, 183, 46, 1, false);
            for (int i = 0; i < 4; ++i)
                s.addSensor(cellRect(79 + 26 * i, 49, 25, 12), parts[i], on[i], kArrangementKickId + i,
                            kSensorToggle, true);
        }
        s.addLabel(212, 27, "Bass", false);
        s.addSensor({194, 42, 255, 68}, QvAPoint::bassModeNames().at(point.mBass), false,
                    kArrangementBassModeId, kSensorMomentary, false);
        s.addLabel(279, 27, "Chords", false);
        s.addSensor({267, 42, 328, 68}, QvAPoint::chordModeNames().at(point.mChords), false,
                    kArrangementChordModeId, kSensorMomentary, false);
        // The chord layer toggles (ids 31..33) likewise appear only while chords are not off.
        if (point.mChords != kPartOff) {
            const char* const layers[3] = {" a ", " b ", " c "};
            const bool on[3] = {point.oA, point.oB, point.oC};
            s.addLine(327, 46, 407, 46, 1, false);
            for (int i = 0; i < 3; ++i)
                s.addSensor(cellRect(329 + 26 * i, 49, 25, 12), layers[i], on[i], kArrangementLayerAId + i,
                            kSensorToggle, true);
        }
    }
    // The cymbal type button depends only on the fill power, independent of the arrangement power.
    if (point.fillEnabled) {
        s.addLabel(453, 27, "Type", false);
        s.addSensor({435, 42, 496, 68}, QvAPoint::cymbalNames().at(point.cym), false, kArrangementCymbalId,
                    kSensorMomentary, false);
    }
    s.paint(true);
}

void SelectorContents::rebuildStyleSelector(bool keepPage) {
    // Each rebuild does nothing unless its own kind is open on an existing overlay. It reuses the
    // overlay's target and canvas and the stored place.
    if (selectorKind != kSelectorStyle || selector == nullptr) return;
    openStyleSelector(selector->target, selector->canvas, selectorPlace[0], selectorPlace[1],
                      engine.core.styleNumber, keepPage, keepPage);
}

void SelectorContents::rebuildTempoSelector() {
    if (selectorKind != kSelectorTempo || selector == nullptr) return;
    openTempoSelector(selector->target, selector->canvas, selectorPlace[0], selectorPlace[1],
                      engine.core.tempo());
}

void SelectorContents::rebuildKeySelector(bool present) {
    if (selectorKind != kSelectorKey || selector == nullptr) return;
    openKeySelector(selector->target, selector->canvas, selectorPlace[0], selectorPlace[1], present);
}

void SelectorContents::rebuildChordSelector(const QvChord& chord) {
    if (selectorKind != kSelectorChord || selector == nullptr) return;
    openChordSelector(chord, selector->target, selector->canvas, selectorPlace[0], selectorPlace[1],
                      selectorPlace[2], selectorPlace[3]);
}

void SelectorContents::rebuildPageMenu(int currentPage) {
    if (selectorKind != kSelectorPageMenu || selector == nullptr) return;
    openPageMenu(selector->target, selector->canvas, selectorPlace[0], selectorPlace[1], currentPage,
                 selectorPlace[2], selectorPlace[3]);
}

void SelectorContents::rebuildArrangementSelector(const QvAPoint& point) {
    if (selectorKind != kSelectorArrangement || selector == nullptr) return;
    openArrangementSelector(point, selector->target, selector->canvas, selectorPlace[0], selectorPlace[1],
                            selectorPlace[2], selectorPlace[3]);
}

void SelectorContents::repaintStyleSelector() {
    // With no keep flag, the page jumps to the one holding the session's current style.
    rebuildStyleSelector(false);
}

void SelectorContents::closeSelector(bool present) {
    // What the selector was open on goes first, so that the repaint shows no edited chord, no slot
    // with a menu and no selected point.
    editedChord = -1;
    menuSlot = -1;
    selectedPoint = -1;
    // The kind is reset and the host told even when no overlay exists.
    if (selector != nullptr) selector->close();
    selectorKind = kSelectorNone;
    host.selectorClosed(present);
}

int SelectorContents::selectorSensorAt(int x, int y) const {
    // Also returns -1 on a ghost cell, whose sensor id is -1.
    if (selector == nullptr || selectorKind == kSelectorNone || !selector->isOpen()) return -1;
    const int i = selector->sensorAt(x, y);
    return i < 0 ? -1 : selector->sensors.at(i).id;
}
