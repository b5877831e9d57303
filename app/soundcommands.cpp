// Sound, tempo, key, repeat and loop commands of the main window, and the commands that open the
// mixer, the reference tones, the visual transpose page and the session links.
#include "app/pacing.h"
#include "app/quovelanta.h"
#include "app/utilities.h"
#include "engine/customstylemixes.h"
#include "foundation/strutil.h"
#include "ui/modalloop.h"

namespace {

std::string bpmText(int tempo) {
    return intToText(tempo) + " BPM";
}

// Every chord of the 36 pages moved by semitones.
void transposeAllPages(QvCore& core, int semitones) {
    // Callers change core.key by the same amount, so the chords and the key box agree.
    for (QvPage& page : core.pages) page.transposeChords(semitones, false);
}

} // namespace

// True when any part level differs from 0.8 or the mix is custom; the exact comparison holds
// because the reset assigns that same literal.
bool DialogHost::isSoundMixChanged() const {
    const QvSessionMix& mix = engine.core.mix;
    return mix.volDrums != 0.8 || mix.volBass != 0.8 || mix.volChords != 0.8 || mix.isCustom();
}

// changed is the address of the control that moved, compared by identity, and one call may pass
// through several branches. Part volumes are the master level times the part level: with master
// 0.5 and drums 0.8, each sounding drum instrument gets 0.4.
void QuoVelanta::adjustSoundMix(const void* changed, bool record) {
    QvCore& core = engine.core;
    QvSessionMix& mix = core.mix;
    const double m = core.masterVolume();
    // Reset path: the three levels go back to 0.8, their controls are redrawn, and the mix is made
    // neutral before it is applied.
    if (changed == &mixAtDefaults) {
        mix.volDrums = mix.volBass = mix.volChords = 0.8;
        host.redrawBoundTo(&mix.volDrums);
        host.redrawBoundTo(&mix.volBass);
        host.redrawBoundTo(&mix.volChords);
        mix.setNeutral();
        host.refreshMixer();
        core.applyMix(m, false);
        if (record) recordStep("Reset sound mix", true);
    }
    // Master volume, mute and the reset touch every part; a single part slider touches only its
    // own part type.
    const bool master = changed == &core.sessionVolume || changed == &core.mute || changed == &mixAtDefaults;
    const StyleFile& style = engine.styles.current();
    // The index is bounded by kPartCount, the style's tracks and the engine's instruments, so
    // track i and instrument i both exist; tracks that are off keep their volume.
    auto setPartVolumes = [&](auto isType, double level) {
        for (int i = 0; i < kPartCount && i < style.tracks.count() && i < engine.instruments.count(); ++i) {
            const StyleTrack& track = style.tracks.at(i);
            if (track.mode != kTrackOff && isType(track.type)) engine.instruments.at(i).setVolume(m * level);
        }
    };
    if (master || changed == &mix.volDrums)
        setPartVolumes([](int t) { return t == kTrackDrums; }, mix.volDrums);
    // Every track type from kTrackChordPitches upward counts as a chord part.
    if (master || changed == &mix.volBass) setPartVolumes([](int t) { return t == kTrackBass; }, mix.volBass);
    if (master || changed == &mix.volChords)
        setPartVolumes([](int t) { return t >= kTrackChordPitches; }, mix.volChords);
    // Only the single part sliders record a step here; master, mute and reset changes record
    // nothing in this branch.
    if (record) {
        if (changed == &mix.volDrums) recordStep("Adjust drums volume", true);
        if (changed == &mix.volBass) recordStep("Adjust bass volume", true);
        if (changed == &mix.volChords) recordStep("Adjust chords volume", true);
    }
    if (changed == &mix.volDrums || changed == &mix.volBass || changed == &mix.volChords ||
        changed == &mixAtDefaults) {
        // Recomputed from the actual levels: true after a reset, false as soon as any level
        // differs from 0.8.
        mixAtDefaults = !isSoundMixChanged();
        host.redrawBoundTo(&mixAtDefaults);
        host.refreshMixer();
    }
    if (changed == &tempoResetButton) {
        // The tempo reset takes the current style's own bpm.
        core.tempo(engine.styles.current().bpm);
        host.repaintTempoBox();
        if (record) recordStep("Reset tempo: " + bpmText(core.tempo()), true);
    }
    // An odd tempo from the slider is raised by one, so 121 becomes 122.
    if (changed == &core.tempoSlider) {
        core.setTempoFromSlider();
        // The fader moves in steps of 2 BPM.
        if (core.tempo() % 2 != 0) core.tempo(core.tempo() + 1);
        host.repaintTempoBox();
        if (record) recordStep("Adjust tempo: " + bpmText(core.tempo()), true);
    }
    // The key reset keeps the caller's record flag.
    if (changed == &keyResetButton) resetKeyShift(record);
}

