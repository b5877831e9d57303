/*
 * Sorts drum note numbers into kick, snare, hi-hat, ride and cymbal groups, holds the display-name
 * lists of a point's modes and cymbals, and applies or recognises the 19 preset arrangement kinds.
 * applyKind takes the part modes from kKindModes and the label from kindName, so the table rows
 * and the switch cases must follow ArrangementKind order. serialize reads or writes each stored
 * field through the TextStream helpers, and brings pos into range only on reading.
 */
#include "engine/qvapoint.h"

#include <algorithm>
#include <initializer_list>

namespace {

Llist<std::string> makeList(std::initializer_list<const char*> texts) {
    Llist<std::string> list(0, 1, true);
    for (const char* t : texts) list.add(t);
    return list;
}

// Each kind's mDrums (a DrumMode), mBass and mChords (PartModes), by kind.
struct KindModes {
    int drums, bass, chords;
};

// Rows follow ArrangementKind order: row 4 (Break Bass) is {0, 2, 0}, meaning drums Normal, bass
// Break and chords Normal; row 18 (Silence) is {2, 3, 3}, with every part Off.
constexpr KindModes kKindModes[kArrangementKindCount] = {
    {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {0, 2, 0}, {0, 0, 2}, {0, 2, 2},
    {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {1, 2, 2}, {0, 0, 3}, {0, 3, 0},
    {2, 0, 0}, {0, 3, 3}, {2, 0, 3}, {2, 3, 0}, {2, 3, 3},
};

// Labels are built from shared pieces, so kind 10 gives "Drum Break + Sustain Bass & Chords"; an
// unlisted kind gives an empty string.
std::string kindName(int kind) {
    const std::string sustain = "Sustain", brk = "Break", bass = " Bass", chords = " Chords",
                      both = " Bass & Chords", drumBreak = "Drum Break + ";
    switch (kind) {
    case kArrangementNormal:
        return "Normal";
    case kArrangementSustainBass:
        return sustain + bass;
    case kArrangementSustainChords:
        return sustain + chords;
    case kArrangementSustainBoth:
        return sustain + both;
    case kArrangementBreakBass:
        return brk + bass;
    case kArrangementBreakChords:
        return brk + chords;
    case kArrangementBreakBoth:
        return brk + both;
    case kArrangementDrumBreak:
        return "Drum Break";
    case kArrangementDrumBreakSustainBass:
        return drumBreak + sustain + bass;
    case kArrangementDrumBreakSustainChords:
        return drumBreak + sustain + chords;
    case kArrangementDrumBreakSustainBoth:
        return drumBreak + sustain + both;
    case kArrangementBreakAll:
        return "Break All";
    case kArrangementDrumsAndBass:
        return "Drums & Bass";
    case kArrangementDrumsAndChords:
        return "Drums & Chords";
    case kArrangementBassAndChords:
        return "Bass & Chords";
    case kArrangementDrumsOnly:
        return "Drums Only";
    case kArrangementBassOnly:
        return "Bass Only";
    case kArrangementChordsOnly:
        return "Chords Only";
    case kArrangementSilence:
        return "Silence";
    default:
        return "";
    }
}

} // namespace

bool isKickNote(int note) {
    return note == 35 || note == 36;
}
bool isSnareNote(int note) {
    return note >= 37 && note <= 40;
}
bool isHihatNote(int note) {
    return note == 42 || note == 44 || note == 46;
}
bool isRideNote(int note) {
    return note == 51 || note == 53 || note == 59;
}
bool isHihatOrRideNote(int note) {
    return isHihatNote(note) || isRideNote(note);
}
// True for any note outside the four groups, so crash, splash and china notes and non-drum numbers
// all count as percussion.
bool isPercussionNote(int note) {
    return !isKickNote(note) && !isSnareNote(note) && !isHihatOrRideNote(note);
}
bool isCrashNote(int note) {
    return note == 49 || note == 57;
}
bool isSplashNote(int note) {
    return note == 55;
}
bool isChinaNote(int note) {
    return note == 52;
}
bool isCrashTypeNote(int note) {
    return isCrashNote(note) || isSplashNote(note) || isChinaNote(note);
}
bool isCymbalNote(int note) {
    return isRideNote(note) || isCrashTypeNote(note);
}

const Llist<std::string>& QvAPoint::drumModeNames() {
    static const Llist<std::string> names = makeList({"Normal", "Break", "Off"});
    return names;
}

const Llist<std::string>& QvAPoint::bassModeNames() {
    static const Llist<std::string> names = makeList({"Normal", "Sustain", "Break", "Off"});
    return names;
}

const Llist<std::string>& QvAPoint::chordModeNames() {
    static const Llist<std::string> names = makeList({"Normal", "Sustain", "Break", "Off"});
    return names;
}

const Llist<std::string>& QvAPoint::cymbalNames() {
    static const Llist<std::string> names =
        makeList({"Off", "Crash", "Crash 2", "Splash", "Ride", "Ride 2", "Ride Bell", "China"});
    return names;
}

// The checks run in this order, so ride notes follow oHihat, and everything else, cymbals
// included, follows oPerc.
bool QvAPoint::allowsNote(int note) const {
    if (isKickNote(note)) return oKick;
    if (isSnareNote(note)) return oSnare;
    if (isHihatOrRideNote(note)) return oHihat;
    return oPerc;
}

std::string QvAPoint::applyKind(int kind, bool apply, bool mark) {
    // An out-of-range kind returns an empty name and leaves the point unchanged.
    if (kind < 0 || kind >= kArrangementKindCount) return "";
    std::string name = kindName(kind);
    const KindModes& m = kKindModes[kind];
    if (apply) {
        mDrums = m.drums;
        mBass = m.bass;
        mChords = m.chords;
        oKick = oSnare = oHihat = oPerc = oA = oB = oC = true;
        fillEnabled = true;
        cym = kind == kArrangementSilence ? kCymbalOff : kCymbalCrash;
    } else if (mark) {
        // Only the three modes and the seven part switches are compared; fillEnabled, cym and
        // arrangeEnabled do not count. A point given kind 7 and then cymbal Off still shows "#Drum
        // Break".
        bool allOn = oKick && oSnare && oHihat && oPerc && oA && oB && oC;
        if (allOn && mDrums == m.drums && mBass == m.bass && mChords == m.chords) name = "#" + name;
    }
    return name;
}

void QvAPoint::serialize() {
    serializeInt("pos", pos);
    serializeBool("arrangeEnabled", arrangeEnabled);
    serializeBool("fillEnabled", fillEnabled);
    serializeInt("mDrums", mDrums);
    serializeInt("mBass", mBass);
    serializeInt("mChords", mChords);
    serializeBool("oKick", oKick);
    serializeBool("oSnare", oSnare);
    serializeBool("oHihat", oHihat);
    serializeBool("oPerc", oPerc);
    serializeBool("oA", oA);
    serializeBool("oB", oB);
    serializeBool("oC", oC);
    serializeInt("cym", cym);
    // The clamp runs only after reading, so a file pos of 900 becomes 767 and -5 becomes 0.
    if (!writing) pos = std::clamp(pos, 0, kMaxPointPos);
}
