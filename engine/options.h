#pragma once
// The program's settings, their value lists and the options file.
#include <string>

#include "foundation/llist.h"
#include "foundation/storefile.h"

// The count-in before playback (precountMode), as the options file stores it.
enum PrecountMode : int {
    kPrecountOff = 0,
    kPrecountOneBar = 1,
    kPrecountTwoBars = 2,
};

// The look of the chord cells (chordLook), as the options file stores it.
enum ChordLook : int {
    kChordLookClassic = 0,
    kChordLookFlat = 1,
    kChordLookArc = 2,
    kChordLookCool = 3,
};

// How the chord cells are coloured (chordColoring), as the options file stores it.
enum ChordColoring : int {
    kColoringMatchText = 0,
    kColoringAlternating = 1,
    kColoringSpectrum = 2,
    kColoringPastelSpectrum = 3,
};

// The chord cursor (cursorMode), as the options file stores it.
enum CursorMode : int {
    kCursorOff = 0,
    kCursorOn = 1,
    kCursorPulse = 2,
};

// How playing notes are shown (visualizeMode), as the options file stores it.
enum VisualizeMode : int {
    kVisualizeKeyboard = 0,
    kVisualizeLargeKeyboard = 1,
    kVisualizeNoteGrid = 2,
    kVisualizeChordBass = 3,
};

// midiDevice before a device was chosen, and for the MIDI mapper; n >= 0 is device n.
constexpr int kMidiDeviceNotChosen = -2;
constexpr int kMidiDeviceMapper = -1;

class Options : public StoreFile {
  public:
    std::string lastSessionFolder;
    std::string lastExportFolder;
    int precountMode = kPrecountOff; // a PrecountMode
    int precountSound = 0;           // index into precountSoundNames
    int precountWait = -1;           // -1 none, n >= 0: 250 ms x 2^n (entry n + 1 of precountWaitNames)
    double precountVolume = 0.5;
    Llist<std::string> precountModeNames;
    Llist<std::string> precountSoundNames;
    Llist<std::string> precountWaitNames;
    Llist<std::string> midiDeviceNames; // "Midi Mapper", then the output devices
    Llist<std::string> midiChannelRanges;
    Llist<std::string> displayTextColorNames;
    Llist<std::string> chordLookNames;
    Llist<std::string> chordColoringNames;
    Llist<std::string> cursorModeNames;
    Llist<std::string> visualizeModeNames;
    bool displayBars = true;
    bool displayBarNumbers = true;
    bool displayTime = true;
    bool visualizeNotes = true;
    int displayTextColor = 6;                    // "Pastel blue"
    int chordLook = kChordLookArc;               // a ChordLook
    int chordColoring = kColoringPastelSpectrum; // a ChordColoring
    int cursorMode = kCursorPulse;               // a CursorMode
    int visualizeMode = kVisualizeKeyboard;      // a VisualizeMode
    int midiDevice = kMidiDeviceNotChosen; // kMidiDeviceMapper, or device n >= 0 (entry n + 1 of the names)
    int midiChannels = 9;                  // index into midiChannelRanges ("10-16")
    // The name of the chosen device (empty: none chosen by name, or the MIDI mapper). At start it is
    // preferred to midiDevice, so the same port is opened when the port list has changed since.
    std::string midiDeviceName;
    bool warnSessionDelete = true;
    bool biColor = false;
    bool whiteModel = true;
    bool wideModel = false;
    bool keyShiftButtons = true;
    bool closeStyleSelector = false;
    bool closeTempoSelector = false;
    bool closeKeySelector = false;
    bool flatNotesByDefault = true;
    int masterTune_cents = 0;     // -50..50 in steps of 10
    int masterTune_semitones = 0; // -3..3
    Llist<std::string> masterTuneCentsNames;
    Llist<std::string> masterTuneSemitoneNames;
    int visualTranspose = 0; // 0..11
    Llist<std::string> visualTransposeNames;
    bool visualTranspose_selector = false;
    bool soundCheckDone = false;
    bool mainHintShown = false;
    bool visualTransposeHintShown = false;
    bool loopHintShown = false;
    Llist<std::string> silenceBarsNames;
    Llist<std::string> precountBarsNames;
    bool exportToMidi_settings = true;
    bool exportToMidi_normalize = true;
    bool exportToMidi_silence = false;
    int exportToMidi_silenceBars = 1; // 1..4
    bool exportToMidi_precount = false;
    int exportToMidi_precountBars = 1; // 1..2
    int exportToMidi_format = 0;       // 0 or 1
    bool exportToText_pages = true;
    bool exportToText_bars = true;
    bool exportToText_4bars = true;
    bool exportToText_dots = true;

    // Builds the value lists (deviceNames: the MIDI output devices in their order), sets the defaults
    // and loads the options file at path (empty: "options.cfg" beside the executable); a missing or
    // foreign file leaves the defaults.
    explicit Options(const Llist<std::string>& deviceNames = Llist<std::string>(),
                     const std::string& path = "");
    // Saves the options file (unless the program has saved it at exit); a failure cannot be
    // reported here.
    ~Options() override;

    // Every setting to its default (the two folders are kept).
    void setDefaults();
    // The reference pitch, such as "440.00 Hz", with the user's decimal separator.
    std::string masterTuneText() const;

    // Keys as written, in order; older keys are read too. After reading every setting is clamped to
    // its range.
    void serialize() override;

  private:
    void buildLists(const Llist<std::string>& deviceNames);
    void clampAll();
};
