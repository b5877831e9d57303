/*
 * The model behind the Style Programmer window. It maps the grid's cells to the notes of the
 * current track's pattern, turns client pixels into grid cells and track-panel cells and back,
 * carries out the pattern operations, steps the tracks' parameters and builds the library rows.
 * All of it works on the shared state of the style pointer, currentTrack, gridPage, the cells
 * array and paintAdds. Each method that changes notes ends with loadGrid, so the cells keep
 * mirroring the pattern, and most editing methods return true only when something in the style
 * actually changed.
 */
#include "dialogs/programmermodel.h"

#include <algorithm>
#include <cmath>

#include "engine/midiout.h"
#include "engine/qvcore.h"
#include "engine/styles.h"
#include "foundation/strutil.h"

// Each entry pairs a menu label with a tag. The positive counts fall through to repeatFirstSteps
// in runOperation, and the named kOp tags pick the other operations. A leading "-" belongs to the
// popup menu markup, not to the operation.
const PatternOperation kPatternOperations[17] = {
    {"Copy first 8 steps", 8},
    {"Copy first 16 steps", 16},
    {"Copy first 32 steps", 32},
    {"Copy first 64 steps", 64},
    {"Copy first 128 steps", 128},
    {"Copy first 12 steps", 12},
    {"Copy first 24 steps", 24},
    {"Copy first 48 steps", 48},
    {"Copy first 96 steps", 96},
    {"-Double Speed", kOpDoubleSpeed},
    {"Half Speed", kOpHalfSpeed},
    {"-Double Note Length", kOpDoubleNoteLength},
    {"Half Note Length", kOpHalfNoteLength},
    {"-One Octave Up", kOpOctaveUp},
    {"One Octave Down", kOpOctaveDown},
    {"One Semitone Up", kOpSemitoneUp},
    {"One Semitone Down", kOpSemitoneDown},
};

// Indexed by the kLibrary category constants that inCategory switches on.
const char* const kLibraryCategories[kLibraryCategoryCount] = {"Drums", "Bass", "SusHit", "Strum", "Other"};

namespace {

// One label per grid row, bottom row first: row r shows key kGridLowestKey + r, the same mapping
// loadGrid and setGridCell use.
const char* const kRowLabels[kGridRows] = {
    "Acoustic BD",    "Bass Drum 1",    "Side Stick",      "Acoustic Snare", "Hand Clap",
    "Electric Snare", "Low Floor Tom",  "Closed Hi Hat",   "High Floor Tom", "Pedal Hi-Hat",
    "Low Tom",        "Open Hi-Hat",    "Low-Mid Tom",     "Hi-Mid Tom",     "Crash Cymbal 1",
    "High Tom",       "Ride Cymbal 1",  "Chinese Cymbal",  "Ride Bell",      "Tambourine",
    "Splash Cymbal",  "Cowbell",        "Crash Cymbal 2",  "Vibraslap",      "Ride Cymbal 2",
    "Hi Bongo",       "Low Bongo",      "Mute Hi Conga",   "Open Hi Conga",  "Low Conga",
    "High Timbale*",  "Low Timbale*",   "High Agogo*",     "Low Agogo*",     "Cabasa",
    "Maracas",        "Short Whistle",  "Long Whistle",    "Short Guiro",    "Long Guiro",
    "Claves",         "Hi Wood Block*", "Low Wood Block*", "Mute Cuica",     "Open Cuica",
    "Mute Triangle",  "Open Triangle"};

// Handed out by track() when there is no valid track. It is reset on every such call, so edits
// made through it never carry over.
StyleTrack fallbackTrack;

// Rounds down to a multiple of 0.5.
double halfSteps(double v) {
    // For example 1.3 gives 1.0, 0.75 gives 0.5 and 0.25 gives 0.0, so halving a 0.5-step note
    // yields 0.
    return std::floor(v * 2.0) / 2.0;
}

} // namespace

