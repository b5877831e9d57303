/*
 * Builds the engine from the MIDI output, clock and setup, and gives page operations a context
 * wired to the engine's clipboard, live arrangement, prompt and core. It also recomputes chord
 * voicings from the current chord and each part's strum height.
 */
#include "engine/qvengine.h"

QvEngine::QvEngine(MidiOutput& midi_, Clock& clock_, const Setup& setup)
    : midi(midi_), clock(clock_), prompt(setup.prompt),
      styles(setup.stylesFolder.empty() ? Styles::defaultFolder() : setup.stylesFolder), visualizer(this),
      options(deviceNamesOf(midi_), setup.optionsPath), core(this), stepControl(this, false) {
    // Every voicings entry gets a fresh list before any computeVoicings call fills it.
    for (Llist<int>& v : voicings) v = Llist<int>(0, 8, true);
}

Llist<std::string> QvEngine::deviceNamesOf(MidiOutput& midi) {
    Llist<std::string> names;
    midi.listMidiOutDevices(names);
    return names;
}

PageContext QvEngine::pageContext() {
    PageContext ctx;
    ctx.clipboard = &clipboard;
    ctx.clipboardIs34 = &clipboardIs34;
    ctx.liveArrangement = &liveArrangement;
    ctx.prompt = prompt;
    // The lambdas capture this and read core at call time, so a page sees the current meter and
    // edited page.
    ctx.isTripleMeter = [this] { return core.isTripleMeter(); };
    ctx.editedPage = [this] { return &core.pageAt(false); };
    return ctx;
}

void QvEngine::computeVoicings() {
    std::array<int, kPartCount> heights;
    for (int i = 0; i < kPartCount; ++i) {
        // -1 marks a part without a chord-code track, including parts past the end of arpeggios.
        heights[i] = -1;
        // A chord-code track's strum height lies in 0..7 (a negative one counts as 1).
        if (i < arpeggios.count() && arpeggios.at(i).type == kTrackChordCodes) {
            int h = arpeggios.at(i).pattern.strumHeight;
            heights[i] = h < 0 ? 1 : h;
        }
    }
    ::computeVoicings(core.currentChord, heights, chordTones, voicings);
}
