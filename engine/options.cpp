/*
 * Holds the program's settings and reads and writes them through the StoreFile base. The
 * constructor builds the menu value lists first, because clampAll, which runs after every read,
 * bounds the index settings by the sizes of those lists. serialize is one routine for both
 * directions, switched by the writing flag. While reading, it also accepts keys of older files and
 * maps them onto the current settings. The destructor saves the file on exit.
 */
#include "engine/options.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "foundation/storefile.h"
#include "foundation/strutil.h"
#include "foundation/textfile.h"

namespace {

// The header text handed to the StoreFile base for the options file.
const char* const kOptionsHeader = "QuoVelanta Options";

// The one key that older options files had for the export's channel settings.
enum OldChannelSettings : int {
    // Used only while reading the older key exportToMidi_channelSettings, which serialize splits
    // into the two newer booleans.
    kOldChannelsPlain = 0,
    kOldChannelsSettings = 1,           // the settings sent in front
    kOldChannelsSettingsAndSilence = 2, // and bars of silence before the music
};

void fill(Llist<std::string>& list, std::initializer_list<const char*> texts) {
    // Clearing first keeps the list from collecting duplicates if it is filled again.
    list.clear();
    for (const char* t : texts) list.add(t);
}

// Menu text of a tuning value: a separator mark above 0 and above the first negative entry.
std::string tuneName(int v) {
    // The "- " prefix falls on 0 and on the first negative entry of each list, since the cents
    // list holds -10 and the semitone list holds -1. For example, 30 gives " +30" and 0 gives "-
    // 0".
    std::string s = (v == 0 || v == -1 || v == -10) ? "- " : " ";
    if (v > 0) s += "+";
    return s + intToText(v);
}

void clampIndex(int& value, const Llist<std::string>& list) {
    // buildLists runs in the constructor before loadStore, so the lists are already filled when
    // clampAll uses this.
    value = std::clamp(value, 0, list.count() - 1);
}

} // namespace

Options::Options(const Llist<std::string>& deviceNames, const std::string& path_)
    : StoreFile(kOptionsHeader, path_.empty() ? exeRelativePath("options.cfg") : path_) {
    buildLists(deviceNames);
    setDefaults();
    // Whatever a load that does not end Loaded left in the fields is replaced by the defaults
    // again.
    if (loadStore() != TaggedLoad::Loaded) setDefaults();
}

Options::~Options() {
    saveOnExit();
}

void Options::buildLists(const Llist<std::string>& deviceNames) {
    fill(precountModeNames, {"Off", "1 bar", "2 bars"});
    fill(precountSoundNames, {"Hi-hat", "Side stick", "Cowbell", "Claves", "Wood block", "Triangle"});
    fill(precountWaitNames, {"Off", "0.25 sec", "0.5 sec", "1 sec", "2 sec"});
    // The mapper comes first, so device n is entry n + 1, matching the midiDevice encoding where
    // -1 is entry 0.
    fill(midiDeviceNames, {"Midi Mapper"});
    for (const std::string& name : deviceNames) midiDeviceNames.add(name);
    // Ten ranges; the default midiChannels 9 is the last one, "10-16".
    fill(midiChannelRanges,
         {"1-6, 10", "2-7, 10", "3-8, 10", "4-10", "5-11", "6-12", "7-13", "8-14", "9-15", "10-16"});
    fill(displayTextColorNames, {"Pale red", "Sand", "Pastel olive", "Pastel green", "Pastel turquoise",
                                 "Aqua", "Pastel blue", "Pastel violet", "Pastel rose", "Gray"});
    fill(chordLookNames, {"Classic", "Flat", "Arc", "Cool"});
    fill(chordColoringNames, {"Match text", "Alternating", "Spectrum", "Pastel spectrum"});
    fill(cursorModeNames, {"Off", "On", "Pulse"});
    fill(visualizeModeNames, {"Keyboard", "Large keyboard", "Note grid", "Chord+bass notes"});
    masterTuneCentsNames.clear();
    // Eleven entries from +50 down to -50, for masterTune_cents in steps of 10.
    for (int v = 50; v >= -50; v -= 10) masterTuneCentsNames.add(tuneName(v));
    masterTuneSemitoneNames.clear();
    // Seven entries, +3 down to -3, for masterTune_semitones.
    for (int v = 3; v >= -3; --v) masterTuneSemitoneNames.add(tuneName(v));
    // Twelve entries, indexed by visualTranspose 0..11, from C to B.
    fill(visualTransposeNames,
         {"C (Piano, Guitar, Violin, Flute)", "Db", "D", "Eb (Alto Saxophone, Baritone Saxophone)", "E",
          "F (English Horn, French Horn)", "Gb", "G (Alto Flute)", "Ab", "A",
          "Bb (Trumpet, Tenor Saxophone, Clarinet)", "B"});
    // Entry n - 1 names a count of n bars; these counts give the upper bounds of the bar settings
    // in clampAll.
    fill(silenceBarsNames, {"1 bar", "2 bars", "3 bars", "4 bars"});
    fill(precountBarsNames, {"1 bar", "2 bars"});
}