const std::string& gridRowLabel(int row) {
    // Built once on first use. Rows outside the grid get a reference to a static empty string
    // rather than an out-of-range element.
    static std::vector<std::string> labels(std::begin(kRowLabels), std::end(kRowLabels));
    static const std::string none;
    return row >= 0 && row < kGridRows ? labels[row] : none;
}

StyleTrack& ProgrammerModel::track() {
    // With no style loaded or an out-of-range track index, edits land on the fallback and never
    // reach a style.
    if (!style || currentTrack < 0 || currentTrack >= style->tracks.count()) {
        fallbackTrack = StyleTrack();
        return fallbackTrack;
    }
    return style->tracks.at(currentTrack);
}

int ProgrammerModel::stepsPerPage(const StyleFile& s) {
    // A style with 6, 12 or 24 steps per bar gets 48-step pages so that each page holds whole bars
    // (48 is 8, 4 or 2 such bars). Every other style gets 64.
    return s.stepsPerBar == 6 || s.stepsPerBar == 12 || s.stepsPerBar == 24 ? 48 : 64;
}

int ProgrammerModel::stepsPerPage() const {
    return style ? stepsPerPage(*style) : 64;
}

// Rebuilds the cells from the pattern. It wipes them first, so a removed note disappears, then
// places each note that falls on the current page. For example, with 64 steps per page, page 1
// starts at step 64 and a note at step 70 lands in column 6.
void ProgrammerModel::loadGrid() {
    for (auto& column : cells)
        for (ProgrammerCell& c : column) c = ProgrammerCell();
    const StyleArp& a = arp();
    const int first = gridPage * stepsPerPage();
    for (int i = 0; i < a.notes.count(); ++i) {
        const StyleNote& n = a.notes.at(i);
        int column = n.pos - first;
        int row = n.key - kGridLowestKey;
        if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) continue;
        // The stored index is the note's position in the pattern; it becomes stale as soon as
        // notes are removed, which is why the editing methods reload.
        cells[column][row] = ProgrammerCell{n.vel, n.len, i}; // a later note at the same cell wins
    }
}

void ProgrammerModel::selectPage(int page) {
    // Only four pages can be chosen.
    gridPage = std::clamp(page, 0, 3);
    loadGrid();
}

void ProgrammerModel::selectTrack(int t) {
    currentTrack = std::clamp(t, 0, kStyleTrackCount - 1);
    loadGrid();
}

// Hit-tests a pixel against the grid, with the right and bottom edges included.
bool ProgrammerModel::cellAt(int x, int y, int& column, int& row) {
    if (x < kGridLeft || x > kGridLeft + kGridColumns * kCellWidth) return false;
    const int bottom = kGridTop + kGridRows * kCellHeight;
    if (y < kGridTop || y > bottom) return false;
    // Shared edges belong to the cell tested first: the left column, the lower row.
    column = (x - kGridLeft) / kCellWidth;
    // Example: x = kGridLeft + 2*kCellWidth yields column 1, not 2. At the grid's right edge the
    // quotient equals kGridColumns and drops back to the last column.
    if ((x - kGridLeft) % kCellWidth == 0 && column > 0) column -= 1;
    int k = (y - kGridTop) / kCellHeight; // cells from the top
    // y on the bottom edge would be one row past the grid and is clamped to the lowest row. The
    // row is then flipped, so the highest row is at the top of the screen.
    if (k >= kGridRows) k = kGridRows - 1;
    row = kGridRows - 1 - k;
    return true;
}

// The inverse of cellAt: row 0 is drawn at the bottom of the grid.
TRect ProgrammerModel::cellRect(int column, int row) {
    int left = kGridLeft + kCellWidth * column;
    int top = kGridTop + kCellHeight * (kGridRows - 1 - row);
    return TRect{left, top, left + kCellWidth, top + kCellHeight};
}

