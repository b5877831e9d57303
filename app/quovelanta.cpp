/*
 * Builds the application's engine side and carries its play, stop and style operations: opening
 * the MIDI output, the playback tick, style selection with the 3/4 question, play/stop and a new
 * session. The constructor makes one instrument and one arpeggio per part, opens the MIDI output
 * (which ends by selecting the session's style) and starts a silent new session, which selects the
 * style again. Repaints go to host and questions to prompt. selectStyle is the common path that
 * reloads voices and tracks; it runs keepStyleEdits and confirmConvertTo34 before it changes
 * anything.
 */
#include "app/quovelanta.h"

#include "app/flagscope.h"
#include "foundation/strutil.h"
#include "ui/popupmenu.h"
#include "ui/qvselector.h"

// Part 0 or below goes to the drum channel. Part p from 1 goes to midiChannels + p - 1, with
// midiChannels clamped to 0..9; a channel at or above kDrumChannel moves up one, and the result is
// capped at 15. Example: midiChannels 2, part 3 gives 4, or 5 when 4 is at or above kDrumChannel.
int partMidiChannel(int part, int midiChannels) {
    if (part <= 0) return kDrumChannel;
    if (midiChannels < 0) midiChannels = 0;
    if (midiChannels > 9) midiChannels = 9;
    int c = midiChannels + part - 1;
    if (c >= kDrumChannel) c += 1;
    return c > 15 ? 15 : c;
}

QuoVelanta::QuoVelanta(QvEngine& engine_, QvHost& host_, Prompt& prompt_)
    : WindowPainter(engine_, host_), prompt(prompt_) {
    engine.core.sessionVolume = 1.0;
    engine.core.mute = false;
    engine.instruments.clear();
    engine.arpeggios.clear();
    // Part 0's voice gets the drum channel, since partMidiChannel(0) returns it.
    for (int i = 0; i < kPartCount; ++i) engine.instruments.add(Instrument(&engine, partMidiChannel(i)));
    for (int j = 0; j < kPartCount; ++j) engine.arpeggios.add(Arpeggio(&engine, j));
    openMidiOutput();
    // Silent: no save question, no style-edit question and no afterNewSession.
    newSession(true);
}

QuoVelanta::~QuoVelanta() {
    engine.midi.closeMidiOut();
}

void QuoVelanta::openMidiOutput() {
    Llist<std::string> names;
    engine.midi.listMidiOutDevices(names);
    openMidiOutputFrom(names);
}

void QuoVelanta::openMidiOutputFrom(const Llist<std::string>& names) {
    Options& options = engine.options;
    const std::string& wanted = options.midiDeviceName;
    // The stored index counts only when the name at it is the wanted name; otherwise the first
    // matching name moves the index, and a name no longer listed leaves the index as it was.
    const bool indexNamesIt = options.midiDevice >= 0 && options.midiDevice < names.count() &&
                              names.at(options.midiDevice) == wanted;
    if (!wanted.empty() && !indexNamesIt) {
        for (int i = 0; i < names.count(); ++i)
            if (names.at(i) == wanted) {
                options.midiDevice = i;
                break;
            }
    }
    if (options.midiDevice == kMidiDeviceNotChosen)
        options.midiDevice = MidiOutput::defaultDeviceAmong(names);
    int device = options.midiDevice;
    // Any index outside 0..count-1 opens kMidiDeviceMapper, while options.midiDevice keeps its
    // value. Example: 3 names and index 5 open the mapper.
    if (device < 0 || device > names.count() - 1) device = kMidiDeviceMapper;
    engine.midi.openMidiOut(device);
    for (int i = 0; i < engine.instruments.count(); ++i)
        engine.instruments.at(i).setChannel(partMidiChannel(i));
    applyMasterTuning(engine.midi, options.masterTune_cents, options.masterTune_semitones);
    // Selecting the session's style again, with no tempo change, panel repaint or meter question,
    // resets the voices and tracks on the output just opened.
    selectStyle(kSessionStyle, false, false, false);
}

void QuoVelanta::playbackTick() {
    // Never nested: the repaints below, and painters reached from any tick, tick again.
    if (engine.midi.capturing || playbackTickRunning) return;
    const FlagScope running(playbackTickRunning); // cleared even when the tick fails
    StepControl& clock = engine.stepControl;
    bool wasPlaying = clock.isPlaying();
    // The display repaints only when this update itself started or stopped playback.
    engine.core.updatePlayback(isBusy(), false);
    if (clock.isPlaying() != wasPlaying) {
        host.repaintRuler(true);
        host.repaintVisualizer();
        host.repaintPositionCounter();
        playButtonOn = false;
        host.repaintPlayButton();
    }
}

