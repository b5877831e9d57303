/*
 * Sets the session defaults, guards the ranges of tempo, step grid and loaded values, maps song
 * steps onto the page sequence, builds the menu texts, and sends each part's volume, program and
 * pan to the voices. pageOfEntry and entrySteps give the timing of each entry; startTickOf,
 * songLength and locateStep add these up in long long and clamp the sums to kMaxSongSteps. Grid
 * changes go through stepsPerBeat and stepsPerBar, which invalidate the cached lengths of every
 * page and of the clipboard. Members that reach the engine check it for null and otherwise fall
 * back to neutral values.
 */
#include "engine/qvcore.h"

#include "engine/instrument.h"
#include "engine/midiout.h"
#include "engine/qvengine.h"
#include "foundation/strutil.h"

namespace {

// Taking long long lets callers pass products such as bars times steps per bar without int
// overflow before the clamp.
int clampInt(long long v, long long lo, long long hi) {
    return int(v < lo ? lo : (v > hi ? hi : v));
}

Llist<std::string> textList(std::initializer_list<const char*> texts) {
    Llist<std::string> list(0, 1, true);
    for (const char* t : texts) list.add(t);
    return list;
}

} // namespace

const char* const QvCore::kUnitBar = "bar";
const char* const QvCore::kUnitSec = "sec";

std::string QvCore::fromLastPointText() {
    return std::string("From last ") + "arrangement point";
}

const Llist<std::string>& QvCore::fadeOutChoices() {
    static const Llist<std::string> list = [] {
        Llist<std::string> l(0, 1, true);
        l.add("Off");
        const int secs[] = {30, 25, 20, 15, 12, 10, 8, 6, 5, 4, 3, 2, 1};
        // The list is "Off", thirteen second choices from 30 down to 1, six bar choices from 16
        // down to 2, and "1 bar", 21 texts in all. Only "-30 sec" and "-16 bars", the first text
        // of each group, get a leading "-".
        for (int s : secs) l.add(std::string(s == 30 ? "-" : "") + intToText(s) + " " + kUnitSec);
        const int bars[] = {16, 12, 8, 6, 4, 2};
        for (int b : bars) l.add(std::string(b == 16 ? "-" : "") + intToText(b) + " " + kUnitBar + "s");
        l.add(std::string("1 ") + kUnitBar);
        return l;
    }();
    return list;
}

const Llist<std::string>& QvCore::cymbalChoices() {
    static const Llist<std::string> list =
        textList({"-Style's", "-1", "2", "3", "4", "6", "8", "12", "16", "24", "32"});
    return list;
}

// The inverse of parsePageSequence for 0..35: index 9 becomes "0" and index 12 becomes "C".
std::string pageLabel(int index) {
    if (index >= 0 && index <= 8) return std::string(1, char('1' + index));
    if (index == 9) return "0";
    if (index >= 10 && index <= 35) return std::string(1, char('A' + index - 10));
    return "0";
}

void applyMasterTuning(MidiOutput& midi, int cents, int semitones) {
    if (midi.capturing) return;
    for (int ch = 0; ch < 16; ++ch) {
        if (ch == kDrumChannel) continue;
        midi.sendFineTune(cents, ch);
        midi.sendCoarseTune(semitones, ch);
    }
}

void silenceAllInstruments(Llist<Instrument>& instruments) {
    for (Instrument& v : instruments) v.allNotesOff(true);
}

QvCore::QvCore() {
    resetFields(false);
}

QvCore::QvCore(QvEngine* engine_) : engine(engine_) {
    resetFields(true);
    // resetFields leaves the locks alone, so the live session sets them here; the engineless
    // constructor keeps the member defaults.
    tempoLock = false;
    volumeLock = true;
    if (engine) engine->clipboard.clear();
}

void QvCore::reset() {
    resetFields(true);
}

void QvCore::resetFields(bool readOptions) {
    mix.setDefaults();
    fadeFactor = 1.0;
    styleNumber = 0;
    stepsPerBeatValue = 4;
    stepsPerBarValue = 16;
    tempoValue = 120;
    // Flat spelling applies when there is no engine or the options are not read.
    bool flats = true;
    if (readOptions && engine) flats = engine->options.flatNotesByDefault;
    sharpFlatMode = flats ? kFlatSpelling : kSharpSpelling;
    tempoSlider = 0.5;
    playingPosition = 0;
    currentChordIndex = 0;
    editedPosition = 0;
    pages.clear();
    // pages is rebuilt to kPageCount blank pages and the sequence to page 0 alone.
    for (int i = 0; i < kPageCount; ++i) pages.add(QvPage());
    pageSlots.clear();
    pageSlots.add(0);
    loopStart = -1;
    loopEnd = -1;
    loopMode = kRepeatAll;
    loopRegionActive = false;
    lastSongLength = -1;
    restartFlag = false;
    currentChord = emptyChord();
    chordChanged = false;
    sessionNotes.clear();
    sessionLinks.clear();
    for (int i = 0; i < kSessionLinkCount; ++i) sessionLinks.add("");
    fadeOutMode = kFadeOutOff;
    autoCymbal = true;
    cymbalOnPageStart = false;
    autoCymbal_nthBar = 0;
    rewindStyleInLoops = false;
    restartStyleOnPageChange = true;
    exportNormalisation = 1.0;
    key = 0;
}