// Searches from the end, so it finds the same note that loadGrid lets win at a shared cell.
int ProgrammerModel::findShownNote(int step, int key) const {
    const StyleArp& a = arp();
    for (int i = a.notes.count() - 1; i >= 0; --i)
        if (a.notes.at(i).pos == step && a.notes.at(i).key == key) return i;
    return -1;
}

// Writes a cell back to the pattern. An existing note is updated (update true) or removed (update
// false); otherwise a new note is added from the cell's velocity and length, provided its step
// lies below kMaxPatternLength.
void ProgrammerModel::setGridCell(int column, int row, bool update) {
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return;
    StyleArp& a = arp();
    const ProgrammerCell& cell = cells[column][row];
    const int step = stepOf(column);
    const int key = row + kGridLowestKey;
    int found = findShownNote(step, key);
    if (found >= 0) {
        if (update) {
            a.notes.at(found).vel = cell.velocity;
            a.notes.at(found).len = cell.length;
        } else {
            // Every note at the cell goes, so that the cell really is empty afterwards.
            for (int i = a.notes.count() - 1; i >= 0; --i)
                if (a.notes.at(i).pos == step && a.notes.at(i).key == key) a.notes.remove(i);
        }
    } else if (step < kMaxPatternLength) {
        a.notes.add(StyleNote(key, cell.velocity, step, cell.length));
    }
    // Reloading renumbers the cells' note indexes after a removal.
    loadGrid();
}

