/*
 * Turns a style track's pattern into notes on each clock step. loadTrack copies the track, and
 * prepare derives the upper, lower and drum-break note sets from it. playStep reduces the step
 * modulo the pattern length and sends drum tracks to playDrumStep. For other tracks it reads the
 * live arrangement's part mode and layer switch, restarts the part on a chord or part change,
 * plans the step's notes into work and plays each on the current chord's pitches. lastPartMode,
 * lastGroupOn and firstStep carry part changes from one step to the next, and restart makes the
 * next step skip that handling.
 */
#include "engine/arpeggio.h"

#include <cstdint>

#include "engine/harmony.h"
#include "engine/instrument.h"
#include "engine/qvapoint.h"
#include "engine/qvengine.h"
#include "foundation/strutil.h"

namespace {

// Cymbal struck on an arrangement point, by its cym value kCymbalCrash..kCymbalChina: note and
// velocity.
const int kPointCymbalNote[kCymbalChina + 1] = {0, 49, 57, 55, 51, 59, 53, 52};
const int kPointCymbalVel[kCymbalChina + 1] = {0, 65, 63, 79, 79, 77, 77, 73};
constexpr int kCrashNote = 49;
constexpr int kUnknownCymbalVel = 70; // a point's cymbal past the table: a crash
constexpr int kAutoCrashVel = 65;     // the automatic and the page-start crash
constexpr double kDrumLength = 0.5;
// A wind voice that holds no chord: it breaks where the other parts sustain.
constexpr int kTenorSaxProgram = 66;

// Clamps a velocity to the MIDI range 0..127.
int clampVel(int v) {
    return v < 0 ? 0 : (v > 127 ? 127 : v);
}

// A modulo that is never negative for positive m: posMod(-3, 16) is 13, where % alone gives -3.
long long posMod(long long a, long long m) {
    long long r = a % m;
    return r < 0 ? r + m : r;
}

} // namespace

Arpeggio::Arpeggio(QvEngine* engine_, int instrument_) : instrument(instrument_), engine(engine_) {
    reset();
}

void Arpeggio::reset() {
    active = false;
    type = kTrackBass;
    mode = kTrackOnSteps;
    transpose = 0;
    abc = kLayerNotSet;
    breakLength = 0;
    breakVolume = 100;
    susVolume = 100;
    lastPartMode = kPartNormal;
    lastGroupOn = false;
    firstStep = true;
    pattern = StyleArp();
    upper.clear();
    lower.clear();
    breakHits.clear();
}

void Arpeggio::loadTrack(const StyleTrack& track) {
    active = true;
    type = TrackType(track.type);
    mode = TrackMode(track.mode);
    transpose = track.key;
    // A track without a chord layer (a style made in the program, a drum track) plays in the layer
    // its mode implies.
    abc = ChordLayer(track.abc != kLayerNotSet ? track.abc : StyleTrack::abcForMode(track.mode));
    breakLength = track.breakLength;
    breakVolume = track.breakVolume;
    susVolume = track.susVolume;
    pattern.length = track.arp.length;
    pattern.strumHeight = track.arp.strumHeight;
    pattern.notes = track.arp.notes;
    // The derived sets depend on the split key, which depends on type, so prepare runs only after
    // type is set.
    prepare();
}

void Arpeggio::prepare() {
    int split = splitKey();
    upper.clear();
    lower.clear();
    breakHits.clear();
    // Two passes: the first finds the earliest position of the notes at or above the split key and
    // of those below it (10000 while a side has none), the second collects every note at each of
    // those positions. Example: upper notes at positions 4, 4 and 8 give upperPos 4 and two upper
    // notes.
    int upperPos = 10000;
    int lowerPos = 10000;
    for (const StyleNote& n : pattern.notes) {
        if (n.key >= split && n.pos < upperPos) upperPos = n.pos;
        if (n.key < split && n.pos < lowerPos) lowerPos = n.pos;
    }
    for (const StyleNote& n : pattern.notes) {
        if (n.key >= split && n.pos == upperPos) upper.add(n);
        if (n.key < split && n.pos == lowerPos) lower.add(n);
    }
    // Each call adds at most one note, the first in pattern order whose key matches: key 35, key
    // 36, a hi-hat, a ride. Then every position-0 note that is none of kick, snare, hi-hat, ride
    // or crash type is added.
    auto addFirst = [this](auto pred) {
        for (const StyleNote& n : pattern.notes) {
            if (pred(n.key)) {
                breakHits.add(n);
                return;
            }
        }
    };
    addFirst([](int k) { return k == 35; });
    addFirst([](int k) { return k == 36; });
    addFirst([](int k) { return isHihatNote(k); });
    addFirst([](int k) { return isRideNote(k); });
    for (const StyleNote& n : pattern.notes) {
        if (n.pos != 0) continue;
        if (isKickNote(n.key) || isSnareNote(n.key) || isHihatNote(n.key) || isRideNote(n.key) ||
            isCrashTypeNote(n.key))
            continue;
        breakHits.add(n);
    }
}

