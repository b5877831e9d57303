/*
 * Tracks when each MIDI note 0..127 was last struck and turns the time since then into a 0..1
 * brightness for the note display. noteOn stamps the engine clock's time into one list for all
 * notes and into one of two group lists, bass or other. intensity and intensityByGroup shift the
 * note by the visual transpose and pass the matching list to shade. shade fades the value with
 * elapsed time and tempo, and keeps a floor while an instrument still sounds the note. Without an
 * engine, noteOn does nothing and every intensity is 0.
 */
#include "engine/notevisualizer.h"

#include "engine/harmony.h"
#include "engine/qvengine.h"

NoteVisualizer::NoteVisualizer(QvEngine* engine_) : engine(engine_) {
    // Each list gets exactly 128 entries, so at(note) is valid for every note that the range
    // checks let through.
    for (int i = 0; i < 128; ++i) {
        allNotes.add(kNeverStruck);
        bassNotes.add(kNeverStruck);
        otherNotes.add(kNeverStruck);
    }
    reset();
}

void NoteVisualizer::reset() {
    for (int i = 0; i < 128; ++i) {
        allNotes.at(i) = kNeverStruck;
        bassNotes.at(i) = kNeverStruck;
        otherNotes.at(i) = kNeverStruck;
    }
}

void NoteVisualizer::noteOn(int note, bool bassGroup) {
    if (note < 0 || note > 127 || !engine) return;
    double now = double(engine->clock.nowMs());
    allNotes.at(note) = now;
    if (bassGroup)
        bassNotes.at(note) = now;
    else
        otherNotes.at(note) = now;
}

double NoteVisualizer::intensity(int note, bool applyVisualTranspose) const {
    if (applyVisualTranspose && engine) {
        int s = pitchClassOf(engine->options.visualTranspose);
        // A shift above 6 is taken 12 lower, so the note moves at most 6 either way; for example,
        // a shift of 10 moves it by -2.
        if (s != 0) note += s > 6 ? s - 12 : s;
    }
    // Only note-grid mode uses the larger factor 1.7, which dims the note sooner; intensityByGroup
    // below uses 1.7 for the note grid and every mode after it.
    double k = (engine && engine->options.visualizeMode == kVisualizeNoteGrid) ? 1.7 : 1.4;
    return shade(note, allNotes, k, false, false);
}

double NoteVisualizer::intensityByGroup(int note, bool bassGroup) const {
    if (engine) {
        int s = pitchClassOf(engine->options.visualTranspose);
        if (s != 0) note += s > 6 ? s - 12 : s;
    }
    double k = (engine && engine->options.visualizeMode >= kVisualizeNoteGrid) ? 1.7 : 1.4;
    return shade(note, bassGroup ? bassNotes : otherNotes, k, true, bassGroup);
}

double NoteVisualizer::shade(int note, const Llist<double>& stamps, double k, bool onlyGroup,
                             bool group) const {
    if (note < 0 || note > 127 || !engine) return 0.0;
    double elapsed = double(engine->clock.nowMs()) - stamps.at(note);
    // Stamps so old that elapsed * 0.001 exceeds 60000 give 0 at once, without scanning the
    // instruments.
    if (elapsed * 0.001 > 60000.0) return 0.0;
    bool sounding = false;
    for (const Instrument& voice : engine->instruments) {
        // Voices on the drum channel never count as sounding the note; with onlyGroup, only voices
        // of the requested group count.
        if (voice.channel() == kDrumChannel) continue;
        if (onlyGroup && voice.bassGroup != group) continue;
        if (voice.isSounding(note)) {
            sounding = true;
            break;
        }
    }
    // Example: elapsed 500 ms, k 1.4, tempoValue 120 gives 500 * 1.4 * 0.00001 * 120 = 0.84, so v
    // is 0.16.
    double v = 1.0 - elapsed * k * 0.00001 * engine->core.tempoValue;
    if (v < 0.0) v = 0.0;
    if (v > 1.0) v = 1.0;
    // A note still held by a voice never falls below 0.3, so in the example above it shows 0.3
    // instead of 0.16.
    if (sounding && v < 0.3) return 0.3;
    return v;
}
