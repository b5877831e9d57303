/*
 * Turns pitch classes and chord variants into display text, using fixed sharp and flat name tables
 * and a suffix table indexed by variant; chordSymbolText joins these into one symbol.
 */
#include "engine/naming.h"

#include "engine/qvchord.h"

namespace {

const char* const kSharpNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const char* const kFlatNames[12] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};

const char* const kSuffixes[20] = {"",     "m",   "+",  "o",   "7",    "m7", "M7", "6",  "m6", "sus",
                                   "sus2", "mM7", "+7", "+M7", "m7b5", "o7", "4",  "m4", "2",  "m2"};

} // namespace

std::string noteName(int pitchClass, bool sharps) {
    if (pitchClass < 0 || pitchClass > 11) return std::string();
    return sharps ? kSharpNames[pitchClass] : kFlatNames[pitchClass];
}

std::string sessionNoteName(int pitch, int sharpFlatMode) {
    // (pitch + 1200) mod 12 for every pitch from -1200 up; the remainder is kept non-negative below
    // that as well, so no pitch gives an empty name.
    int pc = pitch % 12;
    // C++ % keeps the sign of the pitch, so -1 % 12 is -1, and adding 12 gives 11 (B), a value
    // noteName accepts.
    if (pc < 0) pc += 12;
    return noteName(pc, sharpFlatMode == kSharpSpelling);
}

std::string chordTypeSuffix(int variant, bool withMaj) {
    // Variant 0 also takes this branch, so kSuffixes[0] is never read.
    if (variant < 1 || variant > 19) return withMaj ? "maj" : "";
    return kSuffixes[variant];
}

std::string chordSymbolText(const QvChord& chord, int sharpFlatMode, int visualTranspose) {
    int root = chord.visualKey(visualTranspose);
    int bass = chord.visualBass(visualTranspose);
    std::string text = sessionNoteName(root, sharpFlatMode) + chordTypeSuffix(chord.variant, false);
    // Example: visual root 7, visual bass 11, variant 4, sharps gives "G7/B"; with root and bass
    // equal it is just "G7".
    if (bass != root) {
        text += '/';
        text += sessionNoteName(bass, sharpFlatMode);
    }
    return text;
}
