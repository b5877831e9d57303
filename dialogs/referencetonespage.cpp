// The Reference Tones page: a tuning tone repeated every few seconds on part 1's channel, and the
// master tuning with its A440 fader. Playback is not ticked while it is open; its own timer runs on
// every pass of the page's wait.
#include <algorithm>

#include "app/dialoghost.h"
#include "dialogs/infopages.h"
#include "dialogs/tfdialog.h"
#include "engine/midiout.h"
#include "engine/options.h"
#include "engine/qvcore.h"
#include "foundation/strutil.h"
#include "platform/qt/keymap.h"
#include "ui/modalloop.h"

namespace {

// Eight radio rows: six string pitches, a row with an empty label, and Silence; the count is also
// the modulus for the Up and Down wrap.
constexpr int kToneRows = 8;

// The page volume times the session volume, scaled to MIDI's 0..127, then truncated and clamped;
// for example 0.5 × 0.8 × 127 = 50.8 gives 50.
int toneVolume(double volume, double sessionVolume) {
    return std::clamp(truncToInt(volume * sessionVolume * 127.0), 0, 127);
}

} // namespace

void InfoPages::stopReferenceTone() {
    MidiOutput& midi = app.engine.midi;
    // A note-on with velocity 0 ends the struck note, and it is sent only when one is sounding;
    // resetting the pitch makes a second call send nothing.
    if (struckPitch_ >= 0) midi.sendNoteOn(struckPitch_, 0, tones.toneChannel);
    struckPitch_ = -1;
    tones.stopTone(midi, modalLoop().nowMs());
}

void InfoPages::referenceToneTimer() {
    const std::int64_t now = modalLoop().nowMs();
    // Milliseconds since the cycle started, in seconds; for example a start at 1000 and now at
    // 2500 gives 1.5.
    const double elapsed = static_cast<double>(now - tones.startTimeMs) * 0.001;
    const double duration = tones.toneSeconds();
    // The playing flag makes sure the note is struck only once per cycle, even though this runs on
    // every pass of the wait.
    if (elapsed < duration && !tones.playing) {
        const int pitch = referenceTonePitch(tones.actualTone, tones.customPitch, tones.octave);
        if (pitch >= 0) {
            app.engine.midi.sendNoteOn(pitch, 100, tones.toneChannel);
            struckPitch_ = pitch;
        }
        tones.playing = true; // Silence keeps the cycle running too
    }
    // Once the tone's time is past, the note is ended and stopTone() is given the current time.
    if (elapsed > duration) stopReferenceTone();
}

