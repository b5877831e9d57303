// Around the chord cells: the bar ruler, the arrangement strip with its diamonds, the page slots
// (the page play order) and the "Bars" box that toggles the page zoom.
#include <algorithm>
#include <cmath>

#include "app/paintutil.h"
#include "app/quovelanta.h"
#include "foundation/strutil.h"
#include "ui/qvselector.h"

using namespace paint;

// Seven-segment digits, 4 x 7 pixels, in the canvas's pen colour.
void drawSegmentDigit(int digit, Canvas& c, int x, int y) {
    // Segments: upper-left, top, upper-right, middle, lower-left, bottom, lower-right.
    static const unsigned char lit[10] = {
        0b1110111, // 0: all but the middle
        0b1000100, // 1: upper-right, lower-right
        0b0111110, // 2
        0b1101110, // 3
        0b1001001, // 4: upper-left, middle, lower-right
        0b1101011, // 5
        0b1111011, // 6
        0b1000110, // 7
        0b1111111, // 8
        0b1101111, // 9
    };
    // Any value outside 0..9 draws nothing.
    if (digit < 0 || digit > 9) return;
    const unsigned bits = lit[digit];
    const TColor k = c.pen.color;
    // Adds one to the end coordinate along the segment's own axis. For example, the top segment
    // from x+1 to x+2 is passed to line as x+1..x+3 on row y.
    auto seg = [&](int bit, int x1, int y1, int x2, int y2) {
        if (bits & (1u << bit)) line(c, x1, y1, x2 + (x1 == x2 ? 0 : 1), y2 + (y1 == y2 ? 0 : 1), k);
    };
    seg(0, x, y + 1, x, y + 2);         // upper-left
    seg(1, x + 1, y, x + 2, y);         // top
    seg(2, x + 3, y + 1, x + 3, y + 2); // upper-right
    seg(3, x + 1, y + 3, x + 2, y + 3); // middle
    seg(4, x, y + 4, x, y + 5);         // lower-left
    seg(5, x + 1, y + 6, x + 2, y + 6); // bottom
    seg(6, x + 3, y + 4, x + 3, y + 5); // lower-right
}

// A leading 1 lights only its right column, at px+3, so starting it at x puts its stroke at x+3.
// That is where any other leading digit's left column lands. Each character advances 5 px, a 4 px
// digit plus a gap, and non-digits leave a blank cell.
void drawSegmentNumber(const std::string& text, Canvas& c, int x, int y) {
    int px = (!text.empty() && text[0] == '1') ? x : x + 3;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') drawSegmentDigit(ch - '0', c, px, y);
        px += 5;
    }
}

void drawDot(Canvas& c, int x, int y) {
    // Fills the square from (x,y) to (x+2,y+2) in the pen colour.
    fill(c, x, y, x + 2, y + 2, c.pen.color);
}

// Six rows, from y-2 to y+3, with widths 2, 4, 6, 6, 4, 2, centred on x+1. For example, row 0
// spans x..x+2.
void drawDisc(Canvas& c, int x, int y) {
    static const int widths[6] = {2, 4, 6, 6, 4, 2};
    const TColor k = c.pen.color;
    for (int i = 0; i < 6; ++i) {
        const int w = widths[i];
        fill(c, x + 1 - w / 2, y - 2 + i, x + 1 + w / 2, y - 1 + i, k);
    }
}

namespace {

// The ruler under the chord cells, drawn in layers over its black band: the bar background, the
// playing chord's band, the page-turn arrow, the bars (ticks, beat dots, numbers, loop), the loop
// preview under the mouse and the play position.
class RulerPainter {
  public:
    // Reads options, core and the back buffer through `app`, and writes app.rulerRect and
    // app.pageTurnBlinkStart. paint() sets the layout fields before any layer uses them.
    RulerPainter(WindowPainter& app, std::int64_t now, bool playing);
    void paint();

  private:
    WindowPainter& app;
    const Options& o;
    QvCore& core;
    // The page returned by core.pageAt(false); samePage tells whether it is also the playing one.
    const QvPage& page;
    Canvas& c;
    const TRect& S; // the position scale
    const std::int64_t now;
    const bool playing;
    const bool notFlat;  // every look but the flat one draws gradients
    const bool samePage; // the edited page is the playing one
    int z = 1;           // bars shown
    double width = 0;    // of the scale, in pixels
    double s48 = 0;      // pixels per bar
    int pageEnd = 0;     // x of the page's end, rounded up to a whole bar
    TColor band = 0;     // the playing chord's colour (the dim text colour without one)
    int spBar = 1;       // steps per bar
    int barOffset = 0;   // the song bar the page starts on