// Moves the tempo by 1 BPM, unlike the slider's 2 BPM steps, and always records a step.
void QuoVelanta::stepTempo(bool up) {
    closeSelectorOverlay();
    QvCore& core = engine.core;
    core.tempo(core.tempo() + (up ? 1 : -1));
    host.repaintTempoBox();
    recordStep("+/- tempo: " + bpmText(core.tempo()), true);
    // Paces key repeat; events wait, so a held key does not nest handlers.
    paceMs(50);
}

void QuoVelanta::shiftKey(bool up) {
    closeSelectorOverlay();
    QvCore& core = engine.core;
    transposeAllPages(core, up ? 1 : -1);
    // The double modulo keeps key in 0..11 when it goes negative: one step down from 0 gives (-1 %
    // 12 + 12) % 12 = 11.
    core.key = ((core.key + (up ? 1 : -1)) % 12 + 12) % 12;
    host.repaintKeyBox();
    host.repaintPageArea(false);
    recordStep("+/- key shift", true);
}

void QuoVelanta::resetKeyShift(bool record) {
    closeSelectorOverlay();
    QvCore& core = engine.core;
    // Transposing by -key must come before key is zeroed; zeroing first would transpose by 0.
    transposeAllPages(core, -core.key);
    core.key = 0;
    host.repaintKeyBox();
    host.repaintPageArea(false);
    if (record) recordStep("Reset key shift", true);
}

// A negative mode cycles from kRepeatAll up to kRepeatOff and wraps back to kRepeatAll, and a
// stored value out of that range also restarts at kRepeatAll. Modes above kRepeatOff are ignored;
// any other call records a step, even when the mode did not change.
void QuoVelanta::setRepeatMode(int mode) {
    QvCore& core = engine.core;
    if (mode > kRepeatOff) return;
    if (mode < 0)
        core.loopMode =
            core.loopMode >= kRepeatOff || core.loopMode < kRepeatAll ? kRepeatAll : core.loopMode + 1;
    else
        core.loopMode = mode;
    host.repaintRepeatBox();
    host.repaintRuler(false);
    recordStep("Select repeat mode", true);
}

void QuoVelanta::toggleLoop() {
    QvCore& core = engine.core;
    // Without both loop ends set there is no region to switch, and nothing is recorded.
    if (core.loopStart < 0 || core.loopEnd < 0) return;
    toggleFlag(core.loopRegionActive);
    host.repaintRuler(false);
    recordStep(std::string(core.loopRegionActive ? "Activate" : "Deactivate") + " loop", false);
}

void QuoVelanta::clearLoop() {
    QvCore& core = engine.core;
    if (core.loopStart < 0 || core.loopEnd < 0) return;
    // -1 on both ends is the unset state the guards here test.
    core.loopStart = core.loopEnd = -1;
    core.loopRegionActive = false;
    host.repaintRuler(false);
    recordStep("Clear loop", false);
}

void QuoVelanta::toggleMute() {
    toggleFlag(engine.core.mute);
    host.redrawBoundTo(&engine.core.mute);
    // Passing the mute field's address makes adjustSoundMix treat it as a master change and set
    // every part's volume again.
    adjustSoundMix(&engine.core.mute, true);
}

