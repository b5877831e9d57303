/*
 * Routes short MIDI messages either to one of two output backends or, while capturing, into a
 * timed event list for the MIDI file writers. openMidiOut chooses the port backend for a device
 * index or the synth backend for -1. That backend stays active until closeMidiOut, which resets it
 * before closing. Each typed sender checks channel and data ranges and then calls sendMidiShort,
 * which checks the message bytes again. Tuning goes out as registered-parameter sequences, and
 * program names come from a fixed General MIDI table.
 */
#include "engine/midiout.h"

namespace {

// Indexed by program number 0..127; gmProgramName guards the index.
const char* const kGmProgramNames[128] = {"Acoustic Grand Piano",
                                          "Bright Acoustic Piano",
                                          "Electric Grand Piano",
                                          "Honky-tonk Piano",
                                          "Electric Piano 1",
                                          "Electric Piano 2",
                                          "Harpsichord",
                                          "Clavi",
                                          "Celesta",
                                          "Glockenspiel",
                                          "Music Box",
                                          "Vibraphone",
                                          "Marimba",
                                          "Xylophone",
                                          "Tubular Bells",
                                          "Dulcimer",
                                          "Drawbar Organ",
                                          "Percussive Organ",
                                          "Rock Organ",
                                          "Church Organ",
                                          "Reed Organ",
                                          "Accordion",
                                          "Harmonica",
                                          "Tango Accordion",
                                          "Nylon-String Guitar",
                                          "Steel-String Guitar",
                                          "Jazz Guitar",
                                          "Clean Electric Guitar",
                                          "Muted Electric Guitar",
                                          "Overdriven Guitar",
                                          "Distortion Guitar",
                                          "Guitar Harmonics",
                                          "Acoustic Bass",
                                          "Electric Bass - Finger",
                                          "Electric Bass - Pick",
                                          "Fretless Bass",
                                          "Slap Bass 1",
                                          "Slap Bass 2",
                                          "Synth Bass 1",
                                          "Synth Bass 2",
                                          "Violin",
                                          "Viola",
                                          "Cello",
                                          "Contrabass",
                                          "Tremolo Strings",
                                          "Pizzicato Strings",
                                          "Orchestral Harp",
                                          "Timpani",
                                          "String Ensemble 1",
                                          "String Ensemble 2",
                                          "Synth Strings 1",
                                          "Synth Strings 2",
                                          "Choir Aahs",
                                          "Voice Oohs",
                                          "Synth Voice",
                                          "Orchestra Hit",
                                          "Trumpet",
                                          "Trombone",
                                          "Tuba",
                                          "Muted Trumpet",
                                          "French Horn",
                                          "Brass Section",
                                          "Synth Brass 1",
                                          "Synth Brass 2",
                                          "Soprano Sax",
                                          "Alto Sax",
                                          "Tenor Sax",
                                          "Baritone Sax",
                                          "Oboe",
                                          "English Horn",
                                          "Bassoon",
                                          "Clarinet",
                                          "Piccolo",
                                          "Flute",
                                          "Recorder",
                                          "Pan Flute",
                                          "Blown Bottle",
                                          "Shakuhachi",
                                          "Whistle",
                                          "Ocarina",
                                          "Square",
                                          "Sawtooth",
                                          "Synth Calliope",
                                          "Chiff",
                                          "Charang",
                                          "Voice",
                                          "Fifths",
                                          "Bass + Lead",
                                          "New Age Pad",
                                          "Warm Pad",
                                          "Polysynth Pad",
                                          "Choir Pad",
                                          "Bowed Pad",
                                          "Metallic Pad",
                                          "Halo Pad",
                                          "Sweep Pad",
                                          "Rain",
                                          "Soundtrack",
                                          "Crystal",
                                          "Atmosphere",
                                          "Brightness",
                                          "Goblins",
                                          "Echoes",
                                          "Sci-fi",
                                          "Sitar",
                                          "Banjo",
                                          "Shamisen",
                                          "Koto",
                                          "Kalimba",
                                          "Bag pipe",
                                          "Fiddle",
                                          "Shanai",
                                          "Tinkle Bell",
                                          "Agogo",
                                          "Steel Drums",
                                          "Woodblock",
                                          "Taiko Drum",
                                          "Melodic Tom",
                                          "Synth Drum",
                                          "Reverse Cymbal",
                                          "Guitar Fret Noise",
                                          "Breath Noise",
                                          "Seashore",
                                          "Bird Tweet",
                                          "Telephone Ring",
                                          "Helicopter",
                                          "Applause",
                                          "Gunshot"};

// Both bounds are inclusive; the channel and data checks below rely on it.
bool inRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}
bool validChannel(int channel) {
    return inRange(channel, 0, kMidiChannels - 1);
}
bool validData(int v) {
    return inRange(v, 0, 127);
}