    TColor bandColour() const;
    void background();
    void playingBand();
    void pageTurnArrow();
    void bars();
    void tick(int x, Limage& image);
    void loopMarks(int i, int x);
    void loopPreview();
    void playPosition();
};

RulerPainter::RulerPainter(WindowPainter& app, std::int64_t now, bool playing)
    : app(app), o(app.engine.options), core(app.engine.core), page(core.pageAt(false)),
      c(*app.backBuffer.canvas()), S(app.positionScale), now(now), playing(playing),
      notFlat(o.chordLook != kChordLookFlat), samePage(core.editedPosition == core.playingPosition) {}

// The layers are drawn in this order so that each one overdraws the ones before it, and the play
// position ends on top.
void RulerPainter::paint() {
    clipToRect(c, app.displayRect);
    // The black band reaches 2 px left of the scale and 4 px below it, which leaves room for the
    // loop line drawn under the bars.
    fill(c, S.Left - 2, S.Top, S.Right, S.Bottom + 4, RGB(0, 0, 0));
    // A zoom of at least 1 keeps the divisions by z finite.
    z = std::max(1, app.pageZoom(page));
    width = S.Right - S.Left;
    // Pixels per 48th of a bar, the unit page lengths are counted in.
    const double s = width / (48.0 * z);
    s48 = width / z;
    const int length = std::max(1, page.length());
    // Rounds the length up to a whole bar. A length of 100 gives 99/48*48+48 = 144, three bars; 96
    // gives 96; an empty page counts as 1 and gives 48.
    pageEnd = static_cast<int>(((length - 1) / 48 * 48 + 48) * s + S.Left + 0.5);
    app.rulerRect = {S.Left, S.Top, pageEnd - 2, S.Bottom + 4};
    band = bandColour();
    // Never below 1, so barOffset and the play position never divide by zero.
    spBar = std::max(1, core.stepsPerBarValue);
    barOffset = core.startTickOf(core.editedPosition) / spBar;
    if (o.displayBars) background();
    if (o.cursorMode != kCursorOff && samePage && playing) playingBand();
    pageTurnArrow();
    bars();
    if (app.hoveredLoopBar >= 0 && !app.loopDragging) loopPreview();
    if (samePage && playing) playPosition();
    c.clearClip();
}

// The current chord's key colour; on a page without chords, that of the last chord before it.
TColor RulerPainter::bandColour() const {
    // On an empty page, the search walks back from the slot before the edited one. A slot whose
    // page index is out of range ends the search and leaves the dim colour.
    if (page.chordCount() == 0) {
        // The last chord before the shown page; none (the first page, or only empty pages before it)
        // leaves the dim text colour.
        for (int e = std::min(core.editedPosition, core.pageSlots.count()) - 1; e >= 0; --e) {
            const int idx = core.pageSlots.at(e);
            if (idx < 0 || idx >= core.pages.count()) break;
            const QvPage& before = core.pages.at(idx);
            if (before.chordCount() > 0)
                return app.keyColour(before.chordAt(before.chordCount() - 1).effectiveBass());
        }
    } else if (core.currentChordIndex >= 0 && core.currentChordIndex < page.chordCount()) {
        // A current chord index outside this page also falls through to the dim colour.
        return app.keyColour(page.chordAt(core.currentChordIndex).effectiveBass());
    }
    return app.theme.dimTextColour();
}

void RulerPainter::background() {
    // Clamped to the scale, since pageEnd can lie past its right edge.
    const int x = std::min(S.Right, pageEnd);
    const TColor dim = app.theme.dimTextColour();
    if (notFlat) {
        const TColor g = scaleColour(dim, 0.4416f);
        // Non-flat looks get a gradient from 0.4416 of the dim colour, falling to a mix 0.8 of the
        // way toward black. The flat look gets only a top line.
        gradient(c, S.Left - 1, S.Top, x - 1, S.Bottom - 6, g, mixColours(g, RGB(0, 0, 0), 0.8f));
    } else {
        line(c, S.Left - 1, S.Top, x, S.Top, scaleColour(dim, 0.47f));
    }
}

// The band of the playing chord, pulsing with the beat.
void RulerPainter::playingBand() {
    // By default the band covers the whole page. With a valid chord index it covers that chord's
    // cell, and the last chord stretches to the page end.
    int x0 = S.Left + 1;
    int v = std::min(S.Right, pageEnd);
    const int ci = core.currentChordIndex;
    if (ci >= 0 && ci < app.chordRects.count()) {
        x0 = app.chordRects.at(ci).Left;
        if (ci != page.chordCount() - 1) v = app.chordRects.at(ci).Right;
    }
    // Stops 2 px short, then the span is clamped into the scale.
    v -= 2;
    x0 = std::max(x0, S.Left);
    v = std::min(v, S.Right);
    // In alternating colouring, odd-numbered chords are dimmed to 0.7.
    const float f = (o.chordColoring == kColoringAlternating && ci % 2 == 1) ? 0.7f : 1.0f;
    // Brightness follows the beat pulse, scaled by 0.92 and the alternating factor.
    const TColor k = scaleColour(band, static_cast<float>(app.beatPulse() * 0.92 * f));
    // A span that clamping has made empty draws nothing.
    if (v <= x0) return;
    if (notFlat)
        gradient(c, x0, S.Top, v, S.Bottom - 4, k, RGB(0, 0, 0));
    else
        fill(c, x0 + 1, S.Top + 2, v, S.Bottom - 3, k);
}

// While playing goes on to another page: a blinking arrow at the page's end.
void RulerPainter::pageTurnArrow() {
    const int slots = core.pageSlots.count();
    // On the last slot with repeat off, playback has no next page, so no arrow is drawn.
    const bool lastSlotNoRepeat = core.loopMode == kRepeatOff && core.editedPosition >= slots - 1;
    bool arrow = false;
    if (playing && slots > 1 && !lastSlotNoRepeat) {
        if (app.isBusy() && core.loopMode != kRepeatPage) arrow = true;
        // Once started, the arrow keeps blinking for 500 ms even when the engine is no longer
        // busy.
        if (app.pageTurnBlinkStart != -1 && now - app.pageTurnBlinkStart < 500) arrow = true;
    }
    if (!arrow) {
        // Resetting the start means the next blink begins bright.
        app.pageTurnBlinkStart = -1;
        return;
    }
    if (app.pageTurnBlinkStart == -1) app.pageTurnBlinkStart = now;
    // One blink cycle lasts 1000 ms, bright (1.6) for the first half and dim (0.8) for the second.
    // For example, 1250 ms after the start falls at 250 ms, which is bright.
    const bool firstHalf = ((now - app.pageTurnBlinkStart) % 1000) < 500;
    const TColor k = scaleColour(app.theme.dimTextColour(), firstHalf ? 1.6f : 0.8f);
    // A bracket-shaped shaft, 4 px wide and 4 px tall, ends 3 px before the page end; its
    // arrowhead sits at the lower-left corner.
    const int xa = pageEnd - 3, xb = pageEnd - 7;
    const int y1 = S.Top + 1 + (notFlat ? 1 : 0), y2 = y1 + 4;
    line(c, xb, y1, xa, y1, k);
    line(c, xa, y1, xa, y2, k);
    line(c, xb, y2, xa, y2, k);
    line(c, xb, y2, xb + 3, y2 - 3, k);
    line(c, xb, y2, xb + 3, y2 + 3, k);
}

// Bars: ticks, beat dots, numbers, loop.
void RulerPainter::bars() {
    // Every bar is labelled up to 3 bars, every second up to 7, otherwise every fourth. With z =
    // 8, bars 0 and 4 are labelled; bar 8 sits at the right edge and fails the x test.
    const int labelStep = z <= 3 ? 1 : z <= 7 ? 2 : 4;
    const TColor dim = app.theme.dimTextColour();
    Limage tickImage;
    // The tick image exists only for non-flat looks. If setSize fails, it stays invalid and tick()
    // draws nothing.
    if (notFlat && tickImage.setSize(1, 7, false)) tickImage.fill(scaleColour(dim, 0.45f));
    // i runs up to z to include the closing tick at the page's right edge.
    for (int i = 0; i <= z; ++i) {
        const int x = static_cast<int>(S.Left + i * width / z + 1);
        if (x > S.Right + 1 || x > pageEnd + 1) break;
        const bool labelled = i % labelStep == 0 && x < pageEnd && x < S.Right - 1;
        // With bars hidden, only the tick near the page end is drawn, which marks where the page
        // stops.
        if (o.displayBars || x > pageEnd - 5) tick(x, tickImage);
        // In triple meter, dots sit at 1/3 and 2/3 of the bar, but only if half a bar still fits
        // before the page end.
        if (core.isTripleMeter() && o.displayBars && pageEnd > x + s48 / 2) {
            c.pen.color = scaleColour(dim, notFlat ? 0.9f : 0.75f);
            drawDot(c, static_cast<int>(x + s48 / 3 - 1.5), S.Top + 1);
            drawDot(c, static_cast<int>(x + 2 * s48 / 3 - 1.5), S.Top + 1);
        }
        if (o.displayBarNumbers && labelled) {
            c.pen.color = scaleColour(dim, 1.6f);
            // Numbers are song bars counted from 1, not page bars.
            drawSegmentNumber(intToText(barOffset + i + 1), c, x + 4, S.Top + (notFlat ? 1 : 2));
        }
        loopMarks(i, x);
    }
}

void RulerPainter::tick(int x, Limage& image) {
    // In non-flat looks an invalid tick image draws nothing.
    if (notFlat && image.isValid())
        blendImage(image, app.backBuffer, x - 2, S.Top, 1);
    else if (!notFlat)
        line(c, x - 2, S.Top + 1, x - 2, S.Top + 8, scaleColour(app.theme.dimTextColour(), 0.75f));
}

// Bar i of the page (at x) inside the loop: a line under it, dotted while the loop is off, with a
// wedge at the loop's start and end.
void RulerPainter::loopMarks(int i, int x) {
    // A loop needs start ≥ 0 and end ≥ start. Bars are compared as song bars, and only bars inside
    // the page are marked.
    const bool loopUsable = core.loopStart >= 0 && core.loopEnd >= core.loopStart;
    const int g = barOffset + i;
    if (!(loopUsable && g >= core.loopStart && g <= core.loopEnd && i < page.bars())) return;
    const int xEnd = std::min(static_cast<int>(S.Left + (i + 1) * s48), pageEnd);
    // While the loop is being dragged, the line moves up inside the ruler.
    const int y = app.loopDragging ? S.Bottom - 5 : S.Bottom + 1;
    const TColor k = scaleColour(app.theme.highlightColour(), core.loopRegionActive ? 0.6f : 0.3f);
    line(c, x - 2, y, xEnd, y, k);
    if (!core.loopRegionActive) {
        const int from = x - 2 + (g == core.loopStart ? 4 : 0);
        const int to = xEnd - (g == core.loopEnd ? 4 : 0);
        // An inactive loop is dotted by blacking every fourth pixel. 4 px are kept solid at each
        // end so the wedges stay whole.
        for (int px = from; px < to; px += 4) c.setPixel(px, y, RGB(0, 0, 0));
    }
    if (g == core.loopStart)
        for (int r = 0; r < 4; ++r) line(c, x - 2, y - 1 - r, x - 2 + 4 - r, y - 1 - r, k);
    if (g == core.loopEnd)
        for (int r = 0; r < 4; ++r) line(c, xEnd - 4 + r, y - 1 - r, xEnd, y - 1 - r, k);
}

// The loop preview under the mouse.
void RulerPainter::loopPreview() {
    // hoveredLoopBar counts bars from the page's start, so it is placed with s48 from S.Left
    // without barOffset.
    const int b = app.hoveredLoopBar;
    const int x1 = static_cast<int>(S.Left + b * s48 - 1);
    const int x2 = static_cast<int>(S.Left + (b + 1) * s48);
    const TColor k = app.theme.dimTextColour();
    for (int r = 0; r < 4; ++r) {
        line(c, x1, S.Bottom - 6 - r, x1 + 4 - r, S.Bottom - 6 - r, k);
        line(c, x2 - 4 + r, S.Bottom - 6 - r, x2, S.Bottom - 6 - r, k);
    }
    line(c, x1, S.Bottom - 5, x1 + 6, S.Bottom - 5, k);
    line(c, x2 - 5, S.Bottom - 5, x2 + 1, S.Bottom - 5, k);
    // Between the short solid ends, every fourth pixel is lit.
    for (int px = x1 + 8; px < x2 - 6; px += 4) c.setPixel(px, S.Bottom - 5, k);
}

// The play position: a triangle pointing up, in the band's colour.
void RulerPainter::playPosition() {
    // Colourings below spectrum use the highlight colour. The others reuse the band colour,
    // brightened 2.5 times in non-flat looks.
    const TColor k = o.chordColoring < kColoringSpectrum ? app.theme.highlightColour()
                                                         : scaleColour(band, notFlat ? 2.5f : 1.0f);
    const double rel = app.engine.stepControl.position() - core.startTickOf(core.playingPosition);
    // Converts steps into pixels, since the scale holds spBar*z steps. For example, with width
    // 480, z 4, spBar 48 and rel 96, x = 480*96/192 + Left - 2 = Left + 238.
    const int x = static_cast<int>(width * rel / (static_cast<double>(spBar) * z) + S.Left - 2);
    const int mh = S.Bottom - S.Top - 4;
    Limage mask, colour;
    // A scale 7 px tall or less, or a failed allocation, draws no marker.
    if (!(mh > 7 && mask.setSize(15, mh, false) && colour.setSize(15, mh, true))) return;
    mask.fill(RGB(0, 0, 0));
    for (int i = 0; i < 7; ++i) {
        uint8_t* row = mask.row(mh - 7 + i);
        // The bottom 7 rows of the mask form a white triangle, row i spanning columns 7-i..7+i.
        // Three bytes are written per pixel.
        for (int px = 7 - i; px <= 7 + i; ++px) row[3 * px] = row[3 * px + 1] = row[3 * px + 2] = 255;
    }
    if (notFlat)
        gradient(*colour.canvas(), 0, 0, 14, mh - 1, k, RGB(0, 0, 0));
    else
        colour.fill(k);
    blendImage(colour, mask, 0, 0, 13);
    app.backBuffer.setClip(S.Left - 2, S.Top, S.Right, S.Bottom);
    // Drawn at x-6 under the scale's clip, which puts the triangle's apex column at x+1.
    blendImage(mask, app.backBuffer, x - 6, S.Top + (notFlat ? 0 : 2), 1);
    app.backBuffer.resetClip();
}

} // namespace