// Ctrl steps the note length by 0.5 (right lengthens), Alt or Shift steps the velocity by 10, a
// plain right press sets the strum height, and a plain left press paints notes. It returns true
// only when the pattern changed.
bool ProgrammerModel::gridPress(int column, int row, bool right, bool ctrl, bool alt, bool shift,
                                bool dragging) {
    if (!style || column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return false;
    ProgrammerCell& cell = cells[column][row];
    if (ctrl) {
        // During a drag, length and velocity are not stepped again on each cell crossed.
        if (cell.empty() || dragging) return false;
        double len = right ? cell.length + 0.5 : cell.length - 0.5;
        len = std::clamp(len, 0.5, double(kMaxPatternLength));
        if (len == cell.length) return false;
        cell.length = len;
        setGridCell(column, row, true);
        return true;
    }
    if (alt || shift) {
        if (cell.empty() || dragging) return false;
        int vel = std::clamp(cell.velocity + (right ? 10 : -10), 10, 120);
        if (vel == cell.velocity) return false;
        cell.velocity = vel;
        setGridCell(column, row, true);
        return true;
    }
    if (right) {
        // The row sets the height: row 40 gives height 4, and any row below 36 gives 0.
        int height = std::clamp(row - 36, 0, kMaxStrumHeight);
        if (arp().strumHeight == height) return false;
        arp().strumHeight = height;
        return true;
    }
    // Only the first cell of a press decides whether this stroke adds or removes, so dragging adds
    // only on empty cells or clears only filled ones.
    if (!dragging) paintAdds = cell.empty();
    if (paintAdds && cell.empty()) {
        cell.velocity = 100;
        cell.length = 1.0;
        setGridCell(column, row, false);
        return true;
    }
    if (!paintAdds && !cell.empty()) {
        cell.velocity = 0;
        setGridCell(column, row, false);
        return true;
    }
    return false;
}

// Drops every note at step n or later, then tiles the first n steps over the pattern length. For
// example, n = 8 with length 32 turns a note at step 3 into notes at 3, 11, 19 and 27.
bool ProgrammerModel::repeatFirstSteps(int n) {
    if (n <= 0) return false;
    StyleArp& a = arp();
    bool changed = false;
    for (int i = a.notes.count() - 1; i >= 0; --i)
        if (a.notes.at(i).pos >= n) {
            a.notes.remove(i);
            changed = true;
        }
    // Only the notes that were there before copying are copied.
    const int originals = a.notes.count();
    for (int i = 0; i < originals; ++i) {
        const StyleNote source = a.notes.at(i);
        // The 64-bit counter keeps pos + n and the additions from overflowing int.
        for (long long p = static_cast<long long>(source.pos) + n; p < a.length && p < kMaxPatternLength;
             p += n) {
            StyleNote copy = source;
            copy.pos = static_cast<int>(p);
            a.notes.add(copy);
            changed = true;
        }
    }
    loadGrid();
    return changed;
}

// Faster halves the length (keeping at least 1) and halves positions with integer division, so
// steps 4 and 5 both become 2. Slower doubles everything, or does nothing at all when either limit
// check fails.
bool ProgrammerModel::scaleTrackSpeed(bool faster) {
    StyleArp& a = arp();
    if (faster) {
        a.length = std::max(1, a.length / 2);
        for (StyleNote& n : a.notes) {
            n.pos /= 2;
            n.len *= 0.5;
        }
    } else {
        // Doubling stops where the pattern would outgrow the longest length the file keeps.
        if (static_cast<long long>(a.length) * 2 > kProgrammerMaxLength) return false;
        for (const StyleNote& n : a.notes)
            if (static_cast<long long>(n.pos) * 2 >= kProgrammerMaxLength) return false;
        a.length *= 2;
        for (StyleNote& n : a.notes) {
            n.pos *= 2;
            // Doubled note lengths are capped at the longest pattern.
            n.len = std::min(n.len * 2.0, double(kMaxPatternLength));
        }
    }
    loadGrid();
    return true;
}

// Each result is rounded down to a half step: halving 1.5 gives 0.75 and is stored as 0.5. It
// reports a change only if some length really moved.
bool ProgrammerModel::scaleNoteLengths(bool longer) {
    bool changed = false;
    for (StyleNote& n : arp().notes) {
        double len = halfSteps(longer ? std::min(n.len * 2.0, double(kMaxPatternLength)) : n.len * 0.5);
        if (len != n.len) changed = true;
        n.len = len;
    }
    loadGrid();
    return changed;
}

bool ProgrammerModel::transposeTrack(int semitones) {
    StyleArp& a = arp();
    // Keys stay MIDI notes: a step that would take a note out of 0..127 is not made.
    for (const StyleNote& n : a.notes)
        if (n.key + semitones < 0 || n.key + semitones > 127) return false;
    for (StyleNote& n : a.notes) n.key += semitones;
    loadGrid();
    // An empty pattern reports no change even though the transpose trivially succeeded.
    return !a.notes.empty();
}

bool ProgrammerModel::clearTrackNotes() {
    bool changed = !arp().notes.empty();
    arp().notes.clear();
    loadGrid();
    return changed;
}

// Returns whether the current track's pattern changed.
bool ProgrammerModel::runOperation(int tag) {
    switch (tag) {
    case kOpDoubleSpeed:
        return scaleTrackSpeed(true);
    case kOpHalfSpeed:
        return scaleTrackSpeed(false);
    case kOpDoubleNoteLength:
        return scaleNoteLengths(true);
    case kOpHalfNoteLength:
        return scaleNoteLengths(false);
    case kOpOctaveUp:
        return transposeTrack(12);
    case kOpOctaveDown:
        return transposeTrack(-12);
    case kOpSemitoneUp:
        return transposeTrack(1);
    case kOpSemitoneDown:
        return transposeTrack(-1);
    default:
        // A tag that is not positive and matches no named operation does nothing.
        return tag > 0 && repeatFirstSteps(tag);
    }
}

bool ProgrammerModel::setPatternLength(const std::string& text) {
    // Whatever text is typed ends up in 1..kProgrammerMaxLength.
    int length = std::clamp(textToInt(text), 1, kProgrammerMaxLength);
    if (length == arp().length) return false;
    arp().length = length;
    return true;
}

bool ProgrammerModel::setStyleFields(const std::string& name, const std::string& bpm,
                                     const std::string& perBeat, const std::string& perBar) {
    if (!style) return false;
    // A full copy of the style is kept only to compare the four fields afterwards.
    StyleFile before = *style;
    style->name = name;
    style->bpm = std::clamp(textToInt(bpm), kMinTempo, kMaxTempo); // what the session can play
    style->stepsPerBeat = std::clamp(textToInt(perBeat), 1, kMaxStepsPerBeat);
    style->stepsPerBar = std::clamp(textToInt(perBar), 1, kMaxStepsPerBar);
    bool changed = before.name != style->name || before.bpm != style->bpm ||
                   before.stepsPerBeat != style->stepsPerBeat || before.stepsPerBar != style->stepsPerBar;
    if (changed) loadGrid(); // the steps per page may have changed
    return changed;
}

// ---------------------------------------------------------------------------------------------
// Track panel

namespace {

// Columns are measured from the window's right edge, so the panel hugs that edge at any width.
struct ParamColumn {
    int fromRight; // x = width - fromRight
    int width;
};
// Nine cells per track row. At width 1024 the wide first column spans x 764..848.
const ParamColumn kParamColumns[kTrackParamCount] = {{260, 84}, {170, 20}, {150, 20}, {130, 20}, {110, 20},
                                                     {90, 20},  {70, 20},  {50, 20},  {30, 20}};

// Track 0's row starts at y 50 and each track sits 17 pixels lower, so track 6 starts at y 152.
int panelRowTop(int track) {
    return 17 * (track + 1) + 33;
}

} // namespace

// A whole track row is 15 pixels high; a parameter cell (paramRect) is 12.
TRect ProgrammerModel::trackRowRect(int t, int width) {
    return TRect{width - 280, panelRowTop(t), width - 8, panelRowTop(t) + 15};
}

TRect ProgrammerModel::paramRect(int t, TrackParam p, int width) {
    const ParamColumn& c = kParamColumns[int(p)];
    int left = width - c.fromRight;
    return TRect{left, panelRowTop(t), left + c.width, panelRowTop(t) + 12};
}

// The drum track shows no program or transpose cell.
bool ProgrammerModel::hasParam(int t, TrackParam p) {
    return !(t == kDrumTrack && (p == TrackParam::Program || p == TrackParam::Transpose));
}

// Edges are inclusive. Cells a track does not have are skipped, so clicks there find nothing.
bool ProgrammerModel::paramAt(int x, int y, int width, int& t, TrackParam& p) const {
    for (int j = 0; j < kStyleTrackCount; ++j)
        for (int k = 0; k < kTrackParamCount; ++k) {
            TrackParam q = TrackParam(k);
            if (!hasParam(j, q)) continue;
            TRect r = paramRect(j, q, width);
            if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) {
                t = j;
                p = q;
                return true;
            }
        }
    return false;
}

