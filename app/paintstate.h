#pragma once
// How the main window is painted: its form, the deferred blit, the drawing tools and the painters' timing.
#include <cstdint>

#include "ui/aapen.h"
#include "ui/sccontrols.h"
#include "ui/theme.h"

class TFmain;

struct PaintState {
    TFmain* hostForm = nullptr; // set by the first paintWindow
    bool deferBlit = false;     // painters draw into the back buffer only
    bool blitPending = false;   // a closed selector's area waits to be copied to the form
    int playButtonState = 0;    // the play button's displayed state (0 stopped, 1 playing, 2 dimmed)
    Theme theme;                // colours; whiteModel and displayTextColor set by paintWindow
    AaPen aaPen;
    ScContext scContext;            // the Sc drawing context (UI-ready flag included)
    ScControls controls{scContext}; // the widgets of the control panel, bound to the switches below
    // The control panel's switches: tempo and key at the style's, every gain of the mix at its default.
    bool tempoResetButton = false, keyResetButton = false, mixAtDefaults = true;
    int paintedChordIndex = -1; // index of the chord cell being composed
    std::int64_t rulerLastPaint = 0;
    std::int64_t pageTurnBlinkStart = -1;
    bool hintArmed = false, hintFinished = false; // the display hint and the attention flash
    std::int64_t hintStartMs = 0;
    bool attentionFlash = false;
};