void WindowPainter::paintRuler(bool force) {
    // Nothing is drawn while MIDI is capturing or without a back buffer.
    if (engine.midi.capturing || !backBuffer.isValid()) return;
    const std::int64_t now = engine.clock.nowMs();
    const bool playing = engine.stepControl.isPlaying();
    // During playback, unforced repaints are limited to one every 10 ms.
    if (!force && playing && now - rulerLastPaint < 10) return;
    rulerLastPaint = now;
    RulerPainter(*this, now, playing).paint();
    const TRect& S = positionScale;
    const TRect ruler{S.Left - 2, S.Top, S.Right, S.Bottom + 4};
    // The whole ruler is painted into the back buffer either way; only the presenting is limited.
    if ((selectorKind == kSelectorStyle || selectorKind == kSelectorTempo ||
         selectorKind == kSelectorPageMenu) &&
        hooks.selectorRect) {
        // Only what the open selector leaves visible.
        const TRect sel = hooks.selectorRect();
        // The strips left and right of the selector are presented separately, each clipped to the
        // ruler.
        if (sel.Left > ruler.Left)
            present({ruler.Left, ruler.Top, std::min(ruler.Right, sel.Left - 1), ruler.Bottom});
        if (sel.Right < ruler.Right)
            present({std::max(ruler.Left, sel.Right + 1), ruler.Top, ruler.Right, ruler.Bottom});
        return;
    }
    present(ruler);
}

