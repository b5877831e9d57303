#pragma once
// A family of MIDI output devices: lists its devices in a stable order, opens one of them and sends
// short messages to it. The built-in synthesizer and the ALSA sequencer ports are two such families;
// tests use RecordingMidiBackend.
#include <cstdint>
#include <string>

#include "foundation/llist.h"
#include "platform/midiconstants.h"

// Results of MidiBackend::open (and of MidiOutput::openMidiOut): 0 is success.
enum MidiResult : int {
    kMidiOk = 0,
    kMidiError = 1,       // any other failure
    kMidiBadDevice = 2,   // no device with that index (or it vanished since it was listed)
    kMidiAllocated = 4,   // the device is in use
    kMidiNoDriver = 6,    // no audio / sequencer driver could be started
    kMidiNoMemory = 7,    // out of memory
    kMidiNoSoundFont = 8, // the built-in synthesizer found no SoundFont
};

class MidiBackend {
  public:
    virtual ~MidiBackend() = default;
    // Names of the devices; the same set of devices always comes in the same order, and a device whose
    // name cannot be read still takes its place (with a made-up name), so indices never shift.
    virtual Llist<std::string> deviceNames() = 0;
    // Opens device index (closing an open one first); kMidiOk or an error code. Never throws.
    virtual int open(int index) = 0;
    // One short message; program change and channel pressure go out as 2 bytes.
    // Ignored while closed.
    virtual void send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) = 0;
    // Silences the device: sustain off and all notes off on all 16 channels. Ignored while closed.
    virtual void reset() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // False while an open device is still getting ready to sound (the built-in synthesizer opens in
    // the background); messages sent meanwhile are kept and played once it sounds.
    virtual bool isReady() const { return true; }

  protected:
    // What reset sends: sustain off and all notes off on each of the 16 channels.
    void sendSilenceToAllChannels() {
        for (int ch = 0; ch < kMidiChannels; ++ch) {
            const auto status = std::uint8_t(midiStatus(kMidiControlChange, ch));
            send(status, kCcSustain, 0);
            send(status, kCcAllNotesOff, 0);
        }
    }
};

// Bytes of a message with this status: 2 for program change and channel pressure, 3 otherwise.
inline int midiShortLength(std::uint8_t status) {
    const int kind = midiStatusKind(status);
    return (kind == kMidiProgramChange || kind == kMidiChannelPressure) ? 2 : 3;
}