// Returns 0 when there is no style or no such track.
int ProgrammerModel::paramValue(int t, TrackParam p) const {
    if (!style || t < 0 || t >= style->tracks.count()) return 0;
    const StyleTrack& k = style->tracks.at(t);
    switch (p) {
    case TrackParam::Program:
        return k.prog;
    case TrackParam::Volume:
        return k.vol;
    case TrackParam::Transpose:
        return k.key;
    case TrackParam::Mode:
        return k.mode;
    case TrackParam::Type:
        return k.type;
    case TrackParam::Layer:
        return k.abc;
    case TrackParam::BreakLength:
        return k.breakLength;
    case TrackParam::BreakVolume:
        return k.breakVolume;
    case TrackParam::SusVolume:
        return k.susVolume;
    }
    return 0;
}

// Defaults are lo 0 and step 1. Transpose moves by whole octaves unless the fine step is asked
// for.
void ProgrammerModel::paramRange(int t, TrackParam p, int& lo, int& hi, int& step) {
    lo = 0;
    step = 1;
    switch (p) {
    case TrackParam::Program:
        hi = 127;
        break;
    case TrackParam::Volume:
        hi = kMaxTrackVolume, step = 5;
        break;
    case TrackParam::Transpose:
        lo = -kMaxTrackTranspose, hi = kMaxTrackTranspose, step = 12;
        break;
    case TrackParam::Mode:
        // The drum track's mode stops at an earlier value than the other tracks' modes.
        hi = t == kDrumTrack ? kTrackOnSteps : kTrackHitsChordChange;
        break;
    // Track 0 stays the drum track the style file needs; the others are bass or chord tracks.
    case TrackParam::Type:
        lo = t == kDrumTrack ? kTrackDrums : kTrackBass,
        hi = t == kDrumTrack ? kTrackDrums : kTrackChordCodes;
        break;
    case TrackParam::Layer:
        hi = kLayerC;
        break;
    case TrackParam::BreakLength:
        hi = kMaxBreakLength;
        break;
    case TrackParam::BreakVolume:
    case TrackParam::SusVolume:
        hi = kMaxBreakSusVolume, step = 5;
        break;
    }
}