void QuoVelanta::selectStyle(int styleId, bool setTempo, bool repaintPanels, bool askMeter) {
    QvCore& core = engine.core;
    Styles& styles = engine.styles;
    // kSessionStyle stands for the session's current style number. kReloadStyle skips
    // keepStyleEdits and keeps the current style, so only it reloads without a switch.
    int id = styleId == kSessionStyle ? core.styleNumber : styleId;
    if (styleId != kReloadStyle && !keepStyleEdits(styleId, id)) {
        if (repaintPanels && host.isShowing()) host.refreshPanels();
        return;
    }
    bool wasTriple = core.isTripleMeter();
    // A reload keeps the current style, so its meter does not change.
    bool willTriple = styleId == kReloadStyle ? wasTriple : styles.is34(id);
    // Only a switch into 3/4 with askMeter asks. A switch out of 3/4 never asks, and converts the
    // pages only with askMeter.
    bool to34 = !wasTriple && willTriple && askMeter;
    bool from34 = wasTriple && !willTriple;
    if (to34 && !confirmConvertTo34()) {
        if (repaintPanels && host.isShowing()) host.refreshPanels();
        return;
    }
    // An id the list does not have falls back to the first style; with no styles the id stays.
    if (styleId != kReloadStyle && styles.indexOfId(id) < 0 && styles.count() > 0) id = styles.at(0).id;
    // The play position is taken in bars before the steps per beat and bar change, so playback
    // goes on at the same bar under the new style's counts.
    double bars = core.playPositionInBars();
    if (styleId != kReloadStyle) {
        core.styleNumber = id;
        styles.select(id);
        styleEdits.reapply(styles); // the Style Programmer's edits of this style stay
    }
    const StyleFile& style = styles.current();
    silenceAllInstruments(engine.instruments);
    core.currentChord.variant = -1;
    core.chordChanged = true;
    core.stepsPerBeat(style.stepsPerBeat);
    core.stepsPerBar(style.stepsPerBar);
    // A reload always takes the style's tempo; a switch does so only with setTempo and no tempo
    // lock.
    if (styleId == kReloadStyle || (setTempo && !core.tempoLock)) core.tempo(style.bpm);
    for (Instrument& v : engine.instruments) v.reset();
    for (Arpeggio& a : engine.arpeggios) a.reset();
    // Tracks past kPartCount or past the style's track list, and tracks that are off, leave their
    // voice and arpeggio as reset.
    for (int i = 0; i < kPartCount && i < style.tracks.count(); ++i) {
        const StyleTrack& track = style.tracks.at(i);
        if (track.mode == kTrackOff) continue;
        if (i < engine.instruments.count()) {
            Instrument& v = engine.instruments.at(i);
            v.monophonic = track.type == kTrackBass;
            v.bassGroup = track.type == kTrackBass;
        }
        if (i < engine.arpeggios.count()) engine.arpeggios.at(i).loadTrack(track);
    }
    core.applyMix(core.masterVolume(), true);
    // The pages are converted after the tracks are loaded, and only as the meter question allowed.
    if (to34)
        convertAllPagesMeter(true);
    else if (from34 && askMeter)
        convertAllPagesMeter(false);
    if (engine.stepControl.isPlaying()) core.playFrom(core.barsToSteps(bars), false, isBusy());
    if (repaintPanels && host.isShowing())
        host.refreshPanels();
    else if (styleId == kReloadStyle)
        host.repaintTempoBox(); // the Style Programmer's tempo is the one that plays now
    host.refreshStyleProgrammer();
}

