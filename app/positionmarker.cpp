/*
 * Places a single marker box over one beat of the page's scale, with a grey level that differs
 * past the page's end. update compares the new box and grey with those shown. On a change, or when
 * forced, it repaints beneath the old box, presents the old box when it moves, then blends and
 * presents the new one. Each callback is optional. A hidden or invalid position clears the box to
 * kNone.
 */
#include "app/positionmarker.h"

#include <algorithm>

TRect PositionMarker::boxOf(int position, const MarkerGeometry& g) {
    // Worked through: zoomBars 2 gives 96 units and position 30 rounds down to beat start 24. With
    // a scale 480 px wide, the box spans scaleLeft + 120 to + 180. It is always at least 1 px
    // wide.
    const long long units = static_cast<long long>(std::max(1, g.zoomBars)) * 48;
    const int beat = g.triple ? 16 : 12;
    const long long start = static_cast<long long>(position) / beat * beat;
    const int left = g.scaleLeft + static_cast<int>(start * g.scaleWidth / units);
    const int right = g.scaleLeft + static_cast<int>((start + beat) * g.scaleWidth / units);
    const int top = g.pageTop + kTopOffset;
    return {left, top, std::max(left + 1, right), top + kHeight};
}

int PositionMarker::greyOf(int position, const MarkerGeometry& g, int mode) {
    int level = position >= g.pageUnits ? kGreyPastEnd : kGrey;
    // Doubling is capped at 255; halving rounds down.
    if (mode == kMarkerGreyDoubled) level = std::min(255, level * 2);
    if (mode == kMarkerGreyHalved) level /= 2;
    return level;
}

void PositionMarker::update(int position, const MarkerGeometry& g, bool allowed, bool force, int mode) {
    const bool show = allowed && position >= 0 && g.scaleWidth > 0;
    const TRect next = show ? boxOf(position, g) : kNone;
    const int nextGrey = show ? greyOf(position, g, mode) : -1;
    // Nothing happens when neither the box nor the grey changed, unless forced.
    if (!force && next == shown && nextGrey == grey) return;
    if (shown != kNone) {
        // The repaint beneath forgets the box (the page was painted again): the old box is kept
        // here, so that the window shows it cleared.
        const TRect old = shown;
        if (repaintUnder) repaintUnder(old);
        // The old box is presented only when it differs from the new one, because the new box is
        // presented below anyway.
        if (present && next != old) present(old);
    }
    shown = next;
    grey = nextGrey;
    if (!show) return;
    if (blend) blend(shown, grey);
    if (present) present(shown);
}