// Events reserved when a capture starts, and the growth step while it runs.
constexpr int kCaptureReserve = 1000000;
constexpr int kCaptureGrowth = 100000;

} // namespace

// An empty string for any program outside 0..127.
std::string gmProgramName(int program) {
    return inRange(program, 0, 127) ? kGmProgramNames[program] : "";
}

// The port backend serves device indexes 0 and up, the synth backend device -1; either may be
// null.
MidiOutput::MidiOutput(std::unique_ptr<MidiBackend> portBackend, std::unique_ptr<MidiBackend> synthBackend)
    : ports(std::move(portBackend)), synth(std::move(synthBackend)) {}

MidiOutput::~MidiOutput() {
    closeMidiOut();
}

// names is emptied even when there is no port backend.
void MidiOutput::listMidiOutDevices(Llist<std::string>& names) {
    names.clear();
    if (!ports) return;
    Llist<std::string> found = ports->deviceNames();
    for (const std::string& n : found) names.add(n);
}

// The keys are tried in order, each across every name before the next, so an earlier key beats an
// earlier name: for names "A GS" and "B MS" the result is 1. Returns -1 when no name holds any
// key.
int MidiOutput::defaultDeviceAmong(const Llist<std::string>& names) {
    for (const char* key : {"Microsoft", "MS", "GS"})
        for (int i = 0; i < names.count(); ++i)
            if (names.at(i).find(key) != std::string::npos) return i;
    return -1;
}

int MidiOutput::defaultMidiOutDevice() {
    Llist<std::string> names;
    listMidiOutDevices(names);
    return defaultDeviceAmong(names);
}

// Any open backend is closed first, so a failure leaves nothing open. Device -1 opens the synth
// backend as its device 0, and other negatives give kMidiBadDevice. An exception from open counts
// as kMidiError, and a failed backend is closed again before its result is returned.
int MidiOutput::openMidiOut(int device) {
    closeMidiOut();
    MidiBackend* backend = device == -1 ? synth.get() : device >= 0 ? ports.get() : nullptr;
    if (!backend) return kMidiBadDevice;
    int result = kMidiError;
    try {
        result = backend->open(device == -1 ? 0 : device);
    } catch (...) {
        result = kMidiError;
    }
    if (result != kMidiOk) {
        backend->close();
        return result;
    }
    active = backend;
    openFlag = true;
    return kMidiOk;
}

// Does nothing while closed.
void MidiOutput::resetMidiOut() {
    if (openFlag) active->reset();
}

// A second call does nothing; the backend is reset before it is closed.
void MidiOutput::closeMidiOut() {
    if (!openFlag) return;
    resetMidiOut();
    active->close();
    active = nullptr;
    openFlag = false;
}

void MidiOutput::sendMidiShort(int status, int data1, int data2) {
    // Not a short message: dropped, so that neither a device nor a MIDI file gets a broken one.
    if (!inRange(status, kMidiNoteOff, 0xFF) || !validData(data1) || !validData(data2)) return;
    // While capturing, every message goes into the list stamped with captureTime and none reaches
    // the device; otherwise it is sent only when a backend is open.
    if (capturing) {
        MidiEvent e;
        e.time = captureTime;
        e.status = std::uint8_t(status);
        e.data1 = std::uint8_t(data1);
        e.data2 = std::uint8_t(data2);
        captureList.add(e);
        return;
    }
    if (openFlag) active->send(std::uint8_t(status), std::uint8_t(data1), std::uint8_t(data2));
}