void QvCore::sanitize() {
    // Walking backwards keeps the remaining indexes valid while entries are removed.
    for (int i = pageSlots.count() - 1; i >= 0; --i)
        if (pageSlots.at(i) < 0 || pageSlots.at(i) >= kPageCount) pageSlots.remove(i);
    if (pageSlots.empty()) pageSlots.add(0);
    while (pages.count() < kPageCount) pages.add(QvPage());
    while (pages.count() > kPageCount) pages.remove(pages.count() - 1);
    while (sessionLinks.count() < kSessionLinkCount) sessionLinks.add("");
    if (playingPosition < 0 || playingPosition >= pageSlots.count()) playingPosition = 0;
    if (editedPosition < 0 || editedPosition >= pageSlots.count()) editedPosition = 0;
    key = int(((key % 12) + 12) % 12);
    if (loopMode < kRepeatAll) loopMode = kRepeatAll;
    if (loopMode > kRepeatOff) loopMode = kRepeatOff;
    if (loopStart < -1) loopStart = -1;
    if (loopEnd < -1) loopEnd = -1;
    if (loopRegionActive && loopStart >= 0 && loopEnd >= 0 && loopStart > loopEnd) loopRegionActive = false;
    // Passing the current tempo through tempo() clamps it and brings the slider back in step.
    tempo(tempoValue);
    // The grid setters run only for out-of-range values, because each call invalidates every
    // page's cached length.
    if (stepsPerBeatValue < 1 || stepsPerBeatValue > kMaxStepsPerBeat) stepsPerBeat(stepsPerBeatValue);
    if (stepsPerBarValue < 1 || stepsPerBarValue > kMaxStepsPerBar) stepsPerBar(stepsPerBarValue);
}

int QvCore::stepsPerBeat(int v) {
    if (v == -1) return stepsPerBeatValue;
    // Invalidation happens before the clamp, even when the value does not change.
    for (QvPage& p : pages) p.invalidateLength();
    if (engine) engine->clipboard.invalidateLength();
    stepsPerBeatValue = clampInt(v, 1, kMaxStepsPerBeat);
    return stepsPerBeatValue;
}

int QvCore::stepsPerBar(int v) {
    if (v == -1) return stepsPerBarValue;
    for (QvPage& p : pages) p.invalidateLength();
    if (engine) engine->clipboard.invalidateLength();
    stepsPerBarValue = clampInt(v, 1, kMaxStepsPerBar);
    return stepsPerBarValue;
}

int QvCore::tempo(int v) {
    if (v == -1) return tempoValue;
    tempoValue = clampInt(v, kMinTempo, kMaxTempo);
    // 120 bpm gives 0.5 and 220 gives 1.0, the inverse of setTempoFromSlider.
    double s = (tempoValue - 20) * 0.005;
    tempoSlider = s < 0.0 ? 0.0 : (s > 1.0 ? 1.0 : s);
    return tempoValue;
}

void QvCore::setTempoFromSlider() {
    double s = tempoSlider;
    // The negated test also catches NaN, which compares false with everything.
    if (!(s >= 0.0)) s = 0.0;
    if (s > 1.0) s = 1.0;
    tempoSlider = s;
    // Adding 0.5 before truncating rounds the result: slider 0.5 gives 120.5, and so 120.
    tempoValue = clampInt(truncToInt(s * 200.0 + 20.0 + 0.5), kMinTempo, kMaxTempo);
}

bool QvCore::isTripleMeter() const {
    return engine && engine->styles.current().is34();
}

QvChord QvCore::emptyChord() {
    return QvChord(0, 0, 0, kAutoBassArg, false, -1);
}

const QvPage& QvCore::pageOfEntry(int n) const {
    if (n >= 0 && n < pageSlots.count()) {
        int idx = pageSlots.at(n);
        if (idx >= 0 && idx < pages.count()) return pages.at(idx);
    }
    // After reset or sanitize, pages holds kPageCount pages, so page 0 exists.
    return pages.at(0);
}

QvPage& QvCore::pageAt(bool playing) {
    return const_cast<QvPage&>(static_cast<const QvCore*>(this)->pageAt(playing));
}

const QvPage& QvCore::pageAt(bool playing) const {
    return pageOfEntry(playing ? playingPosition : editedPosition);
}

int QvCore::entrySteps(int n) const {
    return clampInt((long long)pageOfEntry(n).bars() * stepsPerBarValue, 0, kMaxSongSteps);
}

