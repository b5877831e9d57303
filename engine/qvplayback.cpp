// The playback side of the session: the driver called once per poll, the loop range, the chord and
// arrangement under the play position, the fade-out and the mix.
#include <cmath>

#include "engine/qvcore.h"
#include "engine/qvengine.h"

namespace {

// Caps a 64-bit step count at plus or minus kMaxSongSteps so it fits the int fields of
// StepControl; a value past kMaxSongSteps becomes kMaxSongSteps.
int clampToInt(long long v) {
    if (v > kMaxSongSteps) return kMaxSongSteps;
    if (v < -kMaxSongSteps) return -kMaxSongSteps;
    return int(v);
}

} // namespace

// Runs on every poll, whether or not a step is due. force makes a step happen even when the
// clock's tick reports none. While playing, the fade-out is refreshed on each poll, so the volume
// keeps easing between steps. On a due step, the loop range is rebuilt, then the clock advances.
// If it is playing, the chord and arrangement under the new position are worked out and the step
// is played.
void QvCore::updatePlayback(bool busy, bool force) {
    if (!engine) return;
    StepControl& clk = engine->stepControl;
    bool stepDue = force || clk.tick();
    if (clk.playing) updateFadeOut(false);
    if (stepDue) {
        // lastStepTime is the base from which updateFadeOut measures the time between steps. While
        // capturing, that function reads the clock position instead.
        if (!capturing()) lastStepTime = nowMs();
        // The range must be set before nextStep, so the step wraps within the bounds that hold
        // now.
        updateLoopRange(busy);
        double before = clk.position();
        clk.nextStep();
        if (clk.playing) {
            // The fade-out does not move the position, so one reading serves both checks.
            const int now = clk.absoluteStep();
            // A position lower than before the step means the clock wrapped back to the range
            // start. The fade is recomputed at once, so the volume follows the jump.
            if (clk.positionAt(now) < before) updateFadeOut(false);
            // The chord is checked every second step (every third in compound meters), and at once
            // after anything that made it unknown.
            int k = stepsPerBeatValue % 3 == 0 ? 3 : 2;
            // On steps where the chord is not checked, check keeps its default-constructed values.
            ChordCheck check;
            if (now % k == 0 || chordChanged) {
                check = chordAtPlayPosition();
                chordChanged = false;
            }
            // Arrangement points count only on beats.
            bool applied = false;
            bool hit = false;
            const QvPage& page = pageAt(true);
            // Only beat steps are looked up. With 4 steps a beat, those are stepInPage 0, 4, 8 and
            // so on.
            if (page.apointCount() > 0 && clk.stepInPage % stepsPerBeatValue == 0) {
                int index = page.findAPoint(stepInPageToUnits(clk.stepInPage));
                if (index >= 0) {
                    const QvAPoint& point = page.apoints.at(index);
                    QvAPoint& live = engine->liveArrangement;
                    // A point with arrangement on replaces the whole live arrangement. Any point
                    // found still sets fill, cymbal and position, so a point with arrangement off
                    // can start a fill without changing the arrangement.
                    if (point.arrangeEnabled) {
                        live = point;
                        applied = true;
                    }
                    live.fillEnabled = point.fillEnabled;
                    live.cym = point.cym;
                    live.pos = point.pos;
                    hit = point.fillEnabled;
                }
            }
            clk.playStep(check.changed, check.chordStart, applied, hit);
        }
    }
    // Due notes are handled on every poll, including polls where no step was due.
    for (Instrument& v : engine->instruments) v.processDueNotes();
}

// Sets the fade starting point, locates the clock and marks a restart. Playback is then updated,
// forced only when starting or already playing, so a stopped clock that is only located does not
// step.
void QvCore::playFrom(int step, bool start, bool busy) {
    if (!engine) return;
    if (!capturing()) lastStepTime = nowMs();
    if (capturing()) {
        fadeFactor = 1.0;
    } else if (fadeOutMode != kFadeOutOff) {
        fadeFactor = -1.0; // differs from any factor, so the mix is sent whatever the new one is
        updateFadeOut(true);
    } else {
        fadeFactor = 1.0;
        applyMix(masterVolume(), false);
    }
    StepControl& clk = engine->stepControl;
    clk.locate(step, start);
    // Tells the updateLoopRange call made inside updatePlayback to end the range at the song
    // length once, instead of at loopEnd. That call then clears the flag.
    restartFlag = true;
    updatePlayback(busy, start || clk.playing);
}

