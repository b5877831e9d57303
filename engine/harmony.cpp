/*
 * Builds a chord's tones from a table of interval sets, turns them into inverted and extended
 * voicings, and maps C-major pattern pitches onto the playing chord. chordTones yields four tones,
 * which computeVoicings raises and inverts through invertTones. invertTones takes its single steps
 * from invertOnce and nextWithClass. The mapping functions read those tones and move pitches with
 * shiftFor. Inverted tones and mapped pitches are clamped to kPitchLimit, and pitchClassOf wraps
 * negative pitches into 0..11.
 */
#include "engine/harmony.h"

#include <vector>

#include "engine/qvchord.h"

namespace {

// Intervals of the 20 chord variants; a three-tone chord has -1 in its last place.
const int kIntervals[kChordVariantCount][4] = {
    {0, 4, 7, -1}, {0, 3, 7, -1}, {0, 4, 8, -1}, {0, 3, 6, -1}, {0, 4, 7, 10}, {0, 3, 7, 10}, {0, 4, 7, 11},
    {0, 4, 7, 9},  {0, 3, 7, 9},  {0, 5, 7, -1}, {0, 2, 7, -1}, {0, 3, 7, 11}, {0, 4, 8, 10}, {0, 4, 8, 11},
    {0, 3, 6, 10}, {0, 3, 6, 9},  {0, 4, 5, 7},  {0, 3, 5, 7},  {0, 2, 4, 7},  {0, 2, 3, 7},
};

// Pattern keys and pitches are held within this range, so that no sum overflows.
constexpr int kPitchLimit = 1000000;
// Inversions never carry a list further than this from where it started.
constexpr long long kShiftLimit = 120000;
// Inversion counts up to this are done step by step; beyond it their repetition is used.
constexpr int kDirectInversions = 64;

int clampPitch(long long p) {
    if (p < -kPitchLimit) return -kPitchLimit;
    if (p > kPitchLimit) return kPitchLimit;
    return int(p);
}

bool hasClass(const Llist<int>& list, int pc) {
    for (int t : list)
        if (pitchClassOf(t) == pc) return true;
    return false;
}

// The nearest pitch above (dir 1) or below (dir -1) from whose class occurs in the list.
int nextWithClass(const Llist<int>& list, int from, int dir) {
    // The twelve steps cover every pitch class, so a non-empty list always matches within them;
    // only an empty list reaches the octave fallback. Example: list 0, 4, 7, 12 from 12 upward
    // gives 16.
    for (int d = 1; d <= 12; ++d) {
        int p = from + dir * d;
        if (hasClass(list, pitchClassOf(p))) return p;
    }
    return from + dir * 12;
}

// Takes the last element as the top and the first as the lowest, so it relies on ascending order,
// which each step keeps; the count never changes. Example: 0, 4, 7, 12 upward becomes 4, 7, 12,
// 16, and downward becomes -5, 0, 4, 7.
void invertOnce(Llist<int>& list, int dir) {
    if (dir > 0) {
        int top = list.at(list.count() - 1);
        list.add(clampPitch(nextWithClass(list, top, 1)));
        list.remove(0);
    } else {
        int low = list.at(0);
        list.insert(clampPitch(nextWithClass(list, low, -1)), 0);
        list.remove(list.count() - 1);
    }
}

// Rounds down to a multiple of 12 also for negatives, where integer division truncates toward
// zero: -1 gives -12, 13 gives 12.
long long floorOctave(int p) {
    long long q = p / 12;
    if (p % 12 != 0 && p < 0) q -= 1;
    return q * 12;
}

// Each tone is expressed relative to the octave floor of the first tone, which is returned in
// base, so lists that differ only by whole octaves compare equal.
std::vector<int> normalized(const Llist<int>& list, long long& base) {
    base = floorOctave(list.at(0));
    std::vector<int> out;
    for (int t : list) out.push_back(int(t - base));
    return out;
}

// Semitones to add to a pattern pitch of class c so that a C-major pattern fits the variant's
// intervals; for variant 1 (0, 3, 7), class 4 moves down to 3 and class 9 up to 10. Variants not
// listed, 0 among them, give 0.
int shiftFor(int variant, int c) {
    switch (variant) {
    case 1:
    case 5:
    case 17:
    case 19:
        return c == 4 ? -1 : (c == 9 ? 1 : 0);
    case 2:
    case 12:
        return (c == 7 || c == 9) ? 1 : 0;
    case 3:
    case 15:
        return (c == 4 || c == 7) ? -1 : 0;
    case 4:
        return c == 9 ? 1 : 0;
    case 6:
        return c == 9 ? 2 : 0;
    case 8:
        return c == 4 ? -1 : 0;
    case 9:
        return c == 4 ? 1 : 0;
    case 10:
        return c == 4 ? -2 : 0;
    case 11:
        return c == 4 ? -1 : (c == 9 ? 2 : 0);
    case 13:
        return c == 7 ? 1 : (c == 9 ? 2 : 0);
    case 14:
        return (c == 4 || c == 7) ? -1 : (c == 9 ? 1 : 0);
    default:
        return 0;
    }
}

} // namespace

