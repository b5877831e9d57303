/*
 * Builds the program's object graph from a Setup and owns it. Each member's constructor receives
 * members built before it in the initializer list: the clock and MIDI output go to the engine, the
 * engine goes to the app, and the app goes to the history client. The body then hands the app
 * pointers to the history, recent files, style mixes, dialogs, selector and notes. Null or empty
 * Setup entries fall back to defaults the context creates itself.
 */
#include "app/qvcontext.h"

#include "foundation/textfile.h"
#include "platform/fluidsynthbackend.h"
#include "platform/rtmidialsabackend.h"

// Uses the caller's clock when Setup has one; otherwise a SteadyClock is created, stored in `own`,
// and returned by reference, so it lives as long as `own` holds it.
Clock& QvContext::pickClock(Setup& setup, std::unique_ptr<SteadyClock>& own) {
    if (setup.clock) return *setup.clock;
    own = std::make_unique<SteadyClock>();
    return *own;
}

// With realMidi set, setup.ports and setup.synth are ignored. Otherwise both are moved out of
// setup and are empty afterwards.
std::unique_ptr<MidiOutput> QvContext::makeMidi(Setup& setup) {
    // The program's MIDI devices: the ALSA sequencer ports and the built-in synthesizer.
    if (setup.realMidi)
        return std::make_unique<MidiOutput>(std::make_unique<RtMidiAlsaBackend>(),
                                            std::make_unique<FluidSynthBackend>());
    return std::make_unique<MidiOutput>(std::move(setup.ports), std::move(setup.synth));
}

// An empty recentPath falls back to recent.cfg beside the executable. A null host or prompt falls
// back to nullHost or closedPrompt.
QvContext::QvContext(Setup setup)
    : clock(pickClock(setup, ownClock)), midi(makeMidi(setup)),
      engine(*midi, clock, QvEngine::Setup{setup.stylesFolder, setup.optionsPath, setup.prompt}),
      recentFiles(setup.recentPath.empty() ? exeRelativePath("recent.cfg") : setup.recentPath, 20),
      app(engine, setup.host ? *setup.host : nullHost, setup.prompt ? *setup.prompt : closedPrompt),
      globalNotes(setup.globalNotesPath), customStyleMixes(setup.customMixesPath), historyClient(app),
      history(engine.core, engine.stepControl, historyClient), selector(&app.selectorKind) {
    app.history = &history;
    app.recentFiles = &recentFiles;
    app.customStyleMixes = &customStyleMixes;
    // Without dialogs from the caller, the app gets cancelledDialogs.
    app.fileDialogs = setup.fileDialogs ? setup.fileDialogs : &cancelledDialogs;
    // Runs after app.history and app.recentFiles are set, and starts the undo history with a
    // single named entry.
    history.reset("[New session]");
    app.selector = &selector;
    app.customStyleMixes = &customStyleMixes;
    app.globalNotes = &globalNotes; // the Global Notes menu item
}

QvContext::~QvContext() = default;