// Sets the clock's startStep and endStep. Loop bars become steps: with 16 steps a bar, loopStart 2
// and loopEnd 3 give loopFrom 32 and loopTo 64.
void QvCore::updateLoopRange(bool busy) {
    if (!engine) return;
    StepControl& clk = engine->stepControl;
    // An entry index outside the page sequence falls back to the first entry.
    if (playingPosition < 0 || playingPosition >= pageSlots.count()) playingPosition = 0;
    if (loopRegionActive && loopStart >= 0 && loopEnd >= 0 && loopStart > loopEnd) loopRegionActive = false;
    long long songLen = songLength();
    long long pageStart = startTickOf(playingPosition);
    long long now = clk.absoluteStepFrom(int(pageStart));
    long long pageEnd = pageStart + entrySteps(playingPosition);
    long long loopFrom = (long long)stepsPerBarValue * loopStart;
    long long loopTo;
    if (restartFlag) {
        loopTo = songLen;
        restartFlag = false;
    } else {
        loopTo = (long long)stepsPerBarValue * ((long long)loopEnd + 1);
    }
    // After the song length changes, a position past the current page's end is moved back to the
    // page start, and patternStep is set again.
    if (songLen != lastSongLength) {
        if (pageEnd < now) clk.locate(int(pageStart), false);
        clk.patternStep = restartStyleOnPageChange ? clk.stepInPage : clk.absoluteStep();
        lastSongLength = int(songLen);
    }
    // While the export captures, the song plays once through: no page repeat and no loop region.
    bool exporting = capturing();
    bool region = loopRegionUsable() && !exporting;
    long long start;
    long long end;
    // When the page repeats, or when busy, the range is the current page. It narrows to the loop
    // region only while now lies from loopFrom up to loopTo, and not past the page end unless now
    // equals loopTo.
    if (!exporting && (busy || loopMode == kRepeatPage)) {
        start = pageStart;
        end = pageEnd;
        if (region && !(pageEnd < now && now != loopTo) && !(now < loopFrom) && !(loopTo < now)) {
            if (pageStart < loopFrom) start = loopFrom;
            if (loopTo < pageEnd) end = loopTo;
        }
    } else {
        start = 0;
        end = songLen;
        // The whole song, or the loop region unless the position has already passed loopTo. Either
        // way, the end is capped at the song length.
        if (region && loopTo >= now) {
            start = loopFrom;
            end = loopTo;
        }
        if (songLen < end) end = songLen;
    }
    clk.startStep = clampToInt(start);
    clk.endStep = clampToInt(end);
}

// Walks the page's chords, adding up their lengths in units, and keeps the last chord starting at
// or before the position. For example, with lengths 8 and 8 and p = 8, the index is 1 and
// chordStart is set. A page without chords takes the last chord of an earlier entry. changed
// compares the result with currentChord before replacing it.
ChordCheck QvCore::chordAtPlayPosition() {
    ChordCheck out;
    QvChord result;
    const QvPage& page = pageAt(true);
    if (page.chordCount() > 0 && engine) {
        currentChordIndex = 0;
        long long p = stepInPageToUnits(engine->stepControl.stepInPage);
        long long start = 0;
        for (int i = 0; i < page.chordCount(); ++i) {
            if (start == p) out.chordStart = true;
            if (start <= p) currentChordIndex = i;
            start += page.chords.at(i).len;
        }
        result = page.chords.at(currentChordIndex);
    } else {
        result = lastChordBeforePage();
    }
    out.changed = !result.equals(currentChord);
    currentChord = result;
    return out;
}