// A negative remainder is raised by 12, so -1 gives 11 and -12 gives 0.
int pitchClassOf(long long value) {
    long long r = value % 12;
    return int(r < 0 ? r + 12 : r);
}

// Only the key's pitch class is used, and every table row has at least three intervals, so the
// result is always four tones starting in 0..11. Example: variant 1 with key 14 gives 2, 5, 9, 14.
bool chordTones(const QvChord& chord, Llist<int>& out) {
    out.clear();
    bool known = chord.variant >= 0 && chord.variant < kChordVariantCount;
    const int* iv = kIntervals[known ? chord.variant : 0];
    for (int i = 0; i < 4; ++i)
        if (iv[i] >= 0) out.add(iv[i]);
    if (out.count() == 3) out.add(12);
    int k = pitchClassOf(chord.key);
    for (int& t : out) t += k;
    return known;
}

void invertTones(Llist<int>& list, int n) {
    if (list.count() < 3 || n == 0) return;
    int dir = n > 0 ? 1 : -1;
    // Negating in long long keeps the most negative int from overflowing.
    long long steps = n > 0 ? (long long)n : -(long long)n;
    if (steps <= kDirectInversions) {
        for (long long i = 0; i < steps; ++i) invertOnce(list, dir);
        return;
    }
    // Inverting only depends on the tones' places within their octaves: once a normalised list comes
    // back, the rest repeats an octave (or more) further on. Find that repetition, jump over the
    // whole rounds and do the remainder.
    std::vector<std::vector<int>> seen;
    std::vector<long long> bases;
    long long base = 0;
    seen.push_back(normalized(list, base));
    bases.push_back(base);
    long long done = 0;
    while (done < steps) {
        invertOnce(list, dir);
        ++done;
        std::vector<int> state = normalized(list, base);
        int match = -1;
        for (int i = 0; i < int(seen.size()); ++i)
            if (seen[i] == state) match = i;
        // A repeated shape means every period steps move the list by shiftPerRound, a multiple of
        // 12 because both bases are octave floors. The jump is cut back to whole octaves that keep
        // the first tone within kShiftLimit, which keeps the pitch classes; the remaining steps,
        // fewer than one period, are done singly.
        if (match >= 0) {
            long long period = done - match;
            long long shiftPerRound = base - bases[match];
            long long rounds = (steps - done) / period;
            long long shift = rounds * shiftPerRound;
            long long first = list.at(0);
            if (first + shift > kShiftLimit) shift = ((kShiftLimit - first) / 12) * 12;
            if (first + shift < -kShiftLimit) shift = -((kShiftLimit + first) / 12) * 12;
            if (shift != 0)
                for (int& t : list) t = clampPitch(t + shift);
            done += rounds * period;
            while (done < steps) {
                invertOnce(list, dir);
                ++done;
            }
            return;
        }
        seen.push_back(state);
        bases.push_back(base);
    }
}