bool QuoVelanta::confirmConvertTo34() {
    QvCore& core = engine.core;
    int n = 0;
    int m = 0;
    for (QvPage& page : core.pages) {
        // With false the calls only count the bars that would lose an item; after OK the same
        // calls with true drop them.
        n += page.dropChordsOffGrid34(false);
        m += page.dropAPointsOffGrid34(false);
    }
    // Nothing would be lost, so the conversion goes ahead without a question.
    if (n == 0 && m == 0) return true;
    const std::string p = "arrangement point";
    Llist<std::string> lines(0, 1, true);
    lines.add("CONVERTING MUSIC TO 3/4 TIME SIGNATURE");
    lines.add("");
    // Example: n 1 reads "There is one location ...", n 3 reads "There are 3 locations ..."; the
    // point lines follow the same pattern with m.
    if (n > 0) {
        lines.add("There " +
                  (n == 1 ? std::string("is one location") : "are " + intToText(n) + " locations") +
                  " in your chord progression where 4 chords are found within a single bar.");
        lines.add("Since chord changes are aligned to beats, one chord has to be deleted in " +
                  std::string(n == 1 ? "that bar" : "each of these bars") + " in order");
        lines.add("to convert your chord progression to 3/4 time signature.");
    }
    if (n > 0 && m > 0) lines.add("");
    if (m > 0) {
        lines.add("There " +
                  (m == 1 ? std::string("is one location") : "are " + intToText(m) + " locations") +
                  " in your music where too many " + p + "s are found within a single bar.");
        lines.add("Since " + p + "s are aligned to beats, one " + p + " has to be deleted in " +
                  std::string(m == 1 ? "that bar" : "each of these bars") + " in order");
        lines.add("to convert your music to 3/4 time signature.");
    }
    lines.add("");
    std::string last = "Clicking OK will delete ";
    if (n > 0) last += "the second chord in " + std::string(n == 1 ? "the" : "each") + " problematic bar";
    if (n > 0 && m > 0) last += " and ";
    if (m > 0) last += "one " + p + " in " + std::string(m == 1 ? "the" : "each") + " problematic bar";
    last += ".";
    lines.add(last);
    // Only OK converts: Cancel, and a question closed without an answer, leave everything as it was.
    if (prompt.messageBox(lines, PromptButtons::OkCancel, "") != 0) return false;
    for (QvPage& page : core.pages) {
        page.dropChordsOffGrid34(true);
        page.dropAPointsOffGrid34(true);
    }
    return true;
}

void QuoVelanta::convertAllPagesMeter(bool to34) {
    for (QvPage& page : engine.core.pages) page.convertMeter(to34);
}

void QuoVelanta::togglePlay() {
    QvCore& core = engine.core;
    StepControl& clock = engine.stepControl;
    clock.togglePlay();
    if (clock.isPlaying()) {
        // Starting plays from the start tick of playingPosition and repaints the page area and
        // slots; the ruler, visualizer and counter are repainted only on a stop.
        core.playFrom(core.startTickOf(core.playingPosition), false, isBusy());
        host.repaintPageArea(true);
        host.repaintPageSlots();
    }
    playButtonOn = clock.isPlaying();
    host.repaintPlayButton();
    if (!clock.isPlaying()) {
        host.repaintRuler(true);
        host.repaintVisualizer();
        host.repaintPositionCounter();
    }
}

// Busy while a selector of the kinds from kSelectorChord to kSelectorArrangement is open, a chord
// is being resized, a drag runs, or this window's or the global popup menu is open; playback
// starts and updates receive this value.
bool WindowPainter::isBusy() const {
    return (selectorKind >= kSelectorChord && selectorKind <= kSelectorArrangement) || resizedChord != -1 ||
           dragInProgress() || popupMenuOpen || ::popupMenuOpen();
}

bool QuoVelanta::newSession(bool silent) {
    // The save question comes before the style-edit question; a decline at either returns false
    // with nothing changed.
    if (!silent && !querySaveChanges()) return false;
    if (!silent && !confirmStyleEdits(-1)) return false;
    // Playback stops before anything is reset, through the same play/stop command and its
    // repaints.
    if (engine.stepControl.isPlaying()) togglePlay();
    fileVersion = kDocumentVersion;
    sessionPath.clear();
    openedWithCuts = false;
    if (selectorKind != kSelectorNone) closeSelector(false); // the overlay goes with the session it showed
    selectorKind = 0;
    resizedChord = -1;
    host.resetInputState();
    engine.core.reset();
    for (Instrument& v : engine.instruments) v.reset();
    for (Arpeggio& a : engine.arpeggios) a.reset();
    engine.stepControl.reset();
    // With setTempo, the new session takes the style's tempo unless the tempo is locked.
    selectStyle(kSessionStyle, true, false, false);
    cancelInteractions();
    // Taken after the style was selected, so it compares against the mix that style gives.
    mixAtDefaults = !isSoundMixChanged();
    if (!silent) afterNewSession();
    return true;
}