// Values outside a name table show the table's first name. Cells that do not apply to a track type
// show "-", which stepParam relies on.
std::string ProgrammerModel::paramText(int t, TrackParam p) const {
    if (!style || t < 0 || t >= style->tracks.count()) return "";
    const StyleTrack& k = style->tracks.at(t);
    const int v = paramValue(t, p);
    switch (p) {
    case TrackParam::Program:
        return gmProgramName(v);
    case TrackParam::Mode: {
        static const char* const names[5] = {"Off", "On", "Str", "Hit", "Inf"};
        int hi = t == kDrumTrack ? kTrackOnSteps : kTrackHitsChordChange;
        return v >= kTrackOff && v <= hi ? names[v] : "Off";
    }
    case TrackParam::Type: {
        static const char* const names[4] = {"D", "B", "M", "H"};
        return v >= kTrackDrums && v <= kTrackChordCodes ? names[v] : "D";
    }
    case TrackParam::Layer: {
        if (k.type == kTrackDrums || k.type == kTrackBass) return "-";
        static const char* const names[4] = {"[x]", "[a]", "[b]", "[c]"};
        return v >= kLayerNotSet && v <= kLayerC ? names[v] : "[x]";
    }
    case TrackParam::BreakLength:
    case TrackParam::BreakVolume:
    case TrackParam::SusVolume:
        if (k.type == kTrackDrums) return "-";
        return intToText(v);
    default:
        return intToText(v);
    }
}

// The program is never stepped here; setProgram sets it, from the program grid.
bool ProgrammerModel::stepParam(int t, TrackParam p, bool increase, bool fine) {
    if (!style || t < 0 || t >= style->tracks.count() || !hasParam(t, p) || p == TrackParam::Program)
        return false;
    if (paramText(t, p) == "-") return false; // a cell that does not apply to this track type
    int lo, hi, step;
    paramRange(t, p, lo, hi, step);
    // The fine step always moves by 1, even for volumes and transpose.
    if (fine) step = 1;
    const int old = paramValue(t, p);
    const int v = std::clamp(old + (increase ? step : -step), lo, hi);
    if (v == old) return false;
    StyleTrack& k = style->tracks.at(t);
    switch (p) {
    case TrackParam::Program:
        break;
    case TrackParam::Volume:
        k.vol = v;
        break;
    case TrackParam::Transpose:
        k.key = v;
        break;
    case TrackParam::Mode:
        k.mode = v;
        break;
    case TrackParam::Type:
        k.type = v;
        break;
    case TrackParam::Layer:
        k.abc = v;
        break;
    case TrackParam::BreakLength:
        k.breakLength = v;
        break;
    case TrackParam::BreakVolume:
        k.breakVolume = v;
        break;
    case TrackParam::SusVolume:
        k.susVolume = v;
        break;
    }
    if (t == currentTrack) loadGrid();
    return true;
}