namespace {

// How paintArrangementPoint draws a point.
enum PointLook : int {
    kPointNormal = 0,
    kPointDragged = 1,
    kPointSelected = 2,
    kPointGhost = 3,      // where a point can be added
    kPointDropTarget = 4, // where a dragged point would land
};

} // namespace

void WindowPainter::paintArrangementPoint(int x, int state, bool hovered, const QvAPoint& point) {
    Canvas& c = *backBuffer.canvas();
    const TRect& A = arrangementStrip;
    const int cy = (A.Top + A.Bottom) / 2;
    const int h = (A.Bottom - A.Top) / 2;
    // Hovering brightens only the normal, dragged and selected looks.
    const float hot = hovered && state <= kPointSelected ? 1.6f : 1.0f;
    TColor cc = scaleColour(theme.dimTextColour(), 1.05f * hot);
    const TColor d = scaleColour(theme.dimTextColour(), 0.66f * hot);
    const TColor hi = scaleColour(RGB(255, 255, 255), hot);
    const TColor e = state == kPointSelected ? hi : cc;
    // The ghost's discs are drawn in black, which hides them against the strip.
    if (state == kPointGhost) cc = RGB(0, 0, 0);
    if (state != kPointDropTarget) {
        // m is the row's distance to the nearer edge, so the diamond's half-width grows toward the
        // middle row. A black pixel on each side outlines it.
        for (int y = A.Top; y <= A.Bottom; ++y) {
            const int m = std::min(y - A.Top, A.Bottom - y);
            const int x1 = x - 1 + (m >= h ? 1 : 0) - m - 1;
            const int x2 = x + m + (m < h ? 1 : 0);
            c.setPixel(x1 - 1, y, RGB(0, 0, 0));
            c.setPixel(x2 + 1, y, RGB(0, 0, 0));
            line(c, x1, y, x2 + 1, y, e);
        }
    }
    // Four discs sit around the diamond's centre, with one tip pixel on each side; for the ghost
    // these tips are black.
    if (state == kPointSelected || state == kPointGhost) {
        c.pen.color = cc;
        drawDisc(c, x - 5, cy - 4);
        drawDisc(c, x + 2, cy - 4);
        drawDisc(c, x - 5, cy + 3);
        drawDisc(c, x + 2, cy + 3);
        const TColor tip = state == kPointGhost ? RGB(0, 0, 0) : mixColours(cc, hi, 0.5f);
        c.setPixel(x - 1, cy - 6, tip);
        c.setPixel(x - 1, cy + 6, tip);
        c.setPixel(x - 7, cy, tip);
        c.setPixel(x + 5, cy, tip);
    }
    if (state != kPointDropTarget) {
        // The inner diamond, 4 rows shorter each way, is black when arrangement is disabled and
        // for the ghost.
        const TColor inner = (!point.arrangeEnabled || state == kPointGhost) ? RGB(0, 0, 0) : d;
        const int ih = h - 4;
        for (int y = cy - ih; y <= cy + ih; ++y) {
            const int m = ih - std::abs(y - cy);
            line(c, x - 1 - m, y, x + m, y, inner);
        }
    }
    if (state == kPointDragged) {
        const TColor k = scaleColour(hi, hovered ? 1.0f : 0.85f);
        // Each pass draws four 2x2 squares stepping 3 px outward, making diagonal arms above and
        // below the centre.
        for (int i = 0; i <= 2; ++i) {
            fill(c, x + 3 * i, cy + 3 * i - 8, x + 3 * i + 2, cy + 3 * i - 6, k);
            fill(c, x - 3 * i - 3, cy + 3 * i - 8, x - 3 * i - 1, cy + 3 * i - 6, k);
            fill(c, x + 3 * i, cy - 3 * i + 7, x + 3 * i + 2, cy - 3 * i + 9, k);
            fill(c, x - 3 * i - 3, cy - 3 * i + 7, x - 3 * i - 1, cy - 3 * i + 9, k);
        }
    }
    // The fill mark is bright with a cymbal and dimmer without one; without a cymbal it also gets
    // a white slash.
    if (state <= kPointSelected && point.fillEnabled) {
        const TColor k = scaleColour(hi, point.cym != kCymbalOff ? 1.0f : 0.59f);
        c.setPixel(x - 1, cy - 1, k);
        line(c, x - 4, cy, x + 3, cy, k);
        if (point.cym == kCymbalOff) line(c, x - 3, cy + 2, x + 3, cy - 4, hi);
    }
    if (state == kPointGhost) {
        line(c, x - 1, cy - 3, x - 1, cy + 4, e);
        line(c, x - 4, cy, x + 3, cy, e);
    }
    if (state == kPointDropTarget) {
        // A white triangle grows 1 px per row over 11 rows from the x-1 column. With the copy
        // modifier held, it also gets a small black plus.
        for (int i = 0; i <= 10; ++i) line(c, x - 1, cy + i - 8, x - i + 9, cy + i - 8, RGB(255, 255, 255));
        line(c, x - 1, cy - 8, x - 1, cy + 9, RGB(255, 255, 255));
        if (copyModifierDown) {
            line(c, x + 2, cy - 7, x + 2, cy - 2, RGB(0, 0, 0));
            line(c, x, cy - 5, x + 5, cy - 5, RGB(0, 0, 0));
        }
    }
}