void InfoPages::showReferenceTonesPage() {
    MidiOutput& midi = app.engine.midi;
    Options& options = app.engine.options;
    // Values from the settings file are already in range; the page keeps them there.
    tones.actualTone = std::clamp(tones.actualTone, 0, kToneRows - 1);
    tones.customPitch = std::clamp(tones.customPitch, 0, std::max(0, tones.pitchNames.count() - 1));
    tones.interval = std::clamp(tones.interval, 0, std::max(0, tones.durationNames.count() - 1));
    // The tone borrows part 1's channel, which is why part 1's sound has to be restored after the
    // page closes.
    tones.toneChannel = app.partMidiChannel(1);

    TFdialog page(kPageReferenceTones);
    openPage_ = &page;
    page.beginPage(400, 400, "Reference Tones");
    const char* const labels[kToneRows] = {"E4", "B3", "G3", "D3", "A2", "E2", "", "Silence"};
    const int ys[kToneRows] = {50, 80, 110, 140, 170, 200, 245, 290};
    int radios[kToneRows];
    // Every radio writes its own index into tones.actualTone, so that one field holds the selected
    // row.
    for (int i = 0; i < kToneRows; ++i)
        radios[i] = page.addRadioButton(25, ys[i], labels[i], &tones.actualTone, i);
    page.drawRowConnector(radios[0], radios[kToneRows - 1]);

    auto pitchRow = [&] { page.drawCustomPitchRow(slotItem(tones.pitchNames, tones.customPitch)); };
    auto repeatRow = [&] { page.drawRefToneRepeatRow(slotItem(tones.durationNames, tones.interval)); };
    pitchRow();
    page.slotItems[0] = tones.pitchNames;
    page.addCheckBox(134, 290, "Octave", &tones.octave);
    repeatRow();
    page.slotItems[1] = tones.durationNames;
    page.addFader(167, 49, "Volume", &tones.volume, 101);

    // The fader edits a440Value_, so the cents are converted to a fader position here and
    // converted back in onValueChanged.
    a440Value_ = a440FaderValue(options.masterTune_cents);
    page.drawCentsRow();
    page.drawSemiRow();
    page.drawFreqRow();
    const int a440Fader = page.addFader(293, 49, "A440 Shift", &a440Value_, 101);

    // The tone channel's sound.
    auto sendToneVolume = [&] {
        midi.sendVolume(toneVolume(tones.volume, app.engine.core.sessionVolume), tones.toneChannel);
    };
    tones.sendPatch(midi);
    sendToneVolume();
    midi.sendPan(64, tones.toneChannel);
    // The struck pitch is cleared first so that the stop below sends no note-off for a pitch
    // struck before the page opened.
    struckPitch_ = -1;
    stopReferenceTone();

    auto applyTuning = [&] {
        applyMasterTuning(midi, options.masterTune_cents, options.masterTune_semitones);
        app.host.repaintMasterTuneBox();
    };
    // A volume change resends only the channel volume, and an A440 move sets the cents and
    // retunes; any other click, on a radio or on Octave, stops the tone so the next timer pass
    // sounds the new choice.
    page.onValueChanged = [&](void* variable, bool isClick) {
        if (variable == &tones.volume) {
            sendToneVolume();
        } else if (variable == &a440Value_) {
            options.masterTune_cents = a440FaderCents(a440Value_);
            applyTuning();
            page.drawCentsRow();
            page.drawFreqRow();
        } else if (isClick) {
            stopReferenceTone(); // the new row or octave sounds on the next timer pass
        }
    };
    page.onSelectorClick = [&](int slot, int index) {
        switch (slot) {
        case kSlotCustomPitch:
            // Selector indexes are clamped to the list, and an empty list gives 0.
            tones.customPitch = std::clamp(index, 0, std::max(0, tones.pitchNames.count() - 1));
            pitchRow();
            page.slotItems[kSlotCustomPitch] = tones.pitchNames;
            // The tone is stopped only when the custom row is the one selected, since only that
            // row sounds the custom pitch.
            if (tones.actualTone == kCustomToneRow) stopReferenceTone();
            break;
        case kSlotRefToneRepeat:
            tones.interval = std::clamp(index, 0, std::max(0, tones.durationNames.count() - 1));
            repeatRow();
            page.slotItems[kSlotRefToneRepeat] = tones.durationNames;
            break;
        case kSlotCents:
            options.masterTune_cents =
                std::clamp(tuneItemValue(slotItem(options.masterTuneCentsNames, index)), -50, 50);
            page.drawCentsRow();
            page.drawFreqRow();
            // The fader position is worked out again from the chosen cents and repainted, so the
            // fader and the cents row agree.
            a440Value_ = a440FaderValue(options.masterTune_cents);
            page.controls.faders.at(a440Fader).paint();
            applyTuning();
            stopReferenceTone();
            break;
        case kSlotSemi:
            options.masterTune_semitones =
                std::clamp(tuneItemValue(slotItem(options.masterTuneSemitoneNames, index)), -3, 3);
            page.drawSemiRow();
            page.drawFreqRow();
            applyTuning();
            stopReferenceTone();
            break;
        default:
            break;
        }
        page.present();
    };
    // T closes the page. Up and Down wrap around the rows: Up from row 0 gives (0 + 7) % 8 = 7
    // (Silence), and Down from row 7 gives row 0. Every radio is repainted because both the old
    // row and the new row change.
    page.onKeyDown = [&](int key, bool, bool) {
        if (key == 'T') {
            page.closePage(-1);
            return true;
        }
        if (key != vk::Up && key != vk::Down) return false;
        const int before = tones.actualTone;
        tones.actualTone = key == vk::Up ? (before + kToneRows - 1) % kToneRows : (before + 1) % kToneRows;
        if (tones.actualTone != before) {
            for (int i = 0; i < kToneRows; ++i) page.controls.buttons.at(radios[i]).paint();
            page.present();
            stopReferenceTone();
        }
        return true;
    };
    // The tone cycle is driven from the page's own wait, because playback is not ticked while the
    // page is open.
    page.eachPass = [this] { referenceToneTimer(); };
    page.showPage("OK", "", "");

    // The page is a local that is about to be destroyed, so the tone is silenced and openPage_ is
    // cleared after showPage() returns.
    stopReferenceTone();
    openPage_ = nullptr;
    // The command that opens the page (QuoVelanta::showReferenceTones) selects the style again
    // afterwards, which gives part 1 its own program and volume back.
}