Instrument* Arpeggio::voice() const {
    // Null when there is no engine or the index lies outside the engine's instrument list; every
    // player checks for it.
    if (!engine || instrument < 0 || instrument >= engine->instruments.count()) return nullptr;
    return &engine->instruments.at(instrument);
}

void Arpeggio::playStep(int patternStep, bool chordChanged, bool chordStart, bool pointApplied,
                        bool pointHit) {
    if (!active || pattern.length < 1 || !engine) return;
    Instrument* v = voice();
    if (!v) return;
    // Example: pattern length 16 and patternStep 35 give step 3; patternStep -1 gives 15.
    const int step = int(posMod(patternStep, pattern.length));
    if (type == kTrackDrums) {
        playDrumStep(step, chordStart, pointApplied, pointHit, patternStep);
        return;
    }
    const PartMode part = partMode(*v);
    const bool group = groupOn();
    const bool partChanged = takePartChange(*v, part, group);
    // realStart keeps the caller's flag, because the block below may force chordStart and Break
    // must still tell the two apart.
    const bool realStart = chordStart;
    if (chordChanged || partChanged) {
        // The part starts over: its notes end, and a held part puts the pedal down.
        v->allNotesOff(true);
        if (part == kPartSustain || (part == kPartNormal && mode >= kTrackFillsChange)) v->requestSustain();
        // Forcing both flags makes the planners treat the part change like a new chord.
        chordChanged = true;
        chordStart = true;
    }
    // The change handling above runs even when the group is off, so switching a layer off ends its
    // notes and keeps lastGroupOn current.
    if (!group || !partPlays(part, chordStart, realStart, pointApplied)) return;
    work.clear();
    if (part == kPartNormal)
        planNormal(step, chordChanged, chordStart);
    else if (part == kPartSustain || part == kPartBreak)
        planSustainOrBreak(part);
    if (layerMuted()) return;
    for (const Planned& p : work) playPlanned(p);
}

PartMode Arpeggio::partMode(const Instrument& v) const {
    const QvAPoint& state = engine->liveArrangement;
    const auto part = PartMode(type == kTrackBass ? state.mBass : state.mChords);
    return v.program == kTenorSaxProgram && part == kPartSustain ? kPartBreak : part;
}

bool Arpeggio::groupOn() const {
    if (type == kTrackBass) return true;
    const QvAPoint& state = engine->liveArrangement;
    // kLayerA and kLayerB read their own switches; any other layer, kLayerNotSet included, reads
    // oC.
    return abc == kLayerA ? state.oA : (abc == kLayerB ? state.oB : state.oC);
}

bool Arpeggio::takePartChange(Instrument& v, PartMode part, bool group) {
    // The state is recorded before the firstStep check, so the first step after a restart stores
    // the mode and switch and consumes volumeRestored without reporting a change.
    bool changed = part != lastPartMode || group != lastGroupOn;
    lastPartMode = part;
    lastGroupOn = group;
    if (v.volumeRestored) {
        v.volumeRestored = false;
        changed = true;
    }
    if (firstStep) {
        firstStep = false;
        return false;
    }
    return changed;
}

bool Arpeggio::partPlays(PartMode part, bool chordStart, bool realStart, bool pointApplied) {
    switch (part) {
    case kPartNormal:
        return true;
    case kPartOff:
        return false;
    case kPartBreak:
        // Break plays only at a chord start the caller reported, not at one forced by a part
        // change.
        return realStart || pointApplied;
    default: // Sustain, and a mode that no arrangement should hold
        return chordStart || pointApplied;
    }
}

