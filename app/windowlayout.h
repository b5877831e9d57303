/*
 * Holds the main window's geometry as plain fields that the painters inherit. Each single control
 * has one rectangle, which starts as globalUndefinedRect until something assigns it. The menu
 * titles, arrangement points, chords and page slots are kept in growable lists because their
 * number varies.
 */
#pragma once
// The main window's layout: every hit and paint rectangle (client pixels, left and top inclusive).
#include "engine/qvcore.h"
#include "foundation/llist.h"
#include "platform/qt/gditypes.h"
#include "ui/geometry.h"

struct WindowLayout {
    // Only the height is a constant here; the width comes from the painter's clientWidth().
    static constexpr int kClientHeight = 602;
    Llist<TRect> menuTitleRects{0, 8, true};
    TRect closeRect = globalUndefinedRect, minimiseRect = globalUndefinedRect;
    TRect displayRect = globalUndefinedRect, panelBand = globalUndefinedRect;
    TRect sessionLabelRect = globalUndefinedRect, sessionNameRect = globalUndefinedRect;
    TRect styleCell = globalUndefinedRect, tempoCell = globalUndefinedRect, keyCell = globalUndefinedRect;
    TRect styleBoxRect = globalUndefinedRect, tempoBoxRect = globalUndefinedRect,
          keyBoxRect = globalUndefinedRect;
    TRect playButtonRect = globalUndefinedRect;
    TRect tempoPlusRect = globalUndefinedRect, tempoMinusRect = globalUndefinedRect;
    TRect keyShiftPlusRect = globalUndefinedRect, keyShiftMinusRect = globalUndefinedRect;
    TRect arrangementStrip = globalUndefinedRect;
    Llist<TRect> pointRects{0, 16, true};
    TRect pageArea = globalUndefinedRect;
    Llist<TRect> chordRects{0, 32, true};
    TRect addChordRect = globalUndefinedRect;
    TRect positionScale = globalUndefinedRect, rulerRect = globalUndefinedRect;
    TRect slotStrip = globalUndefinedRect;
    Llist<TRect> slotRects{0, 32, true};
    TRect addPageRect = globalUndefinedRect;
    TRect visualiserRect = globalUndefinedRect;
    TRect repeatBoxRect = globalUndefinedRect, precountBoxRect = globalUndefinedRect;
    TRect masterTuneBoxRect = globalUndefinedRect, transposeBoxRect = globalUndefinedRect;
    TRect linkRects[kSessionLinkCount] = {globalUndefinedRect, globalUndefinedRect, globalUndefinedRect,
                                          globalUndefinedRect, globalUndefinedRect};
    // A point rather than a rectangle, default-constructed, so it has no undefined marker.
    TPoint barsBoxOrigin;
    TRect barsBoxRect = globalUndefinedRect;
    // Starts as an empty zero rectangle rather than globalUndefinedRect, unlike the rectangles
    // above it.
    TRect hintRect{0, 0, 0, 0}; // the display hint's text box
};
