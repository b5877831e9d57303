// The MIDI file export: the whole song is rendered through the normal playback path while the MIDI
// output captures, and the captured events are written as a Standard MIDI File.
#include <algorithm>
#include <cmath>

#include "app/documentdialogs.h"
#include "app/quovelanta.h"
#include "app/utilities.h"
#include "engine/midifile.h"
#include "engine/precountclick.h"
#include "foundation/strutil.h"
#include "foundation/textfile.h"

namespace {

// The text shown in a message box when writing the MIDI file fails.
const char* const kMidiExportFailed = "MIDI export failed. (MIDI file used by other application?)";

// The loudest part volume among the style's tracks in use.
double loudestPart(const StyleFile& style, const QvSessionMix& mix) {
    // Tracks switched off are skipped. Drum tracks use the drum volume, bass tracks the bass
    // volume, and every other type the chord volume. With no tracks, or all of them off, the
    // result is 0.0, which the caller replaces.
    double m = 0.0;
    for (int i = 0; i < style.tracks.count(); ++i) {
        const StyleTrack& track = style.tracks.at(i);
        if (track.mode == kTrackOff) continue;
        double part = track.type == kTrackDrums ? mix.volDrums
                                                : (track.type == kTrackBass ? mix.volBass : mix.volChords);
        m = std::max(m, part);
    }
    return m;
}

} // namespace