void WindowPainter::paintArrangementStrip() {
    if (hostForm == nullptr || !backBuffer.isValid()) return;
    // Other selectors cover the strip, so nothing is drawn under them.
    if (selectorKind != kSelectorNone && selectorKind != kSelectorPageMenu &&
        selectorKind != kSelectorArrangement)
        return;
    Canvas& c = *backBuffer.canvas();
    const TRect& A = arrangementStrip;
    const TRect& S = positionScale;
    const int half = (A.Bottom - A.Top) / 2;
    clipToRect(c, A);
    fill(c, A.Left, A.Top, A.Right + 1, A.Bottom + 1, RGB(0, 0, 0));
    text(c, displayRect.Left + 16, A.Bottom - 15, "Chords", 11, theme.displayTextColour());
    const QvPage& page = engine.core.pageAt(false);
    const int z = std::max(1, pageZoom(page));
    const double width = S.Right - S.Left;
    // Both are rebuilt on each paint, so pointRects follows the page's point order.
    selectedPointX = -1;
    pointRects.clear();
    // The selected point takes precedence over the dragged one as the drag source.
    const int source = selectedPoint >= 0 ? selectedPoint : pointDragIndex;
    for (int i = 0; i < page.apointCount(); ++i) {
        const QvAPoint p = page.apointAt(i);
        // Converts 48ths of a bar into pixels and rounds. For example, pos 96, z 4 and width 480
        // give 96/48/4*480 = 240 px from S.Left.
        const int x = static_cast<int>(p.pos / 48.0 / z * width + S.Left + 0.5);
        if (i == selectedPoint || i == pointDragIndex) selectedPointX = x;
        const int state = i == selectedPoint    ? kPointSelected
                          : i == pointDragIndex ? kPointDragged
                                                : kPointNormal;
        paintArrangementPoint(x, state, p.pos == hoveredStripPosition, p);
        pointRects.add({x - half, A.Top, x + half, A.Bottom});
        // When a moving point hovers over another existing point, "overwrite" is shown. It is
        // stamped in black at nine offsets to form an outline, then drawn once in a bright colour.
        if (p.pos == hoveredStripPosition && pointDragMoving && source >= 0 && source != i) {
            setFont(c, 11, RGB(0, 0, 0));
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) c.textOut(x - 23 + dx, A.Top + 7 + dy, "overwrite");
            setFont(c, 11, scaleColour(theme.dimTextColour(), 2.2f));
            c.textOut(x - 23, A.Top + 7, "overwrite");
        }
    }
    if (hoveredStripPosition >= 0) {
        const int x = static_cast<int>(hoveredStripPosition / 48.0 / z * width + S.Left);
        selectedPointX = x;
        const int at = page.findAPoint(hoveredStripPosition);
        const bool dragging = pointDragArmed || pointDragMoving;
        // An empty spot shows the ghost unless a drag is armed or moving. An occupied spot shows
        // the drop target only while a point is moved there from elsewhere.
        if (at < 0 && !dragging)
            paintArrangementPoint(x, kPointGhost, false, QvAPoint(hoveredStripPosition));
        else if (pointDragMoving && source >= 0 && at != source)
            paintArrangementPoint(x, kPointDropTarget, false, QvAPoint(hoveredStripPosition));
    }
    c.clearClip();
    present(A);
}