// Each added voice is the next pitch above the current top whose class is in the growing list, so
// the classes stay those of the tones. Example: 0, 4, 7, 12 becomes 0, 4, 7, 12, 16, 19, 24; an
// empty list stays empty.
void extendVoicing(const Llist<int>& tones, Llist<int>& out) {
    out = tones;
    if (out.empty()) return;
    while (out.count() < kVoicingVoices) out.add(nextWithClass(out, out.at(out.count() - 1), 1));
}

void computeVoicings(const QvChord& chord, const std::array<int, kPartCount>& strumHeights, Llist<int>& tones,
                     Llist<int>* voicings) {
    chordTones(chord, tones);
    for (int i = 0; i < kPartCount; ++i) {
        int h = strumHeights[i];
        if (h < 0) continue;
        Llist<int>& v = voicings[i];
        if (h == 0) {
            v.clear();
            continue;
        }
        if (h > kVoicingVoices) h = kVoicingVoices;
        // The voicing is rebuilt from the chord tones, inverted upward until voice h (index h - 1)
        // reaches 30, and only then inverted by the chord's inversion.
        extendVoicing(tones, v);
        // Each inversion raises every voice, so this ends within a few rounds.
        for (int guard = 0; v.count() >= h && v.at(h - 1) < 30 && guard < 256; ++guard) invertTones(v, 1);
        invertTones(v, chord.inversion);
    }
    // Example: tones 0, 4, 7, 12 need five upward inversions, ending at 19, 24, 28, 31, because
    // after four the top is still 28.
    for (int guard = 0; tones.count() >= 3 && tones.at(tones.count() - 1) < 30 && guard < 256; ++guard)
        invertTones(tones, 1);
    invertTones(tones, chord.inversion);
}

int mapPitchToVariant(const QvChord& chord, int pitch) {
    int p = clampPitch(pitch);
    return p + shiftFor(chord.variant, pitchClassOf(p));
}

int mapPitchToChord(const QvChord& chord, const Llist<int>& tones, int pitch) {
    int p = clampPitch(pitch);
    // b is added to every result; when the bass is the key itself, the pitch is only moved onto
    // the variant.
    int b = chord.bassOffset() + (chord.bassOctave ? 12 : 0);
    int bass = chord.effectiveBass();
    if (bass == chord.key) return b + mapPitchToVariant(chord, p);
    // Other pitches look for a chord tone whose class lies 2 to 9 semitones above the bass; tones
    // 0, 1, 10 or 11 above it are skipped.
    if (pitchClassOf(p) == 0) return p + b;
    int best = -1;
    for (int tone : tones) {
        int over = pitchClassOf((long long)tone - bass);
        if (over == 0 || over == 1 || over == 10 || over == 11) continue;
        // d is the upward distance 0..11 from p + b to the tone's class. Example: p + b = 64 with
        // tone 67 gives 3.
        int d = pitchClassOf((long long)tone - p - b);
        if (best < 0 || d < best) best = d;
    }
    if (best < 0) return p + b;
    // The chosen tone as reached by its distance: the nearest such tone at or above p + b.
    return p + b + best;
}

int mapLowPitch(const QvChord& chord, const Llist<int>& tones, int pitch) {
    int p = mapPitchToChord(chord, tones, pitch);
    return p >= 64 ? p - 12 : p;
}

int mapChordPitch(const QvChord& chord, int pitch) {
    return mapPitchToVariant(chord, pitch) + chord.keyOffset();
}

void chordCodePitches(int code, const Llist<int>& tones, const Llist<int>& voicing, Llist<int>& out) {
    out.clear();
    if (tones.empty()) return;
    // A code below kChordCodeFirstVoice other than kChordCodeAllTones gives nothing, and so does a
    // voice index past the end of the voicing.
    if (code == kChordCodeAllTones) {
        for (int t : tones) out.add(t + 36);
    } else if (code >= kChordCodeFirstVoice) {
        int n = code - kChordCodeFirstVoice;
        if (voicing.count() > n) out.add(voicing.at(n) + 36);
    }
}