int QvCore::startTickOf(int n) const {
    if (n < 0 || n >= pageSlots.count()) return 0;
    long long sum = 0;
    // Summing stops once it reaches kMaxSongSteps, so a long sequence cannot overflow.
    for (int e = 0; e < n && sum < kMaxSongSteps; ++e) sum += entrySteps(e);
    return clampInt(sum, 0, kMaxSongSteps);
}

int QvCore::songLength() const {
    int last = pageSlots.count() - 1;
    if (last < 0) return 0;
    int idx = pageSlots.at(last);
    if (idx < 0 || idx >= kPageCount) return 0;
    return clampInt((long long)startTickOf(last) + entrySteps(last), 0, kMaxSongSteps);
}

SequenceLocation QvCore::locateStep(int step) const {
    SequenceLocation at;
    long long start = 0;
    bool found = false;
    // Keeps the last entry that starts at or before step. With two 64-step entries, step 70 gives
    // entry 1, entryStart 64 and offset 6. A step past the song's end stays in the last entry with
    // an offset beyond its length. A negative step or an empty sequence gives the default
    // location.
    for (int e = 0; e < pageSlots.count() && start <= step; ++e) {
        at.entry = e;
        at.entryStart = int(start);
        found = true;
        start += entrySteps(e);
        if (start > kMaxSongSteps) break;
    }
    if (!found) return SequenceLocation();
    at.offset = step - at.entryStart;
    return at;
}

double QvCore::playPositionInBars() const {
    if (!engine) return 0.0;
    return engine->stepControl.position() / stepsPerBarValue;
}

int QvCore::barsToSteps(double bars) const {
    return truncToInt(bars * stepsPerBarValue);
}

std::string QvCore::pageSequenceText() const {
    std::string text;
    for (int idx : pageSlots) text += pageLabel(idx);
    return text;
}

void QvCore::parsePageSequence(const std::string& text) {
    pageSlots.clear();
    for (char c : text) {
        if (c >= '1' && c <= '9')
            pageSlots.add(c - '1');
        else if (c == '0')
            pageSlots.add(9);
        else if (c >= 'a' && c <= 'z')
            pageSlots.add(10 + c - 'a');
        else if (c >= 'A' && c <= 'Z')
            pageSlots.add(10 + c - 'A');
    }
    if (pageSlots.empty()) pageSlots.add(0);
}

bool QvCore::loopRegionUsable() const {
    return loopRegionActive && loopStart >= 0 && loopEnd >= loopStart;
}

bool QvCore::capturing() const {
    return engine && engine->midi.capturing;
}

std::int64_t QvCore::nowMs() const {
    return engine ? engine->clock.nowMs() : 0;
}

int QvCore::stepInPageToUnits(int stepInPage) const {
    // At 16 steps per bar, step 4 gives 4 × 48 / 16 = 12 units, a quarter bar.
    return clampInt((long long)stepInPage * kUnitsPerBar / stepsPerBarValue, -kMaxSongSteps, kMaxSongSteps);
}

double QvCore::masterVolume() const {
    double g = engine ? engine->styles.current().globalVol * 0.01 : 1.0;
    // While capturing, exportNormalisation replaces the session volume and mute is ignored.
    if (capturing())
        g *= exportNormalisation;
    else
        g *= mute ? 0.0 : sessionVolume;
    return g * fadeFactor;
}

void QvCore::applyMix(double master, bool sendProgramsAndPans) {
    if (!engine) return;
    const StyleFile& style = engine->styles.current();
    // Pan offsets by part index around the centre 0.5; part 2 pans to 0.9 and part 3 to 0.1.
    static const double kPanOffset[kPartCount] = {0.0, 0.0, 0.4, -0.4, 0.25, -0.25, 0.12};
    // Stops at the smallest of the part count, the style's tracks and the voices. Tracks in mode
    // Off get no program, volume or pan.
    for (int i = 0; i < kPartCount && i < style.tracks.count() && i < engine->instruments.count(); ++i) {
        const StyleTrack& track = style.tracks.at(i);
        if (track.mode == kTrackOff) continue;
        Instrument& voice = engine->instruments.at(i);
        if (sendProgramsAndPans) voice.setProgram(track.prog);
        double part = track.type == kTrackDrums  ? mix.volDrums
                      : track.type == kTrackBass ? mix.volBass
                                                 : mix.volChords;
        double layer = 1.0;
        // Only chord tracks are scaled by the layer level of their arpeggio's abc setting, which
        // is layer A when that index has no arpeggio.
        if (isChordTrack(track.type))
            layer = mix.layerLevel(i < engine->arpeggios.count() ? engine->arpeggios.at(i).abc : kLayerA);
        voice.setVolume(master * part, track.vol * layer * 0.01);
        if (sendProgramsAndPans) voice.setPan(0.5 + kPanOffset[i]);
    }
}