// The rounded rectangle is blacked out over its interior and the middle of every side, leaving
// only the corner pieces. With w = h = 24, only 7 px arcs at each corner remain.
void WindowPainter::drawSlotFrame(Limage& target, int x, int y, int w, int h, bool plus) {
    Limage f;
    if (w < 1 || h < 1 || !f.setSize(w, h, true)) return;
    f.fill(RGB(0, 0, 0));
    Canvas& c = *f.canvas();
    const int look = engine.options.chordLook;
    const TColor k = scaleColour(theme.dimTextColour(), plus ? (look == kChordLookCool ? 1.3f : 0.7f)
                                                             : (look == kChordLookCool ? 1.4f : 0.85f));
    drawRoundRectAA(aaPen, c, 0, 0, w, h, std::min(2, w / 2), k, RGB(0, 0, 0));
    if (w > 6 && h > 6) fill(c, 3, 3, w - 3, h - 3, RGB(0, 0, 0));
    if (h > 14) fill(c, 0, 7, w, h - 7, RGB(0, 0, 0));
    if (w > 14) fill(c, 7, 0, w - 7, h, RGB(0, 0, 0));
    // The add frame also gets a plus sign centred in it and is shaded like a slot.
    if (plus) {
        fill(c, w / 2 - 4, h / 2 - 1, w / 2 + 4, h / 2 + 1, k);
        fill(c, w / 2 - 1, h / 2 - 4, w / 2 + 1, h / 2 + 4, k);
        shadeCell(f, true);
    }
    blendImage(f, target, x, y, 1);
}