bool ProgrammerModel::setProgram(int t, int program) {
    // Track 0, the drum track, never gets a program.
    if (!style || t <= 0 || t >= style->tracks.count() || program < 0 || program > 127) return false;
    if (style->tracks.at(t).prog == program) return false;
    style->tracks.at(t).prog = program;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Track library

namespace {

// Whether a track belongs to a category of the library (its mode aside).
bool inCategory(const StyleTrack& t, int category) {
    // An empty pattern also counts as all at start, so a chord track without notes falls under
    // SusHit.
    bool allAtStart = true;
    for (const StyleNote& n : t.arp.notes)
        if (n.pos != 0) allAtStart = false;
    switch (category) {
    case kLibraryDrums:
        return t.type == kTrackDrums;
    case kLibraryBass:
        return t.type == kTrackBass;
    case kLibrarySusHit:
        // Tracks above bass are split three ways: all notes at step 0, strummed, or the rest.
        return t.type > kTrackBass && allAtStart;
    case kLibraryStrum:
        return t.type > kTrackBass && !allAtStart && t.arp.strumHeight != 0;
    case kLibraryOther:
        return t.type > kTrackBass && !allAtStart && t.arp.strumHeight == 0;
    default:
        return false;
    }
}

// Whether no track before track k of style i (in library order, switched-off tracks included) has an
// equal pattern.
bool firstOfItsPattern(const Styles& styles, int i, int k) {
    // Compares against every track of each earlier style, plus the tracks of style i before k.
    const StyleArp& arp = styles.at(i).tracks.at(k).arp;
    for (int i2 = 0; i2 <= i; ++i2) {
        const StyleFile& s2 = styles.at(i2);
        const int end = i2 == i ? k : s2.tracks.count();
        for (int k2 = 0; k2 < end; ++k2)
            if (s2.tracks.at(k2).arp.equals(arp)) return false;
    }
    return true;
}

} // namespace

// Rows look like "03:2 | >>> @@@ Name : Program*". The index gets a leading 0 up to 9, ">>>" marks
// a pattern equal to the one being edited, "@@@" marks the track being edited, and "*" marks a
// pattern already seen earlier. Switched-off tracks get no row but still count for the "*".
std::vector<LibraryItem> ProgrammerModel::libraryItems(const Styles& styles, int category) const {
    std::vector<LibraryItem> items;
    if (category < 0 || category >= kLibraryCategoryCount) return items;
    const StyleArp& current = arp();
    for (int i = 0; i < styles.count(); ++i) {
        const StyleFile& s = styles.at(i);
        for (int k = 0; k < s.tracks.count(); ++k) {
            const StyleTrack& t = s.tracks.at(k);
            if (t.mode == kTrackOff || !inCategory(t, category)) continue;
            std::string text = (i <= 9 ? "0" : "") + intToText(i) + ":" + intToText(k) + " | ";
            if (t.arp.equals(current)) text += ">>>";
            if (i == styles.currentIndex && k == currentTrack) text += "@@@";
            text += " " + s.name;
            text += t.type != kTrackDrums ? " : " + gmProgramName(t.prog) : std::string(" Drums");
            if (!firstOfItsPattern(styles, i, k)) text += "*";
            // The style id is kept so that copyFromLibrary can reject a row whose style index now
            // points to a different style.
            items.push_back(LibraryItem{i, k, s.id, text});
        }
    }
    return items;
}

bool ProgrammerModel::copyFromLibrary(const Styles& styles, const LibraryItem& item) {
    // Fails without changing anything if the row no longer matches the loaded styles.
    if (!style || item.styleIndex < 0 || item.styleIndex >= styles.count()) return false;
    const StyleFile& s = styles.at(item.styleIndex);
    if (s.id != item.styleId || item.track < 0 || item.track >= s.tracks.count()) return false;
    // The whole pattern is copied over the current track's pattern, then its lines are emptied.
    arp() = s.tracks.at(item.track).arp;
    arp().lines.clear();
    loadGrid();
    return true;
}