// The 0 passed as data2 is not written to a file, where a program change has one data byte.
void MidiOutput::sendProgramChange(int program, int channel) {
    if (validChannel(channel) && validData(program))
        sendMidiShort(midiStatus(kMidiProgramChange, channel), program, 0);
}

void MidiOutput::sendVolume(int value, int channel) {
    if (validChannel(channel) && validData(value))
        sendMidiShort(midiStatus(kMidiControlChange, channel), kCcVolume, value);
}

void MidiOutput::sendPan(int value, int channel) {
    if (validChannel(channel) && validData(value))
        sendMidiShort(midiStatus(kMidiControlChange, channel), kCcPan, value);
}

// Channel must be below kMidiChannels and note and velocity within 0..127, or nothing is sent; a
// velocity of 0 still goes out as a note-on.
void MidiOutput::sendNoteOn(int note, int velocity, int channel) {
    if (validChannel(channel) && validData(note) && validData(velocity))
        sendMidiShort(midiStatus(kMidiNoteOn, channel), note, velocity);
}

// The pedal goes down as 127 and up as 0.
void MidiOutput::sendSustain(bool on, int channel) {
    if (validChannel(channel))
        sendMidiShort(midiStatus(kMidiControlChange, channel), kCcSustain, on ? 127 : 0);
}

void MidiOutput::sendAllNotesOff(int channel) {
    if (validChannel(channel)) sendMidiShort(midiStatus(kMidiControlChange, channel), kCcAllNotesOff, 0);
}

// Selects the parameter by its LSB with MSB 0, then sends the value as data entry MSB and LSB. The
// channel is not checked here, so sendFineTune and sendCoarseTune check it first; any byte outside
// 0..127 drops only its own message.
void MidiOutput::sendRegisteredParameter(int parameter, int msb, int lsb, int channel) {
    const int status = midiStatus(kMidiControlChange, channel);
    sendMidiShort(status, kCcRpnLsb, parameter);
    sendMidiShort(status, kCcRpnMsb, 0);
    sendMidiShort(status, kCcDataEntry, msb);
    sendMidiShort(status, kCcDataEntryLsb, lsb);
}

// Cents are clamped to -50..50 and mapped onto 14 bits around 8192. Example: 25 cents gives 10240,
// sent as MSB 80 and LSB 0; -50 gives 4096, MSB 32. The drum channel is never tuned.
void MidiOutput::sendFineTune(int cents, int channel) {
    if (!validChannel(channel) || channel == kDrumChannel) return;
    if (cents < -50) cents = -50;
    if (cents > 50) cents = 50;
    int v = 8192 + cents * 8192 / 100; // division truncates toward zero
    sendRegisteredParameter(kRpnFineTuning, v / 128, v % 128, channel);
}

// The MSB is semitones + 64 held within 0..127: -12 gives 52, and 64 or more gives 127. The LSB is
// always 0.
void MidiOutput::sendCoarseTune(int semitones, int channel) {
    if (!validChannel(channel) || channel == kDrumChannel) return;
    if (semitones < -64) semitones = -64;
    int msb = semitones >= 64 ? 127 : semitones + 64;
    sendRegisteredParameter(kRpnCoarseTuning, msb, 0, channel);
}

// A list whose capacity already reaches kCaptureReserve is only emptied with removeAll; a smaller
// one is cleared and given that capacity. The capture time restarts at 0, and from here on
// sendMidiShort records messages instead of sending them.
void MidiOutput::startMidiCapture() {
    if (captureList.capacity >= kCaptureReserve) {
        captureList.removeAll();
    } else {
        captureList.clear();
        captureList.setCapacity(kCaptureReserve, false);
    }
    captureList.growStep = kCaptureGrowth;
    captureTime = 0;
    capturing = true;
}

// Discards the captured events. The file writers stop capturing without emptying the list, so they
// have to run before this.
void MidiOutput::endMidiCapture() {
    capturing = false;
    captureList.removeAll();
}