void WindowPainter::paintPageSlots(bool skipUnderSelector) {
    // Reset before any early return, so a rect from an earlier paint is not kept.
    addPageRect = globalUndefinedRect;
    if (!backBuffer.isValid()) return;
    // Depends on the selector kinds from style to key being numbered as one contiguous range.
    if (skipUnderSelector && selectorKind >= kSelectorStyle && selectorKind <= kSelectorKey) return;
    Canvas& c = *backBuffer.canvas();
    const TRect& T = slotStrip;
    fill(c, T.Left, T.Top, T.Right + 1, T.Bottom + 1, RGB(0, 0, 0));
    const QvCore& core = engine.core;
    const int slots = core.pageSlots.count();
    const int stripWidth = T.Right - T.Left;
    int w = 24;
    // Slots are 24 px wide with a 1 px gap. When the slots plus the add button don't fit, they
    // shrink. For example, a 500 px strip with 25 slots gives 26*25 = 650 > 500, so w = 500/26 - 1
    // = 18.
    if ((slots + 1) * 25 > stripWidth) w = std::max(1, stripWidth / (slots + 1) - 1);
    slotRects.clear();
    for (int i = 0; i < slots; ++i) {
        const int x = T.Left + (w + 1) * i;
        const bool playingSlot = i == core.playingPosition;
        const TColor k = scaleColour(theme.dimTextColour(), playingSlot ? 1.0f : 0.53f);
        Limage slot;
        if (slot.setSize(w, 24, true)) {
            slot.fill(RGB(0, 0, 0));
            drawRoundRectAA(aaPen, *slot.canvas(), 0, 0, w, 24, std::min(2, w / 2), k, RGB(0, 0, 0));
            shadeCell(slot, true);
            BlitArgs a;
            a.source = &slot;
            a.target = &backBuffer;
            a.x = x;
            a.y = T.Top;
            Limage::blitTransparent(a);
        }
        if (i == menuSlot) drawSlotFrame(backBuffer, x, T.Top, w, 24, false);
        const std::string label = pageLabel(core.pageSlots.at(i));
        setFont(c, 11, playingSlot ? RGB(255, 255, 255) : theme.dimTextColour(), true);
        c.textOut(x + w / 2 - c.textWidth(label) / 2, T.Top + 12 - c.textHeight(label) / 2, label);
        // slotRects indices follow slot order.
        slotRects.add({x, T.Top, x + w, T.Top + 24});
    }
    // Set even without hover, so the add button can be hit before its frame is shown.
    addPageRect = {T.Left + slots * (w + 1), T.Top, T.Left + slots * (w + 1) + w, T.Top + 24};
    // No add frame is drawn from 80 slots on.
    if (addPageHover && !loopDragging && selectorKind != kSelectorChord && slots < 80)
        drawSlotFrame(backBuffer, addPageRect.Left, T.Top, w, 24, true);
    present(T);
}

