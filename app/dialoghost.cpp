// The main object's side of what the windows around the main form ask of it (DialogHost): the
// selector overlay placed on the window's cells and slots, the play-from marker over the page, the
// mix reset switch and the arrangement point menu.
#include "app/dialoghost.h"

#include "app/positionmarker.h"
#include "app/quovelanta.h"
#include "ui/qvselector.h"

void WindowPainter::markPopupMenuOpen(bool open) {
    popupMenuOpen = open;
}

void WindowPainter::openChordEditorOver(int chord, const QvChord& target, Canvas* canvas) {
    if (chord < 0 || chord >= chordRects.count()) return;
    const TRect& r = chordRects.at(chord);
    openChordSelector(target, &backBuffer, canvas, r.Left, r.Top, pageArea.Left, pageArea.Right);
}

void WindowPainter::openPointEditorAt(const QvAPoint& point, int x, Canvas* canvas) {
    openArrangementSelector(point, &backBuffer, canvas, pageArea.Left, arrangementStrip.Top, pageArea.Right,
                            x);
}

void WindowPainter::openPageMenuOver(int slot, int page, Canvas* canvas, bool blit) {
    if (slot < 0 || slot >= slotRects.count()) return;
    const TRect& r = slotRects.at(slot);
    openPageMenu(&backBuffer, blit ? canvas : nullptr, r.Left, r.Top, page, pageArea.Left, pageArea.Right);
    if (selector != nullptr) selector->setTarget(&backBuffer, canvas);
}

void WindowPainter::paintSelectorOverlay() {
    if (selector != nullptr && selector->isOpen()) selector->paint(!deferBlit);
}

TRect WindowPainter::selectorOverlayRect() const {
    if (selector == nullptr || !selector->isOpen()) return {0, 0, -1, -1};
    const TRect b = selector->bounds();
    return {b.Left, b.Top, b.Right - 1, b.Bottom - 1};
}

MarkerGeometry WindowPainter::markerGeometry() const {
    const QvCore& core = engine.core;
    const QvPage& page = core.pageAt(false);
    MarkerGeometry g;
    g.scaleLeft = positionScale.Left;
    g.scaleWidth = positionScale.Right - positionScale.Left;
    g.pageTop = pageArea.Top;
    g.zoomBars = pageZoom(page);
    g.triple = core.isTripleMeter();
    g.pageUnits = page.length();
    return g;
}

int WindowPainter::markerPosition() const {
    // While a click-to-play count-in runs its marker stays; otherwise the play-from marker under the
    // mouse (set by the mouse input), or none.
    return countInRunning ? countInMarkerPosition : playMarkerPosition;
}

bool WindowPainter::markerAllowed() const {
    const int kind = selectorKind;
    return (kind == kSelectorNone || kind == kSelectorChord || kind == kSelectorArrangement) &&
           resizedChord < 0;
}

void WindowPainter::repaintPageUnderMarker() {
    // The page painter hides the play-from marker; the marker's position is kept.
    const bool deferred = deferBlit;
    const int position = playMarkerPosition;
    deferBlit = true;
    paintPage(true);
    deferBlit = deferred;
    playMarkerPosition = position;
}

void WindowPainter::blendMarkerBox(const TRect& r, int grey) {
    const int w = r.Right - r.Left, hgt = r.Bottom - r.Top;
    if (w <= 0 || hgt <= 0) return;
    Limage box;
    if (!box.setSize(w, hgt, false)) return;
    box.fill(static_cast<TColor>(grey | grey << 8 | grey << 16));
    BlitArgs args;
    args.source = &box;
    args.target = &backBuffer;
    args.x = r.Left;
    args.y = r.Top;
    args.table = 3; // lightens the cells beneath as a screen does
    Limage::blitBlend(args);
}

void QuoVelanta::followMixChange() {
    mixAtDefaults = !isSoundMixChanged();
    host.redrawBoundTo(&mixAtDefaults);
}

bool QuoVelanta::showPointMenuOf(int point, bool onMenuButton) {
    const QvPage& page = engine.core.pageAt(false);
    const int position =
        point >= 0 && point < page.apointCount() ? page.apointAt(point).pos : hoveredStripPosition;
    return position >= 0 && showArrangementPointMenu(position, onMenuButton);
}
