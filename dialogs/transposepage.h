#pragma once
// The Transpose page: transposes the chords of all pages, the edited page or the selected chords by
// 0..11 semitones, previewed on the session as the choice changes; anything but OK takes it back.
class DialogHost;

// What the page transposes (TransposeState::applyTo), in the order of its radio buttons.
enum TransposeScope : int {
    kTransposeAllPages = 0,
    kTransposeActualPage = 1,
    kTransposeSelectedChords = 2,
};

struct TransposeState {
    int semitones = 0;                    // the chosen interval, 0..11
    int applyTo = kTransposeAllPages;     // a TransposeScope
    int appliedSemitones = 0;             // the interval applied to the session as the preview
    int appliedMode = kTransposeAllPages; // the applyTo of that preview
    int appliedPage = 0; // the index (0..35) of the page the preview was applied to (one page's scopes)
    void reset(bool chordsSelected);
};

// True when confirmed with OK (the transposition stays); otherwise the session is as before.
bool showTransposePage(DialogHost& app, bool chordsSelected);
// Connects the page to the Edit menu's and the chord menu's "Transpose..." (they record the step).
void connectTransposePage(DialogHost& app);

// The preview moves: the old one is taken back on the page it was applied to, the new one applied on
// the page edited now (exposed for tests).
void applyTransposePreview(DialogHost& app, TransposeState& state);
void undoTransposePreview(DialogHost& app, TransposeState& state);