void WindowPainter::paintBarsPanel(bool toggleZoom) {
    if (hostForm == nullptr || !backBuffer.isValid()) return;
    if (selectorKind != kSelectorNone && selectorKind != kSelectorPageMenu) return;
    QvPage& page = engine.core.pageAt(false);
    if (toggleZoom) {
        const int z = pageZoom(page);
        bool beyond = false;
        for (int i = 0; i < page.apointCount(); ++i)
            if (page.apointAt(i).pos > 384) beyond = true;
        // Zoom toggles between 8 and 16 bars. It returns to 8 only when the page fits in 384 (8
        // bars of 48) and no point lies beyond that; a page of length 400 stays at 16.
        if (z <= 8)
            page.zoom = 16;
        else if (page.length() <= 384 && !beyond)
            page.zoom = 8;
        paintPage(false);
        return; // the page painter paints this box again
    }
    Canvas& c = *backBuffer.canvas();
    const int bx = barsBoxOrigin.x, by = barsBoxOrigin.y;
    fill(c, bx - 2, by - 4, bx + 44, by + 14, RGB(0, 0, 0));
    fill(c, bx, by, bx + 42, by + 12, scaleColour(theme.dimTextColour(), 0.6f));
    // Blacking the four corner pixels rounds the box.
    for (int px : {bx, bx + 41})
        for (int py : {by, by + 11}) c.setPixel(px, py, RGB(0, 0, 0));
    const std::string label = intToText(pageZoom(page)) + " Bars";
    setFont(c, 11, theme.displayTextColour());
    c.textOut(bx + 21 - c.textWidth(label) / 2, by + 6 - c.textHeight(label) / 2, label);
    barsBoxRect = {bx - 2, by - 4, bx + 43, by + 13};
    present(barsBoxRect);
}