void Arpeggio::planNormal(int step, bool chordChanged, bool chordStart) {
    for (const StyleNote& n : pattern.notes)
        if (takesNote(n, step, chordChanged, chordStart)) work.push_back({n.key, n.vel, n.len});
    // In fills-change mode, a chord change with no pattern note on this step takes the position-0
    // notes so that the change is still heard.
    if (mode == kTrackFillsChange && chordChanged && work.empty()) addFirstStepNotes(false);
    if (chordStart && mode != kTrackHitsChordChange) alignBass(step);
}

bool Arpeggio::takesNote(const StyleNote& n, int step, bool chordChanged, bool chordStart) const {
    switch (mode) {
    case kTrackOnSteps:
    case kTrackFillsChange:
        return n.pos == step;
    case kTrackHitsChordStart:
        return chordStart && n.pos == 0;
    case kTrackHitsChordChange:
        return chordChanged && n.pos == 0;
    default:
        return false;
    }
}

void Arpeggio::addFirstStepNotes(bool lowOnly) {
    const int split = splitKey();
    for (const StyleNote& n : pattern.notes)
        if (n.pos == 0 && (!lowOnly || n.key < split)) work.push_back({n.key, n.vel, n.len});
}

// A chord that starts off the pattern's bass rhythm takes the bass notes of the pattern's start,
// unless a root follows within half a beat.
void Arpeggio::alignBass(int step) {
    const int split = splitKey();
    // Integer half of a beat: 4 steps per beat gives 2, so low notes at step..step+2 are looked
    // at.
    const long long half = engine->core.stepsPerBeatValue / 2;
    for (const StyleNote& n : pattern.notes) {
        // Only the first low note in pattern order inside the window decides. A root (key a
        // multiple of 12) keeps the planned bass, and any other key, or no low note in the window,
        // restarts the bass from position 0. Example at 4 steps per beat: a chord starting at step
        // 6 with low key 12 at position 7 keeps its notes, but with key 14 there it does not.
        if (n.key < split && n.pos >= step && n.pos <= step + half) {
            if (n.key % 12 == 0) return; // a root
            break;
        }
    }
    std::erase_if(work, [split](const Planned& p) { return p.key < split; });
    addFirstStepNotes(true);
}

void Arpeggio::planSustainOrBreak(PartMode part) {
    for (const StyleNote& n : lower) work.push_back({n.key, n.vel, n.len});
    // Upper notes get length 1.0 here; for Break the loop below replaces every length.
    if (upper.count() != 1) {
        for (const StyleNote& n : upper) work.push_back({n.key, n.vel, 1.0});
    } else {
        // A single upper note is held as the whole chord or, for any other key, the voicing's first
        // voice (on a pitch track: middle C or the C above it).
        const StyleNote& u = upper.at(0);
        work.push_back({u.key == kChordCodeAllTones ? kChordCodeAllTones : kChordCodeFirstVoice, u.vel, 1.0});
    }
    const int percent = part == kPartSustain ? susVolume : breakVolume;
    for (Planned& p : work) {
        // Example: velocity 90 at susVolume 80 gives truncToInt(72.0) = 72; the 127 cap matters
        // only for percents above 100.
        if (percent != 100) p.vel = truncToInt(p.vel * double(percent) * 0.01);
        if (part == kPartBreak) p.len = breakNoteLength(p.key);
        if (p.vel > 127) p.vel = 127;
    }
}

double Arpeggio::breakNoteLength(int key) const {
    // A set break length wins; otherwise low notes last 1.25 beats and upper notes one beat, e.g.
    // 5 and 4 steps at 4 steps per beat.
    if (breakLength >= 1) return breakLength;
    const int stepsPerBeat = engine->core.stepsPerBeatValue;
    return key < splitKey() ? stepsPerBeat * 1.25 : stepsPerBeat * 1.0;
}

bool Arpeggio::layerMuted() const {
    return isChordTrack(type) && engine->core.mix.layerLevel(abc) == 0.0;
}

