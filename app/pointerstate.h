#pragma once
// The main window's pointer: hover, edited objects, click memory, click replay and drags (-1: none).
#include <cstdint>

#include "platform/qt/gditypes.h"

struct PointerState {
    int mouseX = -1, mouseY = -1; // client coordinates
    int hoveredChord = -1;        // chord cell under the mouse
    int hoveredResizeHandle = -1, hoveredSlot = -1;
    bool addPageHover = false, addChordHover = false;
    int hoveredStripPosition = -1, hoveredLoopBar = -1;
    int editedChord = -1;   // chord the chord editor is open on
    int selectedPoint = -1; // arrangement point open in the point editor
    int selectedPointX = 0; // its x on the arrangement strip
    int menuSlot = -1;      // page-sequence slot the page menu belongs to
    int resizedChord = -1;  // chord being resized
    int boundPosition = -1; // edited sequence position and page the indexes belong to
    int boundPage = -1;
    int lastClickX = 0, lastClickY = 0, lastClickButton = 0, lastClickModifier = 0;
    std::int64_t lastClickTime = 0;
    int previousClickChord = -1, previousClickSlot = -1, previousClickStripPosition = -1;
    int selectionAnchor = -1, dismissedSensor = -1;
    bool replayPending = false; // a dismissing click waits to be replayed (flat, never nested)
    bool titleDragging = false;
    TPoint dragStartCursor, dragStartFormPos;
    bool chordDragArmed = false, chordDragMoving = false;
    int chordDropIndex = -1;
    int pointDragIndex = -1; // arrangement point last pressed on the strip
    bool pointDragArmed = false, pointDragMoving = false;
    bool loopDragging = false;
    int loopDragAnchor = -1;
    bool copyModifierDown = false; // Ctrl or Shift held at the last poll
    std::int64_t lastModifierPollMs = 0;
    bool playButtonPressed = false;
};