void Options::setDefaults() {
    precountMode = kPrecountOff;
    precountSound = 0;
    // -1 is "Off", the first entry of precountWaitNames.
    precountWait = -1;
    precountVolume = 0.5;
    displayBars = true;
    displayBarNumbers = true;
    displayTime = true;
    visualizeNotes = true;
    displayTextColor = 6;
    chordLook = kChordLookArc;
    chordColoring = kColoringPastelSpectrum;
    cursorMode = kCursorPulse;
    visualizeMode = kVisualizeKeyboard;
    // -2 marks that no device has been chosen yet, which is distinct from the MIDI mapper (-1).
    midiDevice = kMidiDeviceNotChosen;
    midiDeviceName.clear();
    midiChannels = 9;
    warnSessionDelete = true;
    biColor = false;
    whiteModel = true;
    wideModel = false;
    keyShiftButtons = true;
    closeStyleSelector = false;
    closeTempoSelector = false;
    closeKeySelector = false;
    flatNotesByDefault = true;
    masterTune_cents = 0;
    masterTune_semitones = 0;
    visualTranspose = 0;
    visualTranspose_selector = false;
    soundCheckDone = false;
    mainHintShown = false;
    visualTransposeHintShown = false;
    loopHintShown = false;
    exportToMidi_settings = true;
    exportToMidi_normalize = true;
    exportToMidi_silence = false;
    exportToMidi_silenceBars = 1;
    exportToMidi_precount = false;
    exportToMidi_precountBars = 1;
    exportToMidi_format = 0;
    exportToText_pages = true;
    exportToText_bars = true;
    exportToText_4bars = true;
    exportToText_dots = true;
}

std::string Options::masterTuneText() const {
    // f = 440 * 2^((cents + 100 * semitones) / 1200). Example: cents 0, semitones 1 gives about
    // 466.1637, so hundredths is 46616, the integer part 466 and frac 16, giving "466.16 Hz".
    double f = 440.0 * std::pow(2.0, (masterTune_cents + 100.0 * masterTune_semitones) / 1200.0);
    int hundredths = truncToInt(f * 100.0);
    int frac = hundredths % 100;
    std::string text = intToText(hundredths / 100);
    text += decimalSeparator();
    // Within the clamped ranges f stays above 359 Hz, so frac is 0..99. Writing two digits by hand
    // keeps a leading zero, so frac 5 becomes "05".
    text += static_cast<char>('0' + frac / 10);
    text += static_cast<char>('0' + frac % 10);
    return text + " Hz";
}