// Walks back from the entry before the playing one, and stops at the first entry whose index names
// no page. Gives emptyChord when no earlier entry has chords.
QvChord QvCore::lastChordBeforePage() const {
    for (int e = playingPosition - 1; e >= 0 && e < pageSlots.count(); --e) {
        int idx = pageSlots.at(e);
        if (idx < 0 || idx >= pages.count()) break;
        const QvPage& page = pages.at(idx);
        if (page.chordCount() > 0) return page.chords.at(page.chordCount() - 1);
    }
    return emptyChord();
}

// Rebuilds the live arrangement for the position. It scans the points from the last one backward
// and skips those after p. The latest point with arrangement on supplies the whole arrangement.
// The latest point at or before p supplies position, fill and cymbal, as a point does when it is
// stepped over in updatePlayback.
void QvCore::applyArrangementAtPosition() {
    if (!engine) return;
    QvAPoint& live = engine->liveArrangement;
    live = QvAPoint(0);
    int p = stepInPageToUnits(engine->stepControl.stepInPage);
    const QvPage& page = pageAt(true);
    int last = -1;
    int lastArranged = -1;
    for (int i = page.apointCount() - 1; i >= 0; --i) {
        const QvAPoint& point = page.apoints.at(i);
        if (point.pos > p) continue;
        if (last < 0) last = i;
        if (point.arrangeEnabled) {
            lastArranged = i;
            break;
        }
    }
    if (lastArranged >= 0) live = page.apoints.at(lastArranged);
    if (last >= 0) {
        const QvAPoint& point = page.apoints.at(last);
        live.pos = point.pos;
        live.fillEnabled = point.fillEnabled;
        live.cym = point.cym;
    }
}

// Works out the fade length in steps. A positive mode is seconds: 10 at 120 bpm and 4 steps a beat
// gives 10 * 4 * 120 / 60 = 80 steps. A negative mode is bars: -2 gives 2 bars of steps.
void QvCore::updateFadeOut(bool force) {
    if (!engine) return;
    if (!force && fadeOutMode == kFadeOutOff) return;
    StepControl& clk = engine->stepControl;
    long long now = clk.absoluteStep();
    long long len = songLength();
    long long fade = 0;
    long long v = fadeOutMode;
    if (v > 0 && v != kFadeFromLastPoint) {
        // kFadeFromLastPoint is excluded here and handled below.
        fade = v * stepsPerBeatValue * tempoValue / 60;
    } else if (v < 0) {
        fade = (long long)stepsPerBarValue * -v;
    } else if (v == kFadeFromLastPoint) {
        for (int e = pageSlots.count() - 1; e >= 0; --e) {
            const QvPage& page = pageOfEntry(e);
            if (page.apointCount() == 0) continue;
            long long q = page.apoints.at(page.apointCount() - 1).pos;
            // The last point's position is converted from units to steps and added to its entry's
            // start. The fade runs from there to the song end.
            fade = len - q * stepsPerBarValue / kUnitsPerBar - startTickOf(e);
            break;
        }
    }
    if (fade > len) fade = len;
    double pos;
    if (capturing()) {
        pos = clk.position();
    } else {
        long long perMinute = (long long)tempoValue * stepsPerBeatValue;
        if (perMinute == 0) {
            pos = double(now);
        } else {
            double f = double(nowMs() - lastStepTime) / (60000.0 / double(perMinute));
            // The negated test also turns NaN into 0.
            if (!(f >= 0.0)) f = 0.0;
            if (f > 1.0) f = 1.0;
            pos = double(now) + f;
        }
    }
    double factor = 1.0;
    // A linear fall from 1 to 0 over the last fade steps. For example, len 320, fade 80 and pos
    // 300 give 1 - 60 / 80 = 0.25.
    if (fade > 0 && pos > double(len - fade)) factor = 1.0 - (pos - double(len - fade)) / double(fade);
    // The mix is sent only when the factor has moved by 0.01 or more.
    if (std::fabs(factor - fadeFactor) >= 0.01) {
        fadeFactor = factor;
        applyMix(masterVolume(), false);
    }
}
