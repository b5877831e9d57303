#pragma once
// The numbers of the MIDI messages the program sends and writes: status kinds, controllers,
// registered parameters, the MIDI file's meta events and the drum channel. A channel message's status byte is
// its kind plus the channel index (0..15); every message is built from these names, never from bare numbers.

// Status kinds: the high four bits of a status byte.
constexpr int kMidiNoteOff = 0x80;
constexpr int kMidiNoteOn = 0x90; // a velocity of 0 is a note-off
constexpr int kMidiKeyPressure = 0xA0;
constexpr int kMidiControlChange = 0xB0;
constexpr int kMidiProgramChange = 0xC0;   // one data byte
constexpr int kMidiChannelPressure = 0xD0; // one data byte
constexpr int kMidiPitchBend = 0xE0;
constexpr int kMidiSystem = 0xF0; // system messages: no channel

// Controller numbers.
constexpr int kCcBankSelect = 0;
constexpr int kCcDataEntry = 6;
constexpr int kCcVolume = 7;
constexpr int kCcPan = 10;
constexpr int kCcBankSelectLsb = 32;
constexpr int kCcDataEntryLsb = 38;
constexpr int kCcSustain = 64;
constexpr int kCcNrpnLsb = 98;
constexpr int kCcNrpnMsb = 99;
constexpr int kCcRpnLsb = 100;
constexpr int kCcRpnMsb = 101;
constexpr int kCcAllNotesOff = 123;

// Registered parameter numbers (selected with kCcRpnLsb, kCcRpnMsb = 0).
constexpr int kRpnFineTuning = 1;
constexpr int kRpnCoarseTuning = 2;

// Standard MIDI File meta events: kMidiMeta, then the event's type.
constexpr int kMidiMeta = 0xFF;
constexpr int kMetaTrackName = 0x03;
constexpr int kMetaEndOfTrack = 0x2F;
constexpr int kMetaTempo = 0x51;
constexpr int kMetaTimeSignature = 0x58;

constexpr int kMidiChannels = 16;
constexpr int kDrumChannel = 9; // channel index of the drum part (MIDI channel 10)

// The status byte of a channel message of a kind on a channel.
constexpr int midiStatus(int kind, int channel) {
    return kind + channel;
}
// The kind of a status byte, and the channel of a channel message's status byte.
constexpr int midiStatusKind(int status) {
    return status & 0xF0;
}
constexpr int midiStatusChannel(int status) {
    return status & 0x0F;
}