void Options::serialize() {
    serializeInt("precountMode", precountMode);
    serializeInt("precountSound", precountSound);
    serializeInt("precountWait", precountWait);
    serializeDouble("precountVolume", precountVolume);
    serializeBool("displayBars", displayBars);
    serializeBool("displayBarNumbers", displayBarNumbers);
    serializeBool("displayTime", displayTime);
    serializeBool("visualizeNotes", visualizeNotes);
    serializeInt("midiDevice", midiDevice);
    serializeInt("midiChannels", midiChannels);
    serializeBool("warnSessionDelete", warnSessionDelete);
    serializeBool("flatNotesByDefault", flatNotesByDefault);
    serializeBool("closeStyleSelector", closeStyleSelector);
    serializeBool("closeTempoSelector", closeTempoSelector);
    serializeBool("closeKeySelector", closeKeySelector);
    serializeBool("whiteModel", whiteModel);
    serializeBool("wideModel", wideModel);
    serializeBool("keyShiftButtons", keyShiftButtons);
    serializeInt("displayTextColor", displayTextColor);
    serializeInt("chordColoring", chordColoring);
    serializeBool("biColor", biColor);
    serializeInt("chordLook", chordLook);
    serializeInt("cursorMode", cursorMode);
    serializeInt("visualizeMode", visualizeMode);
    if (!writing) {
        // Older keys, read only: where present they override the newer ones.
        bool v = false;
        // Maps each older flag to a current value: rect3D gives Classic (true) or Flat;
        // chordColors gives Spectrum or Match text; cursorPulse gives Pulse or On; wideKeyboard
        // gives Large keyboard or Keyboard.
        if (serializeBool("rect3D", v)) chordLook = v ? 0 : 1;
        if (serializeBool("chordColors", v)) chordColoring = v ? 2 : 0;
        if (serializeBool("cursorPulse", v)) cursorMode = v ? 2 : 1;
        if (serializeBool("wideKeyboard", v)) visualizeMode = v ? 1 : 0;
    }
    serializeInt("masterTune_cents", masterTune_cents);
    serializeInt("masterTune_semitones", masterTune_semitones);
    serializeInt("visualTranspose", visualTranspose);
    serializeBool("visualTranspose_selector", visualTranspose_selector);
    serializeBool("soundCheckDone", soundCheckDone);
    serializeBool("mainHintShown", mainHintShown);
    serializeBool("visualTransposeHintShown", visualTransposeHintShown);
    serializeBool("loopHintShown", loopHintShown);
    serializeText("lastSessionFolder", lastSessionFolder);
    serializeText("lastExportFolder", lastExportFolder);
    if (!writing) {
        int mode = kOldChannelsPlain;
        // Values outside 0..2 are ignored. This older key is read before the newer export keys, so
        // a newer key present in the file is read afterwards.
        if (serializeInt("exportToMidi_channelSettings", mode) && mode >= kOldChannelsPlain &&
            mode <= kOldChannelsSettingsAndSilence) {
            // Example: mode 2 turns on both settings and silence, mode 1 turns on only settings,
            // and mode 0 turns both off.
            exportToMidi_settings = mode >= kOldChannelsSettings;
            exportToMidi_silence = mode == kOldChannelsSettingsAndSilence;
        }
    }
    serializeBool("exportToMidi_settings", exportToMidi_settings);
    serializeBool("exportToMidi_normalize", exportToMidi_normalize);
    serializeBool("exportToMidi_silence", exportToMidi_silence);
    serializeInt("exportToMidi_silenceBars", exportToMidi_silenceBars);
    serializeBool("exportToMidi_precount", exportToMidi_precount);
    serializeInt("exportToMidi_precountBars", exportToMidi_precountBars);
    serializeInt("exportToMidi_format", exportToMidi_format);
    serializeBool("exportToText_pages", exportToText_pages);
    serializeBool("exportToText_bars", exportToText_bars);
    serializeBool("exportToText_4bars", exportToText_4bars);
    serializeBool("exportToText_dots", exportToText_dots);
    // Written only once a device was chosen by name, so files without one stay as they were.
    if (!writing || !midiDeviceName.empty()) serializeText("midiDeviceName", midiDeviceName);
    // Clamping runs only after reading, since a file may hold values outside the value lists.
    if (!writing) clampAll();
}

void Options::clampAll() {
    clampIndex(precountMode, precountModeNames);
    clampIndex(precountSound, precountSoundNames);
    // With five names the range is -1..3: -1 is "Off", and 3 is entry 4, "2 sec", that is 250 ms x
    // 2^3.
    precountWait = std::clamp(precountWait, -1, precountWaitNames.count() - 2);
    // std::clamp passes a NaN through unchanged, so a non-finite volume is replaced before
    // clamping.
    if (!std::isfinite(precountVolume)) precountVolume = 1.0; // unreadable
    precountVolume = std::clamp(precountVolume, 0.0, 1.0);
    clampIndex(displayTextColor, displayTextColorNames);
    clampIndex(chordLook, chordLookNames);
    clampIndex(chordColoring, chordColoringNames);
    clampIndex(cursorMode, cursorModeNames);
    clampIndex(visualizeMode, visualizeModeNames);
    // Only the lower bound is enforced here; values of -2 or more pass unchanged, since the device
    // count is not checked.
    midiDevice = std::max(midiDevice, kMidiDeviceNotChosen);
    clampIndex(midiChannels, midiChannelRanges);
    // The cents are bounded but not rounded, so a value such as 37 read from the file stays 37.
    masterTune_cents = std::clamp(masterTune_cents, -50, 50);
    masterTune_semitones = std::clamp(masterTune_semitones, -3, 3);
    clampIndex(visualTranspose, visualTransposeNames);
    // These two settings are bar counts rather than indices, so they run from 1 to the number of
    // names.
    exportToMidi_silenceBars = std::clamp(exportToMidi_silenceBars, 1, silenceBarsNames.count());
    exportToMidi_precountBars = std::clamp(exportToMidi_precountBars, 1, precountBarsNames.count());
    // The format can only be 0 or 1.
    exportToMidi_format = std::clamp(exportToMidi_format, 0, 1);
}