void QuoVelanta::toggleMixer() {
    host.refreshMixer();
    if (hooks.showMixer) hooks.showMixer();
}

void QuoVelanta::showReferenceTones() {
    stopAndCloseSelector();
    if (hooks.showReferenceTones) hooks.showReferenceTones();
    // The tones replaced programs and volumes: every part gets its own back.
    selectStyle(kSessionStyle, false, false, false);
}

void QuoVelanta::showVisualTranspose() {
    if (hooks.showVisualTranspose) hooks.showVisualTranspose();
}

void QuoVelanta::editSessionLinks(int link) {
    stopAndCloseSelector();
    // An out-of-range link opens the page at link 0; with no hook, or when the page is cancelled,
    // nothing is repainted or recorded.
    if (link < 0 || link >= kSessionLinkCount) link = 0;
    if (!hooks.editSessionLinks || !hooks.editSessionLinks(link)) return;
    host.paintSessionLinks(-1);
    recordStep("Edit session links", false);
}

void QuoVelanta::openSessionLink(int link) {
    if (link < 0 || link >= kSessionLinkCount) return;
    // The chosen link is lit for 150 ms before it opens.
    host.paintSessionLinks(link);
    paceMs(150);
    host.paintSessionLinks(-1);
    const std::string target = engine.core.sessionLinks.at(link);
    // Only web and mail addresses and existing documents that are not programs are opened.
    const std::string error = shellOpen(target, hooks.urlOpener);
    if (error.empty()) return;
    // On failure playback stops, the error is shown, and the links page then opens at that link.
    if (engine.stepControl.isPlaying()) togglePlay();
    Llist<std::string> lines(0, 1, true);
    lines.add(error);
    prompt.messageBox(lines, PromptButtons::Ok, "");
    editSessionLinks(link);
}

// Returns false only when a switch to a 3/4 style is declined. With the volume lock on the mix
// stays; otherwise a stored custom mix is applied when asked for and present, else the mix is
// reset to its defaults without a step of its own.
bool QuoVelanta::chooseStyle(int styleId, bool customMixMark) {
    QvCore& core = engine.core;
    Styles& styles = engine.styles;
    // Silenced before the 200 ms pause, so no notes keep sounding while the pressed look shows.
    silenceAllInstruments(engine.instruments);
    if (!engine.options.closeStyleSelector) core.currentChord.variant = -1;
    modalLoop().sleepMs(200); // the pressed look shows; no tick, no events
    int id = styleId;
    // An unknown id is replaced by the first style's; with no styles loaded it stays as given.
    if (styles.indexOfId(id) < 0 && styles.count() > 0) id = styles.at(0).id;
    // The 3/4 question comes before anything changes: a declined switch keeps the mix and records
    // nothing. Once answered, the off-grid chords are gone and selectStyle asks no more.
    if (!core.isTripleMeter() && styles.is34(id) && !confirmConvertTo34()) {
        host.refreshPanels();
        return false;
    }
    bool custom = false;
    if (!core.volumeLock) {
        if (customMixMark && customStyleMixes && customStyleMixes->hasMix(id))
            custom = customStyleMixes->applyMix(id, core.mix);
        else
            adjustSoundMix(&mixAtDefaults, false);
    }
    selectStyle(id, true, true, true);
    host.repaintTempoBox();
    host.repaintPageArea(false);
    QvSessionMix& mix = core.mix;
    host.redrawBoundTo(&mix.volDrums);
    host.redrawBoundTo(&mix.volBass);
    host.redrawBoundTo(&mix.volChords);
    // Recomputed after selectStyle from whichever mix now applies.
    mixAtDefaults = !isSoundMixChanged();
    host.redrawBoundTo(&mixAtDefaults);
    host.refreshMixer();
    recordStep("Set style: " + styles.current().name + (custom ? " (custom mix)" : ""), false);
    return true;
}