void Arpeggio::playPlanned(const Planned& p) {
    const QvChord& chord = engine->core.currentChord;
    // Low keys map onto the chord's low tones for every track type. Upper keys are pitches on a
    // chord-pitch track and chord codes on a chord-code track, and any other type plays nothing
    // for them.
    if (p.key < splitKey()) {
        playPitch(mapLowPitch(chord, engine->chordTones, p.key), p.vel, p.len);
    } else if (type == kTrackChordPitches) {
        playPitch(mapChordPitch(chord, p.key), p.vel, p.len);
    } else if (type == kTrackChordCodes) {
        const Llist<int>& voicing =
            instrument >= 0 && instrument < kPartCount ? engine->voicings[instrument] : engine->voicings[0];
        chordCodePitches(p.key, engine->chordTones, voicing, codePitches);
        for (int pitch : codePitches) playPitch(pitch, p.vel, p.len);
    }
}

void Arpeggio::playDrum(int note, int velocity) {
    Instrument* v = voice();
    if (v) v->playNote(note, clampVel(velocity), kDrumLength);
}

void Arpeggio::playDrumStep(int step, bool chordStart, bool pointApplied, bool pointHit, int patternStep) {
    if (!engine) return;
    const QvAPoint& state = engine->liveArrangement;
    const QvCore& core = engine->core;
    bool struck = false;
    bool suppressAuto = false;
    // A point's cymbal counts only when the point is hit and the arrangement's fill is enabled;
    // kCymbalOff then also silences the automatic and page-start crashes for this step.
    if (pointHit && state.fillEnabled) {
        int c = state.cym;
        if (c == kCymbalOff) {
            suppressAuto = true;
        } else if (c >= kCymbalCrash && c <= kCymbalChina) {
            playDrum(kPointCymbalNote[c], kPointCymbalVel[c]);
            struck = true;
        } else {
            playDrum(kCrashNote, kUnknownCymbalVel);
            struck = true;
        }
    }
    // Kept apart from struck because only a point's cymbal suppresses the page-start crash; an
    // automatic crash and a page-start crash can both sound on one step.
    bool struckByPoint = struck;
    if (core.autoCymbal && !struck && !suppressAuto) {
        long long n =
            core.autoCymbal_nthBar != 0 ? core.autoCymbal_nthBar : engine->styles.current().autoCymbal_nthBar;
        // Example: every 4 bars at 64 steps per bar gives 256, so the crash falls on patternStep
        // 0, 256, 512 and so on, counted on the unreduced step.
        long long every = n * (long long)core.stepsPerBarValue;
        if (n > 0 && every > 0 && posMod(patternStep, every) == 0) {
            playDrum(kCrashNote, kAutoCrashVel);
            struck = true;
        }
    }
    if (core.cymbalOnPageStart && !struckByPoint && !suppressAuto && engine->stepControl.stepInPage == 0) {
        playDrum(kCrashNote, kAutoCrashVel);
        struck = true;
    }
    // Once any cymbal has been struck on this step, the pattern's cymbal notes are left out; every
    // note must also pass the arrangement's allowsNote.
    auto allowed = [&](int key) { return state.allowsNote(key) && !(struck && isCymbalNote(key)); };
    if (state.mDrums == kDrumsNormal) {
        for (const StyleNote& n : pattern.notes)
            if (n.pos == step && allowed(n.key)) playDrum(n.key, n.vel);
    } else if (state.mDrums == kDrumsBreak) {
        // A drum break plays its breakHits only at a chord start or an applied point.
        if (chordStart || pointApplied)
            for (const StyleNote& n : breakHits)
                if (allowed(n.key)) playDrum(n.key, n.vel);
    }
}

void Arpeggio::playPitch(int pitch, int velocity, double length) {
    Instrument* v = voice();
    if (!v || !engine) return;
    long long p = (long long)pitch + transpose;
    // A pitch below 28 rises by whole octaves to the first one at or above 28: 20 rises (8+11)/12
    // = 1 octave to 32, and 16 rises to 28.
    if (p < 28) p += ((28 - p + 11) / 12) * 12;
    // A bass note over a chord with bassOctave set plays at 95% velocity: 100 becomes 95.
    if (type == kTrackBass && engine->core.currentChord.bassOctave) velocity = truncToInt(velocity * 0.95);
    // A pitch past 127 still goes to the voice (which ends its sounding note for it); the output drops
    // its messages.
    if (p > INT32_MAX) p = INT32_MAX;
    v->playNote(int(p), clampVel(velocity), length);
}