bool QuoVelanta::exportMidiFile(const std::string& path) {
    QvCore& core = engine.core;
    MidiOutput& midi = engine.midi;
    Options& options = engine.options;
    StepControl& clock = engine.stepControl;
    closeSelectorOverlay();
    // The precount volume is clamped to 0..1 and square-rooted, so 0.25 gives 0.5. This value
    // feeds both the normalisation and the click channel's volume.
    double pv = std::sqrt(std::clamp(options.precountVolume, 0.0, 1.0));
    if (clock.isPlaying()) togglePlay();
    core.playFrom(0, false, false);
    // The end is measured in eighths of a step, the unit captureTime counts in, so a song of 64
    // steps ends at 512.
    long long end = static_cast<long long>(core.songLength()) * 8;

    double normalisation = 1.0;
    // With normalisation on, the loudest part (and the click, when a precount is exported) is
    // raised to full scale. For example, a loudest part of 0.8 gives a factor of 1.25, and a
    // loudest value of 0 is treated as 1 to avoid dividing by zero.
    if (options.exportToMidi_normalize) {
        double m = loudestPart(engine.styles.current(), core.mix);
        if (options.exportToMidi_precount) m = std::max(m, pv);
        if (m <= 0.0) m = 1.0;
        normalisation = 1.0 / m;
    }
    core.exportNormalisation = normalisation;

    midi.startMidiCapture();
    // Capture ends on every way out, so that an export that fails half-way leaves the output live.
    struct CaptureEnd {
        MidiOutput& midi;
        StepControl& clock;
        ~CaptureEnd() {
            midi.endMidiCapture();
            midi.exportTrackList.clear();
            if (clock.isPlaying()) clock.togglePlay();
        }
    } captureEnd{midi, clock};
    if (options.exportToMidi_settings) core.applyMix(core.masterVolume(), true);
    midi.exportTrackList.clear();
    // Each instrument gets one export track entry, in instrument order, carrying its channel and
    // description.
    for (const Instrument& voice : engine.instruments) {
        ExportingMidi_trackInfo track;
        track.channel = voice.channel();
        track.name = voice.describe(false);
        midi.exportTrackList.add(track);
    }
    const int stepsPerBeat = core.stepsPerBeat();
    const int stepsPerBar = core.stepsPerBar();
    if (options.exportToMidi_silence) {
        // The leading silence is clamped to 1..4 bars and moves captureTime forward before any
        // note. Two bars of 16 steps add 2 × 16 × 8 = 256.
        long long bars = std::clamp(options.exportToMidi_silenceBars, 1, 4);
        midi.captureTime += static_cast<int>(bars * stepsPerBar * 8);
    }
    if (options.exportToMidi_precount) {
        int bars = std::clamp(options.exportToMidi_precountBars, 1, 2);
        // With 16 steps per bar and 4 per beat, one bar gives 4 clicks. Each click lasts 32 units
        // and is ended after 16 by a note-on of velocity 0.
        int beats = bars * (stepsPerBar / stepsPerBeat);
        int beat = stepsPerBeat * 8;
        int half = beat / 2;
        PrecountClick click = precountClickNote(options.precountSound);
        // The drum channel is set to master volume × pv × 127, clamped to 0..127, for the clicks
        // only.
        midi.sendVolume(std::clamp(truncToInt(core.masterVolume() * pv * 127), 0, 127), kDrumChannel);
        for (int b = 0; b < beats; ++b) {
            midi.sendNoteOn(click.key, click.velocity, kDrumChannel);
            midi.captureTime += half;
            midi.sendNoteOn(click.key, 0, kDrumChannel);
            midi.captureTime += beat - half;
        }
        // After the clicks, the drum channel goes back to the first instrument's volume.
        if (engine.instruments.count() > 0)
            midi.sendVolume(std::clamp(engine.instruments.at(0).volumeValue(), 0, 127), kDrumChannel);
    }
    // The end moves back by the silence and precount lead-in, so the whole song is still captured
    // after them.
    end += midi.captureTime;

    togglePlay();
    // Each call moves the clock by one eighth of a step; the count bounds the loop whatever happens.
    for (long long guard = end; midi.captureTime < end - 1 && guard > 0; --guard)
        core.updatePlayback(false, false);
    for (MidiEvent& e : midi.captureList)
        if (e.isSustainDown()) e.time += 1; // after the note-ons of its step
    // Notes still sounding when the loop stops are released.
    for (Instrument& voice : engine.instruments) voice.allNotesOff(true);

    const bool triple = core.isTripleMeter();
    // A step count per beat divisible by 3 (such as 6 or 12) marks a triplet division.
    const bool tripletDivision = stepsPerBeat % 3 == 0;
    // Format 0 is written only for the value 0; any other value writes format 1.
    bool written =
        options.exportToMidi_format == 0
            ? writeMidiFileFormat0(midi, path, core.tempo(), stepsPerBeat, triple, tripletDivision)
            : writeMidiFileFormat1(midi, path, core.tempo(), stepsPerBeat, triple, tripletDivision);
    midi.endMidiCapture();
    midi.exportTrackList.clear();
    if (clock.isPlaying()) clock.togglePlay();
    // Playback is rewound and the session style selected again whether or not the file was
    // written.
    core.playFrom(0, false, false);
    selectStyle(kSessionStyle, false, false, false);
    // Only the message box reports a failed write; the function still returns false.
    if (!written) {
        Llist<std::string> lines(0, 1, true);
        lines.add(kMidiExportFailed);
        prompt.messageBox(lines, PromptButtons::Ok, "");
    }
    return written;
}

bool QuoVelanta::saveMidiFileAs() {
    stopAndCloseSelector();
    Options& options = engine.options;
    // The suggested name is the session's base name plus ".mid", or empty when there is no
    // session.
    std::string name = sessionPath.empty() ? std::string() : fileBaseName(sessionPath) + ".mid";
    // This returns false when there is no dialog object or the dialog is not accepted. After that,
    // name is used as the chosen path.
    if (!fileDialogs || !fileDialogs->runSaveDialog(name, "Save As MIDI File", "MIDI Files (*.mid)| *.mid",
                                                    exportStartFolder(options.lastExportFolder, sessionPath)))
        return false;
    // The folder is kept with its trailing separator, and both slash kinds count, so
    // "/music/a.mid" stores "/music/".
    std::size_t cut = name.find_last_of("/\\");
    if (cut != std::string::npos) options.lastExportFolder = name.substr(0, cut + 1);
    return exportMidiFile(name);
}
